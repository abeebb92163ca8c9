#include "dictionary/webview/guard_proxy.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QHostInfo>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "dictionary/core/local_host.h"
#include "dictionary/core/machine_addresses.h"

namespace webguard {
namespace {
dictionary::IpAddress ipAddress(const QHostAddress& address) {
  if (address.protocol() == QAbstractSocket::IPv4Protocol) return dictionary::Ipv4Address(address.toIPv4Address());
  const Q_IPV6ADDR a = address.toIPv6Address();
  dictionary::IpAddress bytes;
  for (int i = 0; i < 16; ++i) bytes[size_t(i)] = a[i];
  return bytes;
}
}  // namespace

bool IsLocalAddress(const QHostAddress& address) {
  if (address.protocol() == QAbstractSocket::IPv4Protocol) return dictionary::IsLocalIpv4(address.toIPv4Address());
  if (address.protocol() == QAbstractSocket::IPv6Protocol) {
    const Q_IPV6ADDR a = address.toIPv6Address();
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i) bytes[i] = a[i];
    return dictionary::IsLocalIpv6(bytes);
  }
  return true;  // no address at all
}

bool IsMachineAddress(const QHostAddress& address) {
  return dictionary::MachineAddresses::Read().Contains(ipAddress(address));
}

ProxySeams& proxySeams() {
  static ProxySeams seams;
  return seams;
}

// The other end of a connection, in this machine's socket tables.

namespace {
struct Ends {
  sockaddr_storage own{}, other{};
};
bool socketEnds(int fd, Ends* ends) {
  socklen_t ownLength = sizeof ends->own, otherLength = sizeof ends->other;
  return ::getsockname(fd, reinterpret_cast<sockaddr*>(&ends->own), &ownLength) == 0 &&
         ::getpeername(fd, reinterpret_cast<sockaddr*>(&ends->other), &otherLength) == 0 &&
         ends->own.ss_family == ends->other.ss_family &&
         (ends->own.ss_family == AF_INET || ends->own.ss_family == AF_INET6);
}

// An end's port (network order) and address (network order, 4 or 16 bytes).
struct Endpoint {
  quint16 port;
  unsigned char address[16];
  int length;
};
Endpoint endpoint(const sockaddr_storage& s) {
  Endpoint e{};
  if (s.ss_family == AF_INET) {
    sockaddr_in in;
    std::memcpy(&in, &s, sizeof in);
    e.port = in.sin_port;
    std::memcpy(e.address, &in.sin_addr, 4);
    e.length = 4;
  } else {
    sockaddr_in6 in6;
    std::memcpy(&in6, &s, sizeof in6);
    e.port = in6.sin6_port;
    std::memcpy(e.address, &in6.sin6_addr, 16);
    e.length = 16;
  }
  return e;
}

enum class Lookup { Found, NotFound, Unanswered };

// Whether the kernel's socket diagnostics have answered once: from then on their "not found" is
// taken as final (before, it may mean that the kernel has no diagnostics for TCP).
std::atomic<bool> netlinkAnswers{false};

// An exact lookup of the socket whose own end is the connection's other end and whose peer is
// our end.
Lookup netlinkLookup(const Ends& ends, PeerSocket* found) {
  const Endpoint own = endpoint(ends.own), other = endpoint(ends.other);
  struct {
    nlmsghdr header;
    inet_diag_req_v2 body;
  } request{};
  request.header.nlmsg_len = sizeof request;
  request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  request.header.nlmsg_flags = NLM_F_REQUEST;
  request.header.nlmsg_seq = 1;
  request.body.sdiag_family = quint8(ends.own.ss_family);
  request.body.sdiag_protocol = IPPROTO_TCP;
  request.body.idiag_states = ~0u;
  request.body.id.idiag_sport = other.port;
  request.body.id.idiag_dport = own.port;
  std::memcpy(request.body.id.idiag_src, other.address, size_t(other.length));
  std::memcpy(request.body.id.idiag_dst, own.address, size_t(own.length));
  request.body.id.idiag_cookie[0] = request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

  const int nl = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (nl < 0) return Lookup::Unanswered;
  sockaddr_nl kernel{};
  kernel.nl_family = AF_NETLINK;
  ssize_t sent;
  do sent = ::sendto(nl, &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel);
  while (sent < 0 && errno == EINTR);
  alignas(nlmsghdr) char buffer[8192];
  ssize_t got = -1;
  sockaddr_nl from{};
  socklen_t fromLength = sizeof from;
  pollfd ready{nl, POLLIN, 0};
  if (sent == ssize_t(sizeof request) && ::poll(&ready, 1, 1000) == 1) {
    do got = ::recvfrom(nl, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    while (got < 0 && errno == EINTR);
  }
  ::close(nl);
  // Only the kernel's answer to this request counts.
  if (got <= 0 || fromLength < sizeof from || from.nl_family != AF_NETLINK || from.nl_pid != 0)
    return Lookup::Unanswered;
  int length = int(got);
  for (auto* h = reinterpret_cast<const nlmsghdr*>(buffer); NLMSG_OK(h, length); h = NLMSG_NEXT(h, length)) {
    if (h->nlmsg_seq != request.header.nlmsg_seq) continue;
    if (h->nlmsg_type == NLMSG_ERROR && h->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr))) {
      const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(h));
      return error->error == -ENOENT ? Lookup::NotFound : Lookup::Unanswered;
    }
    if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY || h->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg))) continue;
    netlinkAnswers = true;
    const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
    // Where no connected socket matches, the kernel answers with a listening one of that port:
    // only the very socket counts.
    if (m->id.idiag_sport != other.port || m->id.idiag_dport != own.port ||
        std::memcmp(m->id.idiag_src, other.address, size_t(other.length)) != 0 ||
        std::memcmp(m->id.idiag_dst, own.address, size_t(own.length)) != 0)
      return Lookup::NotFound;
    found->owner = m->idiag_uid;
    found->held = m->idiag_inode != 0;
    return Lookup::Found;
  }
  return Lookup::Unanswered;
}

