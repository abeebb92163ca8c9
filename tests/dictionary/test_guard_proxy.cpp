// The browser's proxy, spoken to as the browser does, over a test network: names resolve as the
// test says, and every connection lands on the test's server on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/test_support.h"
#include "dictionary/core/machine_addresses.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/webview/guard_proxy.h"

namespace {
using webguard::GuardProxy;

const qztest::PutBackBeforeEachTest kProxyState([] { webguard::proxySeams().reset(); });

// A TCP socket of the system's calls: for threads other than the test's, and for connections
// whose answers nothing may read.
class RawSocket {
 public:
  explicit RawSocket(int fd = -1) : fd_(fd) {}
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawSocket(RawSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  RawSocket& operator=(const RawSocket&) = delete;
  // A socket listening on the loopback address of the family at a free port.
  static RawSocket Listening(int family = AF_INET) {
    RawSocket s(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_storage address = loopback(family, 0);
    if (::bind(s.fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s.fd_, 64) != 0)
      s.close();
    return s;
  }
  // A connection to the port on the loopback address; `receiveBuffer` bytes the kernel holds for it
  // (0: as the kernel likes).
  static RawSocket Connected(quint16 port, int family = AF_INET, int receiveBuffer = 0) {
    RawSocket s(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (receiveBuffer > 0) ::setsockopt(s.fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_storage address = loopback(family, port);
    if (::connect(s.fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) s.close();
    return s;
  }
  // The next connection a listening socket takes, within the time.
  RawSocket Accept(int timeoutMs = 5000) const {
    pollfd ready{fd_, POLLIN, 0};
    return RawSocket(::poll(&ready, 1, timeoutMs) == 1 ? ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC) : -1);
  }
  quint16 Port() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);  // the same place in IPv6
  }
  bool Send(const QByteArray& bytes) const {
    return ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
  }
  // What arrives until the other end closes (or `until` has arrived, or the time is up).
  QByteArray Read(int timeoutMs, const QByteArray& until = {}) const {
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = timeoutMs; left > 0; left = timeoutMs - timer.elapsed()) {
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, int(left)) != 1) break;
      char chunk[4096];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      got.append(chunk, n);
      if (!until.isEmpty() && got.contains(until)) break;
    }
    return got;
  }
  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  static sockaddr_storage loopback(int family, quint16 port) {
    sockaddr_storage address{};
    if (family == AF_INET) {
      auto* in = reinterpret_cast<sockaddr_in*>(&address);
      in->sin_family = AF_INET;
      in->sin_port = htons(port);
      in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    } else {
      auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
      in6->sin6_family = AF_INET6;
      in6->sin6_port = htons(port);
      in6->sin6_addr = in6addr_loopback;
    }
    return address;
  }
  int fd_;
};

// Answers every request with its own first line as the body, keeping the connection unless the
// request asks to close it, and records the heads it got.
class Origin : public QObject {
 public:
  Origin() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          QByteArray& buffer = buffers_[socket];
          buffer += socket->readAll();
          qsizetype end;
          while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            heads.append(head);
            const qsizetype eol = head.indexOf("\r\n");
            const QByteArray body = eol < 0 ? head : head.left(eol);
            socket->write("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nKeep-Alive: timeout=60\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            if (head.contains("\r\nConnection: close")) socket->disconnectFromHost();
          }
        });
      }
    });
    server_.listen(QHostAddress::LocalHost);
  }
  quint16 port() const { return server_.serverPort(); }
  QByteArrayList heads;

 private:
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> buffers_;
};

class BrowserProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(proxy.Listen());
    webguard::Network network;
    // Called on the proxy's thread.
    network.resolve = [this](const QString& host, QObject* context, std::function<void(QList<QHostAddress>)> done) {
      ++lookups;
      QList<QHostAddress> addresses;
      for (const QString& a : names.value(host)) addresses.append(QHostAddress(a));
      QTimer::singleShot(0, context, [done, addresses] { done(addresses); });
    };
    // The test network has one machine: every checked address is the test's server.
    network.route = [](const QHostAddress&) { return QHostAddress(QHostAddress::LocalHost); };
    proxy.SetNetwork(network);
  }
  // Sends bytes to the proxy and returns all it answers until it closes (or `until` is seen).
  QByteArray exchange(const QByteArray& request, const QByteArray& until = {}, QTcpSocket* keep = nullptr) {
    QTcpSocket own;
    QTcpSocket* socket = keep ? keep : &own;
    if (socket->state() != QAbstractSocket::ConnectedState) {
      socket->connectToHost(QHostAddress::LocalHost, proxy.Port());
      EXPECT_TRUE(socket->waitForConnected(5000));
    }
    socket->write(request);
    QByteArray answer;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          answer += socket->readAll();
          return socket->state() == QAbstractSocket::UnconnectedState || (!until.isEmpty() && answer.contains(until));
        },
        10000))
        << request.left(80).toStdString();
    return answer + socket->readAll();
  }
  QByteArray get(const QString& host, const QByteArray& path = "/page") {
    const QByteArray authority = host.toLatin1() + ':' + QByteArray::number(origin.port());
    return exchange("GET http://" + authority + path + " HTTP/1.1\r\nHost: " + authority +
                    "\r\nProxy-Connection: keep-alive\r\nProxy-Authorization: Basic eDp5\r\n\r\n");
  }

  Origin origin;
  GuardProxy proxy;
  QHash<QString, QStringList> names = {
      {"site.example", {"203.0.113.7"}},         {"two.example", {"2001:db8::7", "198.51.100.7"}},
      {"rebind.example", {"127.0.0.1"}},         {"loopback6.example", {"::1"}},
      {"mapped.example", {"::ffff:127.0.0.1"}},  {"mixed.example", {"203.0.113.8", "10.0.0.1"}},
      {"lan.example", {"192.168.1.20"}},         {"linklocal.example", {"fe80::1"}},
      {"metadata.example", {"169.254.169.254"}}, {"unspecified.example", {"0.0.0.0"}},
      {"ula.example", {"fd12:3456::1"}},         {"shared.example", {"100.64.0.9"}},
  };
  std::atomic<int> lookups = 0;
};

// A plain page: the request reaches the server in origin form, without the proxy's headers, and
// the connection closes after the answer.
TEST_F(BrowserProxy, PassesAPublicPageOnAndClosesTheConnection) {
  for (const QString host : {"site.example", "two.example"}) {
    origin.heads.clear();
    const QByteArray answer = get(host, "/page?q=1");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("\r\nConnection: close\r\n")) << answer.toStdString();
    EXPECT_FALSE(answer.contains("keep-alive")) << answer.toStdString();
    EXPECT_TRUE(answer.endsWith("GET /page?q=1 HTTP/1.1")) << answer.toStdString();
    ASSERT_EQ(origin.heads.size(), 1);
    EXPECT_TRUE(origin.heads[0].startsWith("GET /page?q=1 HTTP/1.1\r\n"));
    EXPECT_TRUE(origin.heads[0].contains("\r\nHost: " + host.toLatin1() + ":"));
    EXPECT_TRUE(origin.heads[0].contains("\r\nConnection: close"));
    EXPECT_FALSE(origin.heads[0].contains("Proxy-"));
  }
}

