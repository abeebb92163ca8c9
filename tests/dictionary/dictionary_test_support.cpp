/*
 * Writes and reads dictionary files for tests, supplies a recording browser and the fixture that
 * points the dictionary at temporary folders, measures the heap, and runs a child process that
 * holds connections to a local port as another user. DictionaryTest::SetUp installs the folders,
 * the fake browser factory and a connection test reading `connected`; TearDown unloads the windows
 * before taking those seams away. StrangerConnections and its child talk over two pipes: the child
 * writes 'R' once its connections are made, then answers each 'L' with three counts. A file-scope
 * PutBackBeforeEachTest resets the dictionary's seams and row cache before every test.
 */
#include "dictionary/dictionary_test_support.h"

// Defined before sqlite3.h so that the header declares sqlite3_key, which the two raw writers
// below use.
#define SQLITE_HAS_CODEC 1
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator (GCC ships no header of it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <QCoreApplication>
#include <QWidget>

#include "dictionary/internet_connection.h"
#include "dictionary/core/web_address.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/core/machine_addresses.h"
#include "dictionary/core/machine_names.h"
#include "dictionary/frm_mdi.h"
#include "dictionary/frm_numerology_dictionary_main.h"
#include "dictionary/frm_numerology_dictionary_pb.h"
#include "dictionary/web_view_loader.h"
#include "services/platform.h"

namespace dicttest {
// Goes through the program's own DictionaryDb, so the file has the layout and key the program
// reads; all inserts share one transaction, and an ASSERT returns from here at the first failure,
// leaving the rest unwritten.
void WriteDictionary(const QString& path, const QList<DictionaryRow>& rows) {
  dictionary::DictionaryDb db;
  ASSERT_TRUE(db.Create(path)) << db.LastError().toStdString();
  ASSERT_TRUE(db.Begin());
  for (const DictionaryRow& row : rows) ASSERT_TRUE(db.Insert(row));
  ASSERT_TRUE(db.Commit());
}

void WriteWithOtherKey(const QString& path, const QList<DictionaryRow>& rows) {
  QFile::remove(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  sqlite3_key(db, "another password", 16);
  sqlite3_exec(db, "PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 4000", nullptr, nullptr, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE numerology (Key TEXT, Link TEXT, Names TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  for (const DictionaryRow& row : rows) {
    const QByteArray sql = QStringLiteral("INSERT INTO numerology VALUES ('%1', '%2', '%3')")
                               .arg(row.Key, row.Link, row.Names)
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(db);
}

// Keyed with the dictionary's own password under the caller's settings; a failing statement is
// reported non-fatally with SQLite's message and the rest still run, so a test can build files the
// normal writer would refuse.
void WriteCrafted(const QString& path, const QStringList& statements, const char* settings) {
  QFile::remove(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  sqlite3_key(db, dictionary::kDictionaryPassword, int(strlen(dictionary::kDictionaryPassword)));
  ASSERT_EQ(sqlite3_exec(db, settings, nullptr, nullptr, nullptr), SQLITE_OK);
  for (const QString& sql : statements) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (message ? message : "");
    sqlite3_free(message);
  }
  sqlite3_close(db);
}

// On an open or read failure the test fails non-fatally and whatever rows were read, possibly
// none, come back.
QList<DictionaryRow> ReadRows(const QString& path) {
  dictionary::DictionaryDb db;
  QList<DictionaryRow> rows;
  EXPECT_TRUE(db.Open(path) && db.ReadAll(rows)) << path.toStdString();
  return rows;
}

// Each call becomes one line in the factory's requests; Url is always empty and the load handler
// is dropped, so no load ever reports back. CanGoBack reads the factory's flag at each call, so a
// test can flip it between presses.
class FakeWebView : public IWebView {
 public:
  FakeWebView(FakeWebViewFactory* owner, QWidget* parent) : owner_(owner), widget_(new QWidget(parent)) {}
  QWidget* widget() override { return widget_; }
  void Navigate(const QUrl& url) override { log("navigate " + url.toString()); }
  void Back() override { log("back"); }
  void Forward() override { log("forward"); }
  void Reload() override { log("reload"); }
  void Stop() override { log("stop"); }
  void SetHtml(const QString&, const QUrl& baseUrl) override { log("html " + baseUrl.toString()); }
  void SubmitForm(const QString&, const QUrl&, const QString& field, const QString& value,
                  const QString& button) override {
    log("form " + field + "=" + value + " " + button);
  }
  QUrl Url() const override { return {}; }
  bool CanGoBack() const override { return owner_->canGoBack; }
  void SetLoadFinishedHandler(std::function<void(bool)>) override {}

 private:
  void log(const QString& s) { owner_->requests.append(s); }
  FakeWebViewFactory* owner_;
  QWidget* widget_;
};

// created counts every view made, so a test can see how often the frame built a browser.
IWebView* FakeWebViewFactory::CreateWebView(QWidget* parent) {
  ++created;
  // The view lives as long as its widget.
  auto* view = new FakeWebView(this, parent);
  QObject::connect(view->widget(), &QObject::destroyed, [view] { delete view; });
  return view;
}

// The connection test captures this and reads connected at each call, so a test can change it
// between loads of the web view.
void DictionaryTest::SetUp() {
  SeamTest::SetUp();
  ASSERT_TRUE(dir.isValid());
  programDir = dir.filePath("program");
  userDir = dir.filePath("user");
  QDir().mkpath(programDir);
  QDir().mkpath(userDir);
  platform::seams().programFolder = programDir;
  dictionary::SetUserDataFolder(userDir);
  dictionary::SetProgramFolderWritable(std::nullopt);
  dictionary::SetWebViewFactory(&browser);
  dictionary::SetConnectionTest([this] { return connected; });
  SetSearchEngineAddress(QString());
  // The address the web view shows next is empty when the program starts.
  WebViewLink().clear();
}

// The windows are unloaded and deferred deletions run while the factory is still installed;
// deleting their widgets deletes their FakeWebViews, before the fixture's browser member goes
// away.
void DictionaryTest::TearDown() {
  frmNumerologyDictionaryPB::instance().Unload();
  frmNumerologyDictionaryMain::instance().Unload();
  MDI::instance().Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dictionary::SetWebViewFactory(nullptr);
  dictionary::SetConnectionTest(nullptr);
  qztest::RestoreProgramFolder();
  dictionary::SetUserDataFolder(QString());
  dictionary::SetProgramFolderWritable(std::nullopt);
  dictionary::SetMachineNameSources({});
}

QString& WebViewLink() { return frmNumerologyDictionaryMain::instance().DictionaryLink; }

// mallinfo2 does not see AddressSanitizer's allocator, so its own count is used there; otherwise
// glibc's in-use arena bytes plus mmapped blocks.
qint64 HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return qint64(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = ::mallinfo2();
  return qint64(heap.uordblks + heap.hblkhd);
#endif
}

// Any pipe or fork failure leaves child_ at -1, so WaitOpen fails and Look returns nullopt.
StrangerConnections::StrangerConnections(quint16 port, int count, const QByteArrayList& requests) {
  int commands[2], reports[2];
  if (::pipe2(commands, O_CLOEXEC) != 0) return;
  if (::pipe2(reports, O_CLOEXEC) != 0) {
    ::close(commands[0]);
    ::close(commands[1]);
    return;
  }
  // Everything the child uses is made before it starts: after a fork of a process with threads
  // it makes only system calls.
  std::vector<int> sockets(size_t(count), -1);
  sockaddr_in proxy{};
  proxy.sin_family = AF_INET;
  proxy.sin_port = htons(port);
  proxy.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Flushes every stdio buffer before the fork so that output buffered in the parent is not held
  // twice.
  std::fflush(nullptr);
  child_ = ::fork();
  if (child_ == 0) {
    ::close(commands[1]);
    ::close(reports[0]);
    // Groups are dropped before the user id, since after setresuid the process could no longer
    // change them; exiting early means 'R' never comes and WaitOpen fails.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(2);
    for (int i = 0; i < count; ++i) {
      const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (s < 0) ::_exit(3);
      sockets[size_t(i)] = s;
      // A refused socket stays in the list and later counts as closed. Requests cycle: with 2
      // requests and 5 connections, connections 0, 2 and 4 send the first.
      if (::connect(s, reinterpret_cast<const sockaddr*>(&proxy), sizeof proxy) != 0) continue;
      const QByteArray& request = requests[i % requests.size()];
      (void)!::send(s, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    }
    (void)!::write(reports[1], "R", 1);
    char command;
    // Any byte other than 'L', or the parent's end closing (read returns 0), ends the child.
    while (::read(commands[0], &command, 1) == 1 && command == 'L') {
      int state[3] = {0, 0, 0};
      for (const int s : sockets) {
        char byte;
        // MSG_PEEK leaves the byte in place so the next Look sees the same answer; MSG_DONTWAIT
        // makes a silent socket report EAGAIN at once. The three slots follow State's order.
        const ssize_t n = ::recv(s, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0)
          ++state[1];
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
          ++state[2];
        else
          ++state[0];  // the end of the stream, a reset, or never connected
      }
      (void)!::write(reports[1], state, sizeof state);
    }
    ::_exit(0);
  }
  ::close(commands[0]);
  ::close(reports[1]);
  commands_ = commands[1];
  reports_ = reports[0];
  // After a failed fork both parent ends are closed and marked -1 so the destructor does not close
  // them again.
  if (child_ < 0) {
    ::close(commands_);
    ::close(reports_);
    commands_ = reports_ = -1;
  }
}

// SIGKILL because the child blocks in read; waitpid reaps it.
StrangerConnections::~StrangerConnections() {
  if (commands_ >= 0) ::close(commands_);
  if (reports_ >= 0) ::close(reports_);
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
}

// Checked from WaitFor so the test's event loop keeps serving; got persists across checks, so a
// 12-byte report arriving as 8 then 4 bytes completes on the second check. A read of 0 or an error
// stops the wait early, and the got == size test then reports failure.
bool StrangerConnections::readReport(char* data, size_t size, int timeoutMs) {
  size_t got = 0;
  return qztest::WaitFor(
      [&] {
        pollfd ready{reports_, POLLIN, 0};
        while (got < size && ::poll(&ready, 1, 0) == 1) {
          const ssize_t n = ::read(reports_, data + got, size - got);
          if (n <= 0) return true;  // the child ended
          got += size_t(n);
        }
        return got == size;
      },
      timeoutMs) && got == size;
}

::testing::AssertionResult StrangerConnections::WaitOpen(int timeoutMs) {
  if (child_ < 0) return ::testing::AssertionFailure() << "no child process";
  char ready = 0;
  if (!readReport(&ready, 1, timeoutMs) || ready != 'R')
    return ::testing::AssertionFailure() << "the other user's connections were not made";
  return ::testing::AssertionSuccess();
}

// One 'L' per call, then up to 10 s for the three counts.
std::optional<StrangerConnections::State> StrangerConnections::Look() {
  int state[3];
  if (child_ < 0 || ::write(commands_, "L", 1) != 1 || !readReport(reinterpret_cast<char*>(state), sizeof state, 10000))
    return std::nullopt;
  return State{state[0], state[1], state[2]};
}

// Tests compare listed keys against this order; the "Soul Urge" row's link is the address frame
// tests use to reach the web-search path.
QList<DictionaryRow> SampleRows() {
  return {
      {"Life Path", "https://example.org/life-path", "numerology"},
      {"lifetime", "https://example.org/lifetime", "numerology"},
      {"Half-life", "https://example.org/half-life", "numerology"},
      {"Destiny", "https://example.org/destiny", "numerology"},
      {"", "https://example.org/empty", "numerology"},
      {"Abacus", "https://example.org/abacus", "numerology"},
      {"Soul Urge", "https://www.google.com", "numerology"},
  };
}
}  // namespace dicttest

namespace {
// The dictionary's seams, folders and row cache as a fresh process has them.
const qztest::PutBackBeforeEachTest kDictionaryState([] {
  // Runs before each test from PutBackProcessState; read limits, store seams, the row cache and
  // host seams are reset only here, not in TearDown.
  dictionary::SetUserDataFolder(QString());
  dictionary::SetProgramFolderWritable(std::nullopt);
  dictionary::SetWebViewFactory(nullptr);
  dictionary::SetWebViewPluginFolder(QString());
  dictionary::SetConnectionTest(nullptr);
  SetSearchEngineAddress(QString());
  dictionary::SetReadLimits();
  dictionary::storeSeams() = {};
  dictionary::ForgetDictionaryRows();
  dictionary::hostSeams().Reset();
});
}  // namespace