// The whole of a /proc file (at most 64 MiB), empty where it cannot be read.
std::string readProcFile(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() > (64u << 20)) break;
    text.append(chunk, size_t(n));
  }
  ::close(fd);
  return text;
}

// An end as /proc/net/tcp writes it: the address as 32-bit words in the machine's own byte
// order, in hexadecimal, then ":" and the port.
std::string procEndpoint(const unsigned char* address, int length, quint16 port) {
  std::string text;
  char word[9];
  for (int i = 0; i < length; i += 4) {
    quint32 w;
    std::memcpy(&w, address + i, 4);
    std::snprintf(word, sizeof word, "%08X", w);
    text += word;
  }
  std::snprintf(word, sizeof word, ":%04X", ntohs(port));
  return text + word;
}

Lookup procLookup(const Ends& ends, PeerSocket* found) {
  const Endpoint own = endpoint(ends.own), other = endpoint(ends.other);
  struct Table {
    const char* path;
    std::string own, other;
  };
  std::vector<Table> tables;
  if (own.length == 4) {
    tables.push_back({"/proc/thread-self/net/tcp", procEndpoint(own.address, 4, own.port),
                      procEndpoint(other.address, 4, other.port)});
  } else {
    tables.push_back({"/proc/thread-self/net/tcp6", procEndpoint(own.address, 16, own.port),
                      procEndpoint(other.address, 16, other.port)});
    // IPv4 ends of an IPv6 socket (::ffff:a.b.c.d) may belong to an IPv4 socket.
    static constexpr unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(own.address, kMapped, 12) == 0 && std::memcmp(other.address, kMapped, 12) == 0)
      tables.push_back({"/proc/thread-self/net/tcp", procEndpoint(own.address + 12, 4, own.port),
                        procEndpoint(other.address + 12, 4, other.port)});
  }
  bool read = false;
  for (const Table& table : tables) {
    const std::string text = readProcFile(table.path);
    read = read || !text.empty();
    // Lines: "sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...".
    size_t start = text.find('\n');
    while (start != std::string::npos && start + 1 < text.size()) {
      const size_t end = std::min(text.find('\n', start + 1), text.size());
      std::vector<std::string_view> fields;
      const std::string_view line(text.data() + start + 1, end - start - 1);
      size_t i = 0;
      while (i < line.size() && fields.size() < 10) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t from = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > from) fields.push_back(line.substr(from, i - from));
      }
      start = end;
      if (fields.size() < 10 || fields[1] != table.other || fields[2] != table.own) continue;
      found->owner = uid_t(std::strtoul(std::string(fields[7]).c_str(), nullptr, 10));
      found->held = fields[9] != "0";
      return Lookup::Found;
    }
  }
  return read ? Lookup::NotFound : Lookup::Unanswered;
}
}  // namespace