// Names that resolve to this machine or its network, and such addresses themselves, in every
// form: refused, and the server never hears of them.
TEST_F(BrowserProxy, RefusesLocalAddressesAfterResolvingTheName) {
  const QStringList resolvedLocal = {"rebind.example", "loopback6.example", "mapped.example",   "mixed.example",
                                     "lan.example",    "linklocal.example", "metadata.example", "unspecified.example",
                                     "ula.example",    "shared.example"};
  const QStringList localByForm = {
      "127.0.0.1",  "[::1]",  "[::ffff:127.0.0.1]", "[::ffff:7f00:1]", "0x7f.1",   "2130706433", "localhost",
      "LOCALHOST.", "router", "printer.local",      "[fe80::1]",       "10.1.2.3", "0.0.0.0"};
  for (const QString& host : resolvedLocal + localByForm) {
    const int refusedBefore = proxy.Refused();
    const QByteArray answer = get(host);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 403 ")) << host.toStdString() << ": " << answer.toStdString();
    EXPECT_EQ(proxy.Refused(), refusedBefore + 1) << host.toStdString();
    const QByteArray tunnel =
        exchange("CONNECT " + host.toLatin1() + ":" + QByteArray::number(origin.port()) + " HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(tunnel.startsWith("HTTP/1.1 403 ")) << host.toStdString() << ": " << tunnel.toStdString();
  }
  EXPECT_TRUE(origin.heads.isEmpty()) << origin.heads.join(" | ").toStdString();
  // Names that are local by their form never reach the resolver.
  EXPECT_EQ(lookups.load(), 2 * resolvedLocal.size());
}

// Addresses that this machine's interfaces carry are refused as local ones are, whatever their
// range: by a name that resolves to one, as an address, and inside IPv6.
TEST_F(BrowserProxy, RefusesAddressesOfThisMachinesInterfaces) {
  ASSERT_TRUE(dictionary::hostSeams().AddMachineAddress("203.0.113.50"));
  ASSERT_TRUE(dictionary::hostSeams().AddMachineAddress("2001:db8::50"));
  names.insert("own.example", {"203.0.113.50"});
  names.insert("own6.example", {"2001:db8::50"});
  names.insert("ownmixed.example", {"203.0.113.7", "2001:db8::50"});
  names.insert("ownmapped.example", {"::ffff:203.0.113.50"});
  for (const QString host : {"own.example", "own6.example", "ownmixed.example", "ownmapped.example", "203.0.113.50",
                             "[2001:db8::50]", "[2001:db8:0:0:0:0:0:50]", "[::ffff:203.0.113.50]",
                             "[64:ff9b::cb00:7132]"}) {
    const int refusedBefore = proxy.Refused();
    const QByteArray answer = get(host);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 403 ")) << host.toStdString() << ": " << answer.toStdString();
    EXPECT_EQ(proxy.Refused(), refusedBefore + 1) << host.toStdString();
    const QByteArray tunnel =
        exchange("CONNECT " + host.toLatin1() + ":" + QByteArray::number(origin.port()) + " HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(tunnel.startsWith("HTTP/1.1 403 ")) << host.toStdString() << ": " << tunnel.toStdString();
  }
  EXPECT_TRUE(origin.heads.isEmpty()) << origin.heads.join(" | ").toStdString();
  // Their neighbours are the web's.
  names.insert("neighbour.example", {"203.0.113.51", "2001:db8::51"});
  EXPECT_TRUE(get("neighbour.example").startsWith("HTTP/1.1 200 "));
}

// HTTPS goes through a tunnel to the checked address; the bytes pass both ways unchanged.
TEST_F(BrowserProxy, TunnelsToAPublicAddress) {
  QTcpSocket socket;
  const QByteArray connected =
      exchange("CONNECT site.example:" + QByteArray::number(origin.port()) + " HTTP/1.1\r\nHost: site.example\r\n\r\n",
               "\r\n\r\n", &socket);
  EXPECT_EQ(connected, "HTTP/1.1 200 Connection established\r\n\r\n");
  const QByteArray first = exchange("GET /one HTTP/1.1\r\n\r\n", "GET /one HTTP/1.1", &socket);
  EXPECT_TRUE(first.endsWith("GET /one HTTP/1.1")) << first.toStdString();
  // The tunnel keeps the server's own connection: a second request goes the same way.
  const QByteArray second = exchange("GET /two HTTP/1.1\r\n\r\n", "GET /two HTTP/1.1", &socket);
  EXPECT_TRUE(second.endsWith("GET /two HTTP/1.1")) << second.toStdString();
  EXPECT_EQ(origin.heads, (QByteArrayList{"GET /one HTTP/1.1", "GET /two HTTP/1.1"}));
}

TEST_F(BrowserProxy, AnswersMalformedUnknownAndOversizedRequestsAndCloses) {
  const QByteArray port = QByteArray::number(origin.port());
  struct Case {
    QByteArray request;
    QByteArray status;
  } cases[] = {
      {"GET http://unknown.example:" + port + "/ HTTP/1.1\r\n\r\n", "502"},
      {"GET /relative HTTP/1.1\r\n\r\n", "400"},
      {"GET https://site.example/ HTTP/1.1\r\n\r\n", "400"},
      {"GET http://user@site.example:" + port + "/ HTTP/1.1\r\n\r\n", "400"},
      {"GET http://site.example:99999/ HTTP/1.1\r\n\r\n", "400"},
      {"CONNECT site.example HTTP/1.1\r\n\r\n", "400"},
      {"NOT A REQUEST\r\n\r\n", "400"},
      {"GET http://site.example:" + port + "/ HTTP/1.1\r\nX: " + QByteArray(GuardProxy::kMaxHeadBytes, 'x'), "431"},
  };
  for (const Case& c : cases) {
    const QByteArray answer = exchange(c.request);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status + " "))
        << c.request.left(60).toStdString() << ": " << answer.left(80).toStdString();
  }
  EXPECT_TRUE(origin.heads.isEmpty());
}

