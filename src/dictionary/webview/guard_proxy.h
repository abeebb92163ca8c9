#pragma once
// The browser's own web proxy, in the process: every request of the web view goes through it.
// It serves only connections that the program's own user opened, resolves each host itself,
// refuses addresses of this machine (every address its interfaces carry) and its local network,
// and connects to the very address it checked, so that a name cannot resolve to one address for
// the check and to another for the connection. It runs on a thread of its own with its own event
// loop, so it keeps serving while the window's thread is busy.
#include <sys/types.h>

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace webguard {
// Loopback, private, shared, link-local, unspecified, multicast and broadcast addresses, IPv4 and
// IPv6, and IPv4 addresses inside IPv6 (::ffff:127.0.0.1) as IPv4.
bool IsLocalAddress(const QHostAddress& address);
// Whether an address is one that an interface of this machine carries now (read each call).
bool IsMachineAddress(const QHostAddress& address);

// What the proxy asks of the network. Tests give their own; the default is the system's
// resolver and the address itself.
struct Network {
  // The addresses of a host name (never called for an address). Called on the proxy's thread;
  // `done` may be called at once or later, on that thread.
  std::function<void(const QString& host, QObject* context, std::function<void(QList<QHostAddress>)> done)> resolve;
  // Where a connection to a checked address goes (called on the proxy's thread). A connection
  // sent elsewhere than the checked address is the test's own: the check of where it landed is
  // left out for it.
  std::function<QHostAddress(const QHostAddress&)> route;
};

// The other end of a TCP connection, as this machine's socket tables (of this network namespace)
// show it: found only where that end is a socket of this machine.
struct PeerSocket {
  uid_t owner = 0;    // the user who made the socket
  bool held = false;  // a process still holds it (false: closed, waiting out its last packets)
};
enum class SocketTables {
  Netlink,   // the kernel's socket diagnostics (an exact lookup by addresses and ports)
  ProcFiles, // /proc/net/tcp and tcp6
  Any,       // netlink, and the /proc files where netlink cannot answer
};
// The other end of the connected TCP socket `fd`, where it is on this machine.
std::optional<PeerSocket> FindPeerSocket(int fd, SocketTables tables = SocketTables::Any);

class GuardProxy final : public QObject {
 public:
  // The largest request or response head the proxy reads, and the most connections it holds.
  static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
  static constexpr int kMaxConnections = 256;
  // How long a request may take to arrive, to resolve and to connect.
  static constexpr int kSetupTimeoutMs = 30000;
  // How much of one side's bytes a connection holds at most: it reads from one side only as
  // fast as the other side takes them.
  static constexpr qint64 kRelayBytes = 64 * 1024;
  // How long a connection with no traffic either way is kept.
  static constexpr int kIdleTimeoutMs = 5 * 60 * 1000;

  explicit GuardProxy(QObject* parent = nullptr);
  // Stops the proxy's thread: its connections are closed.
  ~GuardProxy() override;
  // Starts the proxy's thread, listening on 127.0.0.1 at a free port.
  bool Listen();
  quint16 Port() const { return port_; }
  // Takes effect for requests made after it returns.
  void SetNetwork(Network network);
  // How many requests were refused for their address, since the start.
  int Refused() const { return refused_; }

 private:
  class Thread;
  std::unique_ptr<Thread> thread_;
  Network network_;
  std::atomic<quint16> port_{0};
  std::atomic<int> refused_{0};
};

// Test seams of the proxy library, one set for the process (read on the proxy's thread).
struct ProxySeams {
  // How long a connection with no traffic either way is kept, in ms; 0: GuardProxy::kIdleTimeoutMs.
  std::atomic<int> idleTimeoutMs{0};
  void reset() { idleTimeoutMs = 0; }
};
ProxySeams& proxySeams();

// The proxy's part of the browser's command line: every request through the proxy at `port`,
// loopback addresses too (the browser by itself sends those past any proxy), and WebRTC only
// through it. `flags` are the other flags, whose proxy settings are dropped.
QByteArray BrowserFlags(const QByteArray& flags, quint16 port);
}  // namespace webguard