std::optional<PeerSocket> FindPeerSocket(int fd, SocketTables tables) {
  Ends ends;
  if (!socketEnds(fd, &ends)) return std::nullopt;
  PeerSocket found;
  if (tables != SocketTables::ProcFiles) {
    const Lookup lookup = netlinkLookup(ends, &found);
    if (lookup == Lookup::Found) return found;
    if (tables == SocketTables::Netlink || (lookup == Lookup::NotFound && netlinkAnswers)) return std::nullopt;
  }
  if (procLookup(ends, &found) == Lookup::Found) return found;
  return std::nullopt;
}

// The proxy.

namespace {
bool isTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
bool headerNamed(const QByteArray& line, const char* name) {
  const qsizetype colon = line.indexOf(':');
  return colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}
// The head's lines without those that tie the connection (the proxy closes every connection
// after one request and its answer), and "Connection: close" at their end.
QByteArray closingHead(const QList<QByteArray>& lines) {
  QByteArray head;
  for (const QByteArray& line : lines) {
    if (headerNamed(line, "connection") || headerNamed(line, "proxy-connection") || headerNamed(line, "keep-alive") ||
        headerNamed(line, "proxy-authorization"))
      continue;
    head += line + "\r\n";
  }
  return head + "Connection: close\r\n\r\n";
}

// "host:port" or "[v6]:port" into its host (without brackets) and port; false where either is
// missing or malformed.
bool splitAuthority(const QByteArray& authority, quint16 defaultPort, QString* host, quint16* port) {
  QByteArray h = authority, p;
  if (authority.startsWith('[')) {
    const qsizetype close = authority.indexOf(']');
    if (close < 0) return false;
    h = authority.mid(1, close - 1);
    const QByteArray rest = authority.mid(close + 1);
    if (!rest.isEmpty()) {
      if (!rest.startsWith(':')) return false;
      p = rest.mid(1);
    }
  } else {
    const qsizetype colon = authority.lastIndexOf(':');
    if (colon >= 0) {
      h = authority.left(colon);
      p = authority.mid(colon + 1);
    }
  }
  if (h.isEmpty() || h.contains('@') || h.contains('%')) return false;
  *port = defaultPort;
  if (!p.isEmpty() || authority.endsWith(':')) {
    bool ok = false;
    const uint n = p.toUInt(&ok);
    if (!ok || n == 0 || n > 65535) return false;
    *port = quint16(n);
  }
  if (*port == 0) return false;
  *host = QString::fromLatin1(h).toLower();
  return true;
}

// An IPv4 address inside IPv6 (::ffff:a.b.c.d) as IPv4, so that the two ends of a socket compare.
QHostAddress plain(const QHostAddress& address) {
  bool ipv4 = false;
  const quint32 v4 = address.toIPv4Address(&ipv4);
  return ipv4 ? QHostAddress(v4) : address;
}

class Connection;

// The proxy as it runs on its thread: the listening socket and the connections.
class Server final : public QObject {
 public:
  explicit Server(std::atomic<int>* refused) : refused_(refused), listener_(this) {}
  ~Server() override;
  bool Listen() { return listener_.listen(QHostAddress::LocalHost, 0); }
  quint16 Port() const { return listener_.serverPort(); }