TEST(BrowserProxyAddresses, LocalAndPublicAddresses) {
  for (const char* a : {"127.0.0.1",       "127.255.0.9",   "10.0.0.1",   "172.16.0.1",       "172.31.9.9",
                        "192.168.0.1",     "169.254.1.1",   "100.64.0.1", "0.0.0.0",          "224.0.0.251",
                        "255.255.255.255", "::1",           "::",         "fe80::1",          "fec0::1",
                        "fc00::1",         "fdff::1",       "ff02::1",    "::ffff:127.0.0.1", "::ffff:192.168.1.1",
                        "::127.0.0.1",     "64:ff9b::a00:1"})
    EXPECT_TRUE(webguard::IsLocalAddress(QHostAddress(QString::fromLatin1(a)))) << a;
  for (const char* a : {"8.8.8.8", "203.0.113.7", "172.32.0.1", "192.169.0.1", "100.128.0.1", "2001:db8::1",
                        "2a00:1450::1", "::ffff:8.8.8.8", "64:ff9b::808:808"})
    EXPECT_FALSE(webguard::IsLocalAddress(QHostAddress(QString::fromLatin1(a)))) << a;
  EXPECT_TRUE(webguard::IsLocalAddress(QHostAddress()));
}

// The browser's command line: the proxy for everything, loopback included, and no proxy
// setting of the user's in its way.
TEST(BrowserProxyAddresses, BrowserFlagsPointEveryRequestAtTheProxy) {
  const QByteArray flags = webguard::BrowserFlags(
      "--enable-logging --no-proxy-server --proxy-server=socks5://10.0.0.1:1080 --proxy-pac-url=http://x/ "
      "--proxy-bypass-list=* --disable-gpu",
      4711);
  EXPECT_EQ(flags.toStdString(),
            "--enable-logging --disable-gpu --proxy-server=http://127.0.0.1:4711 --proxy-bypass-list=<-loopback> "
            "--force-webrtc-ip-handling-policy=disable_non_proxied_udp --dns-prefetch-disable");
  EXPECT_TRUE(webguard::BrowserFlags("", 1).startsWith("--proxy-server=http://127.0.0.1:1 "));
}