  Network network;
  void CountRefused() { ++*refused_; }
  QSet<Connection*> connections;

 private:
  // Takes each connection as the kernel hands it over: one whose other end is not a socket of
  // this program's user is closed before a byte of it is read, and holds no place.
  class Listener final : public QTcpServer {
   public:
    explicit Listener(Server* server) : QTcpServer(server), server_(server) {}

   protected:
    void incomingConnection(qintptr descriptor) override;

   private:
    Server* server_;
  };

  std::atomic<int>* refused_;
  Listener listener_;
};

// One connection of the browser to the proxy: its request, the checked connection to the
// server, and the bytes between them.
class Connection final : public QObject {
 public:
  Connection(QTcpSocket* client, Server* server) : QObject(server), server_(server), client_(client) {
    server_->connections.insert(this);
    client_->setParent(this);
    client_->setReadBufferSize(GuardProxy::kRelayBytes);
    connect(client_, &QTcpSocket::readyRead, this, [this] {
      touched();
      clientData();
    });
    connect(client_, &QTcpSocket::bytesWritten, this, [this] {
      touched();
      pump(upstream_, client_);
    });
    connect(client_, &QTcpSocket::disconnected, this, [this] { ended(client_, upstream_); });
    setup_.setSingleShot(true);
    connect(&setup_, &QTimer::timeout, this, [this] { fail(504, "The page took too long to answer."); });
    setup_.start(GuardProxy::kSetupTimeoutMs);
    const int idle = proxySeams().idleTimeoutMs;
    idleTimeoutMs_ = idle > 0 ? idle : GuardProxy::kIdleTimeoutMs;
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, &Connection::idleCheck);
    idle_.start(idleTimeoutMs_);
    touched();
    clientData();
  }
  ~Connection() override { server_->connections.remove(this); }

 private:
  enum class State { Head, Resolving, Connecting, Relaying, Done };

  void touched() { lastTraffic_.start(); }
  // A connection with no traffic either way for the idle time is closed at once (a browser opens
  // another when it needs one).
  void idleCheck() {
    const qint64 left = idleTimeoutMs_ - lastTraffic_.elapsed();
    if (left > 0) {
      idle_.start(int(left));
      return;
    }
    state_ = State::Done;
    setup_.stop();
    if (upstream_) upstream_->abort();
    client_->abort();
    deleteLater();
  }

  void clientData() {
    if (state_ == State::Relaying) {
      pump(client_, upstream_);
      return;
    }
    if (state_ != State::Head) return;  // the rest of a request waits until the server is reached
    buffer_ += client_->read(GuardProxy::kMaxHeadBytes + 4 - buffer_.size());
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0) {
      if (buffer_.size() > GuardProxy::kMaxHeadBytes) fail(431, "The request is too large.");
      return;
    }
    QList<QByteArray> lines = buffer_.left(end).split('\n');
    for (QByteArray& line : lines)
      if (line.endsWith('\r')) line.chop(1);
    rest_ = buffer_.mid(end + 4);
    buffer_.clear();
    request(lines);
  }

  void request(QList<QByteArray> lines) {
    const QList<QByteArray> parts = lines.value(0).split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !std::all_of(parts[0].begin(), parts[0].end(), isTokenChar) ||
        !parts[2].startsWith("HTTP/1."))
      return fail(400, "The request is malformed.");
    tunnel_ = parts[0] == "CONNECT";
    QByteArray authority;
    if (tunnel_) {
      authority = parts[1];
      if (!splitAuthority(authority, 0, &host_, &port_)) return fail(400, "The request is malformed.");
    } else {
      // The browser asks a proxy for a plain web page by its whole address.
      const QByteArray target = parts[1];
      if (!target.toLower().startsWith("http://")) return fail(400, "The request is malformed.");
      const qsizetype start = 7;
      qsizetype end = start;
      while (end < target.size() && target[end] != '/' && target[end] != '?' && target[end] != '#') ++end;
      authority = target.mid(start, end - start);
      QByteArray path = target.mid(end);
      if (!path.startsWith('/')) path.prepend('/');
      if (!splitAuthority(authority, 80, &host_, &port_)) return fail(400, "The request is malformed.");
      lines[0] = parts[0] + ' ' + path + ' ' + parts[2];
      head_ = closingHead(lines);
    }
    // A host of this machine or its network by its very form (an address, localhost, a dotless
    // name) is refused before any resolver is asked.
    if (dictionary::IsLocalHostName(host_.toStdString())) return refuse();
    QHostAddress literal;
    if (literal.setAddress(host_)) return resolved({literal});
    state_ = State::Resolving;
    QPointer<Connection> self(this);
    auto done = [self](QList<QHostAddress> addresses) {
      if (self) self->resolved(std::move(addresses));
    };
    if (server_->network.resolve) {
      server_->network.resolve(host_, this, done);
    } else {
      QHostInfo::lookupHost(host_, this, [done](const QHostInfo& info) {
        done(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
      });
    }
  }

  // Every address the name has must be one of the web's, and none this machine's: a name that
  // gives a local address beside a public one is refused whole.
  void resolved(QList<QHostAddress> addresses) {
    if (state_ == State::Done) return;
    if (addresses.isEmpty()) return fail(502, "The name of the page's server was not found.");
    const dictionary::MachineAddresses machine = dictionary::MachineAddresses::Read();
    for (const QHostAddress& address : addresses)
      if (IsLocalAddress(address) || machine.Contains(ipAddress(address))) return refuse();
    addresses_ = std::move(addresses);
    state_ = State::Connecting;
    connectNext();
  }

  void connectNext() {
    if (addresses_.isEmpty()) return fail(502, "The page's server could not be reached.");
    const QHostAddress checked = addresses_.takeFirst();
    // The machine's addresses may have changed since the name was resolved.
    if (IsMachineAddress(checked)) return refuse();
    const QHostAddress target = server_->network.route ? server_->network.route(checked) : checked;
    routed_ = target != checked;
    delete upstream_;
    upstream_ = new QTcpSocket(this);
    upstream_->setReadBufferSize(GuardProxy::kRelayBytes);
    connect(upstream_, &QTcpSocket::connected, this, &Connection::upstreamConnected);
    connect(upstream_, &QTcpSocket::errorOccurred, this, [this, socket = upstream_] {
      // The next address, once (a socket may report more than one error).
      QTimer::singleShot(0, this, [this, socket] {
        if (state_ == State::Connecting && socket == upstream_) connectNext();
      });
    });
    upstream_->connectToHost(target, port_);
  }

  // Whether the connection made landed on this machine after all: its peer is its own address or
  // one of the machine's (an address added meanwhile, a route to this machine), or a socket of
  // this machine is its other end.
  bool landedOnThisMachine() const {
    const QHostAddress peer = plain(upstream_->peerAddress());
    return peer == plain(upstream_->localAddress()) || IsLocalAddress(peer) || IsMachineAddress(peer) ||
           FindPeerSocket(int(upstream_->socketDescriptor())).has_value();
  }

  void upstreamConnected() {
    if (state_ != State::Connecting) return;
    if (!routed_ && landedOnThisMachine()) return refuse();
    setup_.stop();
    touched();
    state_ = State::Relaying;
    connect(upstream_, &QTcpSocket::readyRead, this, [this] {
      touched();
      pump(upstream_, client_);
    });
    connect(upstream_, &QTcpSocket::bytesWritten, this, [this] {
      touched();
      pump(client_, upstream_);
    });
    connect(upstream_, &QTcpSocket::disconnected, this, [this] { ended(upstream_, client_); });
    if (tunnel_) {
      client_->write("HTTP/1.1 200 Connection established\r\n\r\n");
      answerHeadDone_ = true;
    } else {
      upstream_->write(head_);
    }
    upstream_->write(rest_);
    rest_.clear();
    pump(client_, upstream_);
    pump(upstream_, client_);
  }

  // Moves what `from` holds to `to` while `to` holds less than kRelayBytes still to write (all of
  // it once `from` has ended): what `from` sends beyond that waits in the kernel, which holds its
  // sender back.
  void pump(QTcpSocket* from, QTcpSocket* to, bool all = false) {
    if (state_ != State::Relaying || !from || !to) return;
    while (from->bytesAvailable() > 0) {
      if (from == upstream_ && !answerHeadDone_) {
        if (!answerHead()) return;
        continue;
      }
      const qint64 room = all ? from->bytesAvailable() : GuardProxy::kRelayBytes - to->bytesToWrite();
      if (room <= 0) return;
      // No more than there is: a byte array keeps the size it was read with.
      to->write(from->read(std::min(room, from->bytesAvailable())));
    }
  }

  // The server's answer to a plain request: its head goes on with "Connection: close" in place
  // of its own connection headers (heads of interim answers, 1xx, as they come). False while the
  // head is not whole, or the browser has not taken what was sent it before.
  bool answerHead() {
    if (client_->bytesToWrite() >= GuardProxy::kRelayBytes) return false;
    answer_ += upstream_->read(GuardProxy::kMaxHeadBytes + 4 - answer_.size());
    const qsizetype end = answer_.indexOf("\r\n\r\n");
    if (end < 0) {
      if (answer_.size() > GuardProxy::kMaxHeadBytes) fail(502, "The page's server gave a malformed answer.");
      return false;
    }
    QList<QByteArray> lines = answer_.left(end).split('\n');
    for (QByteArray& line : lines)
      if (line.endsWith('\r')) line.chop(1);
    const QByteArray rest = answer_.mid(end + 4);
    answer_.clear();
    const QList<QByteArray> status = lines.value(0).split(' ');
    const bool interim = status.size() >= 2 && status[1].startsWith('1') && status[1] != "101";
    if (interim) {
      client_->write(lines.join("\r\n") + "\r\n\r\n");
      answer_ = rest;
    } else {
      client_->write(closingHead(lines) + rest);
      answerHeadDone_ = true;
    }
    return true;
  }

  // One side closed: what it still held goes to the other, which is closed once it has written
  // everything. Before the relay, the connection simply ends.
  void ended(QTcpSocket* from, QTcpSocket* to) {
    if (state_ == State::Done) return;
    if (state_ != State::Relaying) {
      state_ = State::Done;
      if (upstream_) upstream_->abort();
      deleteLater();
      return;
    }
    pump(from, to, true);
    if (state_ != State::Relaying) return;  // the answer failed on its way
    if (from == upstream_ && !answerHeadDone_) return fail(502, "The page's server gave a malformed answer.");
    state_ = State::Done;
    if (to->state() == QAbstractSocket::UnconnectedState) {
      deleteLater();
      return;
    }
    connect(to, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    to->disconnectFromHost();
  }

  void refuse() {
    server_->CountRefused();
    fail(403, "This page is on this computer or its local network: the dictionary does not open it.");
  }

  void fail(int code, const char* text) {
    if (failed_) return;
    failed_ = true;
    state_ = State::Done;
    setup_.stop();
    if (upstream_) upstream_->abort();
    static const QHash<int, QByteArray> reasons = {{400, "Bad Request"},
                                                   {403, "Forbidden"},
                                                   {431, "Request Header Fields Too Large"},
                                                   {502, "Bad Gateway"},
                                                   {504, "Gateway Timeout"}};
    if (!answerStarted()) {
      const QByteArray body = QByteArray(text) + "\n";
      client_->write("HTTP/1.1 " + QByteArray::number(code) + ' ' + reasons.value(code) +
                     "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    if (client_->state() == QAbstractSocket::UnconnectedState) {
      deleteLater();
      return;
    }
    connect(client_, &QTcpSocket::disconnected, this, &QObject::deleteLater, Qt::UniqueConnection);
    client_->disconnectFromHost();
  }
  bool answerStarted() const { return answerHeadDone_; }

  Server* server_;
  QTcpSocket* client_;
  QTcpSocket* upstream_ = nullptr;
  QTimer setup_, idle_;
  QElapsedTimer lastTraffic_;
  int idleTimeoutMs_ = 0;
  State state_ = State::Head;
  bool tunnel_ = false;
  bool routed_ = false;
  bool answerHeadDone_ = false;
  bool failed_ = false;
  QString host_;
  quint16 port_ = 0;
  QList<QHostAddress> addresses_;
  QByteArray buffer_, rest_, head_, answer_;
};

Server::~Server() {
  // The connections go first: they take themselves out of this server.
  while (!connections.isEmpty()) delete *connections.begin();
}

void Server::Listener::incomingConnection(qintptr descriptor) {
  const int fd = int(descriptor);
  const std::optional<PeerSocket> peer = FindPeerSocket(fd);
  if (!peer || !peer->held || peer->owner != ::geteuid() || server_->connections.size() >= GuardProxy::kMaxConnections) {
    ::close(fd);
    return;
  }
  auto* socket = new QTcpSocket;
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    ::close(fd);
    return;
  }
  new Connection(socket, server_);
}
}  // namespace