// The proxy serves on a thread of its own: a request goes through while the test's thread sleeps,
// as a window's thread does while a merge waits for another's lock.
TEST_F(BrowserProxy, ServesWhileTheWindowThreadIsBusy) {
  const RawSocket server = RawSocket::Listening();
  ASSERT_TRUE(server);
  std::thread site([&] {
    const RawSocket connection = server.Accept(10000);
    const QByteArray head = connection.Read(10000, "\r\n\r\n");
    connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbusy");
  });
  QByteArray answer;
  qint64 took = -1;
  std::thread browser([&] {
    QElapsedTimer timer;
    timer.start();
    const RawSocket connection = RawSocket::Connected(proxy.Port());
    const QByteArray authority = "site.example:" + QByteArray::number(server.Port());
    connection.Send("GET http://" + authority + "/ HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
    answer = connection.Read(5000);
    took = timer.elapsed();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  browser.join();
  site.join();
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.toStdString();
  EXPECT_TRUE(answer.endsWith("\r\n\r\nbusy")) << answer.toStdString();
  EXPECT_LT(took, 1500);
}

// A connection with no traffic either way, a tunnel or a request whose answer does not come, is
// closed after the idle time; one in use stays open.
TEST_F(BrowserProxy, ClosesAConnectionWithNoTrafficAfterTheIdleTime) {
  constexpr int kIdleMs = 400;
  webguard::proxySeams().idleTimeoutMs = kIdleMs;
  // A server that takes connections (its sockets are its children) and never answers.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  names.insert("silent.example", {"203.0.113.9"});
  const QByteArray originPort = QByteArray::number(origin.port()), silentPort = QByteArray::number(silent.serverPort());

  QTcpSocket busy;
  ASSERT_EQ(exchange("CONNECT site.example:" + originPort + " HTTP/1.1\r\n\r\n", "\r\n\r\n", &busy),
            "HTTP/1.1 200 Connection established\r\n\r\n");
  QElapsedTimer used;
  used.start();
  for (int i = 0; used.elapsed() < 3 * kIdleMs; ++i) {
    QTest::qWait(kIdleMs / 4);
    const QByteArray request = "GET /" + QByteArray::number(i) + " HTTP/1.1";
    EXPECT_TRUE(exchange(request + "\r\n\r\n", request, &busy).endsWith(request));
  }
  EXPECT_EQ(busy.state(), QAbstractSocket::ConnectedState);
  // Left alone, it is closed.
  QElapsedTimer left;
  left.start();
  EXPECT_TRUE(qztest::WaitFor([&] { return busy.state() == QAbstractSocket::UnconnectedState; }, 10000));
  EXPECT_GE(left.elapsed(), kIdleMs - 100);

  struct Case {
    QByteArray request, answer;
  } cases[] = {{"CONNECT silent.example:" + silentPort + " HTTP/1.1\r\n\r\n", "HTTP/1.1 200 Connection established\r\n\r\n"},
               {"GET http://silent.example:" + silentPort + "/ HTTP/1.1\r\n\r\n", ""}};
  for (const Case& c : cases) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(exchange(c.request), c.answer) << c.request.toStdString();
    EXPECT_GE(timer.elapsed(), kIdleMs - 100) << c.request.toStdString();
    EXPECT_LT(timer.elapsed(), kIdleMs + 5000) << c.request.toStdString();
  }
}

// Answers every request with `size` bytes, written as fast as they are taken: it holds at most
// 64 KiB of each answer itself.
class Streamer : public QObject {
 public:
  explicit Streamer(qint64 size) {
    connect(&server_, &QTcpServer::newConnection, this, [this, size] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections;
        auto left = std::make_shared<qint64>(size);
        auto topUp = [this, socket, left] {
          while (*left > 0 && socket->bytesToWrite() < 64 * 1024) {
            const qint64 n = std::min<qint64>(*left, 16 * 1024);
            socket->write(QByteArray(n, 'x'));
            *left -= n;
            sent += n;
          }
        };
        connect(socket, &QTcpSocket::readyRead, socket, [socket, size, topUp, started = false]() mutable {
          socket->readAll();
          if (std::exchange(started, true)) return;
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n");
          topUp();
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
      }
    });
    server_.listen(QHostAddress::LocalHost);
  }
  quint16 port() const { return server_.serverPort(); }
  int connections = 0;
  qint64 sent = 0;

 private:
  QTcpServer server_;
};

// Browsers that ask for large answers and take none of them: the proxy holds a little of each
// (it reads from the server only as fast as the browser takes), so its memory stays small.
TEST_F(BrowserProxy, HoldsLittleOfAnswersThatAreNotTaken) {
  constexpr int kBrowsers = 32;
  Streamer big(qint64(64) << 20);
  const QByteArray authority = "site.example:" + QByteArray::number(big.port());
  const qint64 before = dicttest::HeapBytes();
  std::vector<std::unique_ptr<RawSocket>> browsers;
  for (int i = 0; i < kBrowsers; ++i) {
    browsers.push_back(std::make_unique<RawSocket>(RawSocket::Connected(proxy.Port(), AF_INET, 4096)));
    ASSERT_TRUE(*browsers.back());
    ASSERT_TRUE(browsers.back()->Send("GET http://" + authority + "/big HTTP/1.1\r\nHost: " + authority + "\r\n\r\n"));
  }
  // The answers flow until every buffer on their way is full.
  qint64 last = -1;
  QElapsedTimer still;
  still.start();
  ASSERT_TRUE(qztest::WaitFor(
      [&] {
        if (big.sent != last) {
          last = big.sent;
          still.start();
        }
        return big.connections == kBrowsers && still.elapsed() > 500;
      },
      30000));
  const qint64 grown = dicttest::HeapBytes() - before;
  EXPECT_GT(big.sent, kBrowsers * GuardProxy::kRelayBytes);
  EXPECT_LT(grown, qint64(32) << 20) << grown / 1024 << " KiB";
}

// Another user of the machine may not use the proxy: each of its connections is closed before a
// byte of it is read and holds no place, so the user's own requests go on.
TEST_F(BrowserProxy, AnotherUsersConnectionsAreClosedUnreadAndHoldNoPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
  const QByteArray authority = "site.example:" + QByteArray::number(origin.port());
  constexpr int kStranger = GuardProxy::kMaxConnections + 20;
  dicttest::StrangerConnections stranger(
      proxy.Port(), kStranger,
      {"CONNECT " + authority + " HTTP/1.1\r\n\r\n", "GET http://" + authority + "/stranger HTTP/1.1\r\n\r\n"});
  ASSERT_TRUE(stranger.WaitOpen());
  std::optional<dicttest::StrangerConnections::State> state;
  EXPECT_TRUE(qztest::WaitFor(
      [&] {
        state = stranger.Look();
        return state && state->closed == kStranger;
      },
      10000));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->answered, 0);
  EXPECT_EQ(state->open, 0);
  EXPECT_TRUE(get("site.example", "/own").startsWith("HTTP/1.1 200 OK\r\n"));
  EXPECT_EQ(origin.heads.size(), 1) << origin.heads.join(" | ").toStdString();
}

// The other end of a connection on this machine and its user, by the kernel's socket diagnostics
// and by /proc/net: the socket and its user while it is held, nothing once it is closed.
TEST(BrowserProxySockets, FindTheOtherEndOfAConnectionAndItsUser) {
  using webguard::SocketTables;
  for (const SocketTables tables : {SocketTables::Netlink, SocketTables::ProcFiles, SocketTables::Any}) {
    for (const int family : {AF_INET, AF_INET6}) {
      SCOPED_TRACE(testing::Message() << "tables " << int(tables) << ", family " << family);
      const RawSocket server = RawSocket::Listening(family);
      ASSERT_TRUE(server);
      RawSocket client = RawSocket::Connected(server.Port(), family);
      const RawSocket accepted = server.Accept();
      ASSERT_TRUE(accepted);
      for (const RawSocket* end : {&accepted, const_cast<const RawSocket*>(&client)}) {
        const std::optional<webguard::PeerSocket> other = webguard::FindPeerSocket(end->fd(), tables);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->owner, ::geteuid());
        EXPECT_TRUE(other->held);
      }
      EXPECT_FALSE(webguard::FindPeerSocket(server.fd(), tables));  // a listening socket has no other end
      client.close();
      const std::optional<webguard::PeerSocket> closed = webguard::FindPeerSocket(accepted.fd(), tables);
      EXPECT_TRUE(!closed || !closed->held);
    }
    if (::geteuid() == 0) {
      const RawSocket server = RawSocket::Listening();
      dicttest::StrangerConnections stranger(server.Port(), 1, {"x"});
      ASSERT_TRUE(stranger.WaitOpen());
      const RawSocket accepted = server.Accept();
      ASSERT_TRUE(accepted);
      const std::optional<webguard::PeerSocket> other = webguard::FindPeerSocket(accepted.fd(), tables);
      ASSERT_TRUE(other);
      EXPECT_EQ(other->owner, 65534u);
      EXPECT_TRUE(other->held);
    }
  }
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  EXPECT_FALSE(webguard::FindPeerSocket(pipe[0]));
  ::close(pipe[0]);
  ::close(pipe[1]);
}

// Where the proxy's thread cannot be made (the user's process limit, no memory), starting it
// fails at once: no web view is made, and nothing waits for ever.
TEST(BrowserProxyStart, FailsAtOnceWithoutAThread) {
  if (::geteuid() == 0) GTEST_SKIP() << "root is not held to the process limit";
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NPROC, &limit), 0);
  const rlimit none{0, limit.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &none), 0);
  GuardProxy proxy;
  QElapsedTimer timer;
  timer.start();
  const bool listening = proxy.Listen();
  ::setrlimit(RLIMIT_NPROC, &limit);
  EXPECT_FALSE(listening);
  EXPECT_EQ(proxy.Port(), 0);
  EXPECT_LT(timer.elapsed(), 1000);
}
}  // namespace