// The proxy's thread: the server lives and dies on it.
class GuardProxy::Thread final : public QThread {
 public:
  explicit Thread(GuardProxy* proxy) : proxy_(proxy) { setObjectName(QStringLiteral("Web view proxy")); }
  ~Thread() override {
    quit();
    wait();
  }
  // Starts the thread and waits until its server listens (true) or could not (false).
  bool Begin() {
    start();
    std::unique_lock lock(mutex_);
    // A thread that could not be made (no memory) never runs.
    ready_.wait(lock, [this] { return started_ || !isRunning(); });
    return server_ != nullptr;
  }
  // Runs on the proxy's thread and waits for it.
  void Call(const std::function<void(Server&)>& f) {
    QMetaObject::invokeMethod(server_, [this, &f] { f(*server_); }, Qt::BlockingQueuedConnection);
  }

 protected:
  void run() override {
    Server server(&proxy_->refused_);
    server.network = proxy_->network_;
    const bool listening = server.Listen();
    {
      const std::lock_guard lock(mutex_);
      if (listening) {
        server_ = &server;
        proxy_->port_ = server.Port();
      }
      started_ = true;
    }
    ready_.notify_all();
    if (listening) exec();
    const std::lock_guard lock(mutex_);
    server_ = nullptr;
  }

 private:
  GuardProxy* proxy_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  Server* server_ = nullptr;
};

GuardProxy::GuardProxy(QObject* parent) : QObject(parent) {}

GuardProxy::~GuardProxy() {
  thread_.reset();  // before the members its server reads
}

bool GuardProxy::Listen() {
  if (thread_) return port_ != 0;
  thread_ = std::make_unique<Thread>(this);
  return thread_->Begin();
}

void GuardProxy::SetNetwork(Network network) {
  network_ = std::move(network);
  if (port_ != 0) thread_->Call([this](Server& server) { server.network = network_; });
}

QByteArray BrowserFlags(const QByteArray& flags, quint16 port) {
  QByteArrayList kept;
  for (const QByteArray& flag : flags.split(' ')) {
    const qsizetype equals = flag.indexOf('=');
    const QByteArray name = (equals < 0 ? flag : flag.left(equals)).toLower();
    if (flag.isEmpty() || name.startsWith("--proxy") || name.startsWith("-proxy") || name == "--no-proxy-server" ||
        name == "--winhttp-proxy-resolver" || name == "--force-webrtc-ip-handling-policy")
      continue;
    kept.append(flag);
  }
  kept << "--proxy-server=http://127.0.0.1:" + QByteArray::number(port) << "--proxy-bypass-list=<-loopback>"
       << "--force-webrtc-ip-handling-policy=disable_non_proxied_udp"
       << "--dns-prefetch-disable";
  return kept.join(' ');
}
}  // namespace webguard
