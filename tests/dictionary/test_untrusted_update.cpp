// Update files made by a stranger: they are read as data, under limits, and never steer the
// program or reach the dictionary with anything but web addresses.
#include <gtest/gtest.h>

// Defined before sqlite3.h is included so that the header also declares the keying call
// sqlite3_key, which OpensInCurrentFormat needs.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>

#include "dictionary/core/web_address.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/core/link_policy.h"
#include "dictionary/core/machine_addresses.h"
#include "dictionary/core/machine_names.h"
#include "dictionary/core/dictionary_merge.h"
#include "dictionary/dictionary_test_support.h"

using namespace dictionary;
using namespace dicttest;

namespace {
// Whether a file opens with the current format's settings alone.
bool OpensInCurrentFormat(const QString& path) {
  sqlite3* db = nullptr;
  // Opening read-only does not read the file's pages yet, so a file in another format still opens
  // here; the difference shows only at the first query.
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);  // the engine cannot take a key on a connection that did not open
    return false;
  }
  // The key and the cipher settings must both be in place before the first statement touches the
  // file; their own return values go unchecked because the count query below decides the result.
  sqlite3_key(db, kDictionaryPassword, int(strlen(kDictionaryPassword)));
  sqlite3_exec(db, kCipherSettings, nullptr, nullptr, nullptr);
  // The first read of the file: it fails when the key and kCipherSettings cannot decrypt the
  // pages, as with a file written under kLegacyCipherSettings. A missing numerology table fails it
  // too.
  const bool ok = sqlite3_exec(db, "SELECT count(*) FROM numerology", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closed on both outcomes, so the file is not held open while the merge under test reads or
  // rewrites it.
  sqlite3_close(db);
  return ok;
}

// The plain three-column table the merge reads, used as the first statement of most crafted files.
const QString kTable = QStringLiteral("CREATE TABLE numerology (Key TEXT, Link TEXT, Names TEXT)");

// A plain `numerology` with one good row beside `count` more schema entries, written straight into
// the schema table so that the file is made in a moment.
QStringList ManyEntries(int count, const QString& type, const QString& sql) {
  // Runs in order: the table, its one good row, schema writes switched on, count rows put straight
  // into sqlite_schema, then schema writes switched off. The sql argument is an SQL expression
  // evaluated per row, so for x = 7 the text 'CREATE TABLE e' || x || ' (a)' yields CREATE TABLE
  // e7 (a). A view gets rootpage 0, since views have no storage; every other type gets 2.
  return {kTable, "INSERT INTO numerology VALUES ('k', 'https://x.example/', 'astro')", "PRAGMA writable_schema = ON",
          QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT %1) "
                         "INSERT INTO sqlite_schema SELECT '%2', 'e' || x, 'e' || x, %3, %4 FROM c")
              .arg(count)
              .arg(type, type == "view" ? "0" : "2", sql),
          "PRAGMA writable_schema = OFF"};
}

// Each test starts from a one-row program dictionary, so linksAfter equal to that one link shows
// the merge left the file as it was.
class UntrustedUpdate : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
  }
  void TearDown() override {
    // Restores the default read limits so that limits narrowed by one test never reach the next;
    // this runs before the base teardown.
    SetReadLimits({});
    DictionaryTest::TearDown();
  }
  QStringList linksAfter() {
    QStringList links;
    // Reads the file back from disk in stored order and keeps only the links, so one comparison
    // checks both what was added and its order.
    for (const auto& row : ReadRows(programDictionary())) links.append(row.Link);
    return links;
  }
};

// Both parts must meet the minimum: the SQLite version number and the cipher version string.
// 3046001 with 4.6.0 fails on the cipher, 3045000 with 4.6.1 fails on SQLite, and an empty string
// is refused.
TEST(DictionaryEngine, RefusesEnginesOlderThanSqlCipher461) {
  EXPECT_TRUE(DatabaseEngineAvailable()) << DatabaseEngineProblem().toStdString();
  EXPECT_TRUE(EngineVersionProblem(3046001, "4.6.1 community").isEmpty());
  EXPECT_TRUE(EngineVersionProblem(3049001, "4.9.0 community").isEmpty());
  const QString old = EngineVersionProblem(3015002, "3.4.1");
  // The refusal text names both the version found and the one required.
  EXPECT_TRUE(old.contains("3.4.1") && old.contains("4.6.1")) << old.toStdString();
  EXPECT_FALSE(EngineVersionProblem(3046001, "4.6.0 community").isEmpty());
  EXPECT_FALSE(EngineVersionProblem(3045000, "4.6.1 community").isEmpty());  // an older SQLite under it
  EXPECT_FALSE(EngineVersionProblem(3046001, "").isEmpty());
}

// Files that must be refused whole: the merge says the dictionary could not be updated and
// leaves it as it was, at once.
struct HostileFile {
  const char* name;
  QStringList statements;
};
void PrintTo(const HostileFile& c, std::ostream* os) { *os << c.name; }
// Parameterised over the fixture, so each hostile file meets a fresh one-row dictionary and
// default limits.
class HostileFiles : public UntrustedUpdate, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFiles, AreRefusedAndChangeNothing) {
  const QString update = tempFile("hostile.dll");
  WriteCrafted(update, GetParam().statements);
  // The 10-second bound holds even for views that never end or build one huge value. The read
  // limits must cut reading off rather than let it run on.
  QElapsedTimer timer;
  timer.start();
  const MergeResult result = MergeUpdateFile(update);
  EXPECT_LT(timer.elapsed(), 10000);
  // These are refused before any row is taken, hence NotChanged, unlike the WrongFile of a bad row
  // met while merging.
  EXPECT_EQ(result.outcome, MergeOutcome::NotChanged) << result.error.toStdString();
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(linksAfter(), QStringList{"https://a.example"});
}

// The lambda turns each case's name into the test name's suffix, so every name may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFiles,
    ::testing::Values(
        HostileFile{"view_of_endless_rows",
                    {"CREATE VIEW numerology AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                     "SELECT 'k' || x AS Key, 'https://x.example/' || x AS Link, 'astro' AS Names FROM c"}},
        HostileFile{"view_of_one_huge_value",
                    {"CREATE VIEW numerology AS SELECT printf('%.*c', 400000000, 'x') AS Key, "
                     "'https://x.example' AS Link, 'astro' AS Names"}},
        HostileFile{"view_leaking_an_address",
                    {"CREATE VIEW numerology AS SELECT 'k' AS Key, "
                     "'https://x.example/' || hex(fts3_tokenizer('simple')) AS Link, 'astro' AS Names"}},
        HostileFile{"virtual_table",
                    {"CREATE VIRTUAL TABLE numerology USING fts4(Key, Link, Names)",
                     "INSERT INTO numerology VALUES ('k', 'https://x.example', 'astro')"}},
        HostileFile{"computed_field",
                    {"CREATE TABLE numerology (Key TEXT, Names TEXT, Link TEXT AS ('https://x.example/' || Key))",
                     "INSERT INTO numerology (Key, Names) VALUES ('k', 'astro')"}},
        HostileFile{"value_over_the_length_limit",
                    {kTable, "INSERT INTO numerology VALUES ('k', 'https://x.example', 'astro')",
                     "INSERT INTO numerology VALUES (printf('%.*c', 2000000, 'x'), 'https://y.example', 'astro')"}},
        // Schemas of more entries than a dictionary needs: refused by their count, or at the
        // deadline where reading them takes longer.
        HostileFile{"thousand_tables", ManyEntries(1000, "table", "'CREATE TABLE e' || x || ' (a)'")},
        HostileFile{"hundred_thousand_views",
                    ManyEntries(100000, "view", "'CREATE VIEW e' || x || ' AS SELECT * FROM numerology'")},
        HostileFile{"two_hundred_thousand_tables", ManyEntries(200000, "table", "'CREATE TABLE e' || x || ' (a)'")},
        HostileFile{"altered_schema_text",
                    {"CREATE TABLE t2 (a)", "PRAGMA writable_schema = ON",
                     "UPDATE sqlite_master SET sql = 'CREATE TABLE t2 AS SELECT 1' WHERE name = 't2'",
                     "PRAGMA writable_schema = OFF"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file holds 50 rows; each link alone is at least 19 characters, so the rows' text is well
// over 500 bytes.
TEST_F(UntrustedUpdate, RowCountAndTextBeyondTheLimitsAreRefused) {
  const QString update = tempFile("many.dll");
  WriteCrafted(update, {kTable,
                        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 50) "
                        "INSERT INTO numerology SELECT 'k' || x, 'https://x.example/' || x, 'astro' FROM c"});
  // The limit is one row short, and the whole file is refused.
  SetReadLimits({.maxRows = 49});
  EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::NotChanged);
  // Enough rows allowed but too few bytes: refused again, and the dictionary still holds only its
  // first link.
  SetReadLimits({.maxRows = 50, .maxTotalBytes = 500});
  EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::NotChanged);
  EXPECT_EQ(linksAfter(), QStringList{"https://a.example"});
  // A limit equal to the row count is accepted, so maxRows is inclusive.
  SetReadLimits({.maxRows = 50});
  EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::Updated);
  // Limits are set back before the dictionary, now 51 rows, is read back.
  SetReadLimits({});
  EXPECT_EQ(linksAfter().size(), 51);
}

// Opening a FIFO for reading waits for a writer. The merge must turn both the pipe and the folder
// away within five seconds, with the dictionary untouched.
TEST_F(UntrustedUpdate, PipesAndFoldersAreRefusedWithoutBlocking) {
  const QString fifo = tempFile("pipe.dll");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(MergeUpdateFile(fifo).outcome, MergeOutcome::NotChanged);
  EXPECT_EQ(MergeUpdateFile(dir.path()).outcome, MergeOutcome::NotChanged);
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_EQ(linksAfter(), QStringList{"https://a.example"});
}

// A bad row stops the merge as a wrongly marked row does: the rows before it stay, it and the
// rows after it never enter the dictionary.
TEST_F(UntrustedUpdate, RowsWithoutAWebAddressOrTooLongStopTheMerge) {
  const QString longKey(kMaxKeyLength + 1, QChar('k'));
  const QString longLink = "https://x.example/" + QString(kMaxLinkLength, QChar('l'));
  // Each bad row sits between Good and After. WrongFile with Good kept and After absent shows the
  // rows before the bad one are committed.
  for (const DictionaryRow& bad :
       QList<DictionaryRow>{{"J", "javascript:alert(1)", "astro"},
                            {"F", "file:///etc/passwd", "astro"},
                            {"D", "data:text/html,<script>1</script>", "astro"},
                            {"S", "smb://host/share", "astro"},
                            {"W", "www.example.org", "astro"},
                            {"N", "https://x.example/new\nline", "astro"},
                            {"E", "", "astro"},
                            {longKey, "https://long-key.example", "astro"},
                            {"L", longLink, "astro"},
                            {"Printer", "http://127.0.0.1:631/", "astro"},
                            {"Router", "http://192.168.1.1/", "astro"},
                            {"Cloud", "http://169.254.169.254/latest/meta-data/", "astro"}}) {
    // Rewritten in each round so the previous round's Good row does not carry over into the
    // expected list.
    WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
    const QString update = tempFile("bad-row.dll");
    WriteDictionary(update,
                    {{"Good", "https://good.example", "astro"}, bad, {"After", "https://after.example", "astro"}});
    const MergeResult result = MergeUpdateFile(update);
    // Only the first 40 characters are printed, because one link is longer than kMaxLinkLength.
    EXPECT_EQ(result.outcome, MergeOutcome::WrongFile) << bad.Link.left(40).toStdString();
    EXPECT_EQ(linksAfter(), (QStringList{"https://a.example", "https://good.example"}))
        << bad.Link.left(40).toStdString();
  }
  // The search engine's address is a link the dictionary holds on purpose.
  const QString update = tempFile("search.dll");
  // The search engine's address must still merge, even though the checks above turn away other
  // addresses.
  WriteDictionary(update, {{"Search me", SearchEngineAddress(), "astro"}});
  EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::Updated);
}

// Only http or https with a non-empty host qualifies. Scheme case does not matter, and user info,
// ports, bracketed IPv6 and non-ASCII hosts pass. A leading blank, a space or newline, a
// non-numeric port, a bad percent escape, angle brackets or a missing "//" fail.
TEST(DictionaryLinks, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
  for (const char* link : {"https://example.org", "http://example.org/a?b=c#d", "HTTPS://EXAMPLE.ORG/X",
                           "https://user@host:8080/p%20q", "https://[::1]/", "https://bücher.example/", "http://a"})
    EXPECT_TRUE(IsWebAddress(QString::fromUtf8(link))) << link;
  for (const char* link :
       {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "smb://host/share", "www.example.org",
        "https://", "http:///path", "https://a b", "https://x/\n", "https://host:port/", "https://x/%zz",
        "ftp://example.org", "http:example.org", "https://ex<ample>.org", " https://example.org"})
    EXPECT_FALSE(IsWebAddress(QString::fromUtf8(link))) << link;
}

// An update's links name no host of this machine or its network, in any form a browser reads.
TEST(DictionaryLinks, LinksToTheLocalNetworkAreKnownInEveryForm) {
  for (const char* link : {"http://127.0.0.1:631/",
                           "http://localhost/",
                           "http://LOCALHOST.:8080/x",
                           "http://a.localhost/",
                           "http://printer.local/",
                           "http://nas.home.arpa/",
                           "http://db.internal/",
                           "http://127.1/",
                           "http://0x7f.0.0.1/",
                           "http://0177.0.0.1/",
                           "http://2130706433/",
                           "http://127.0.0.1./",
                           "http://0/",
                           "http://0.0.0.0/",
                           "http://10.1.2.3/",
                           "http://172.16.0.1/",
                           "http://172.31.255.255/",
                           "http://192.168.0.10/",
                           "http://169.254.169.254/",
                           "http://100.64.0.1/",
                           "http://[::1]/",
                           "http://[::]/",
                           "http://[fe80::1]/",
                           "http://[fd00::5]/",
                           "http://[::ffff:127.0.0.1]/",
                           "http://[::ffff:c0a8:101]/",
                           "http://user:pw@127.0.0.1/",
                           "http://%31%32%37.0.0.1/",
                           "http://\xef\xbc\x91\xef\xbc\x92\xef\xbc\x97.0.0.1/",
                           "http://127.0.0.1.1/",
                           "http://256.0.0.1/",
                           "http://1.2.3.09/",
                           "https://x/1",
                           "http://router/",
                           "http://WPAD./",
                           "http://box.localdomain/",
                           "http://nas.lan/",
                           "http://home.arpa/",
                           "http://224.0.0.1/",
                           "http://[ff02::1]/",
                           "http://[64:ff9b::7f00:1]/"})
    EXPECT_TRUE(NamesLocalHost(QString::fromUtf8(link))) << link;
  for (const char* link :
       {"https://example.org/", "https://www.google.com", "http://8.8.8.8/", "http://172.32.0.1/",
        "http://192.169.0.1/", "http://[2001:db8::1]/", "https://1.example/", "https://example.123x/",
        "https://local.example.org/", "https://bücher.example/", "https://x.example/1", "https://localdomain.example/"})
    EXPECT_FALSE(NamesLocalHost(QString::fromUtf8(link))) << link;
}

// Names that only this machine or its network resolves stop the merge as any bad row does:
// dotless names, the machine's own names and the names its hosts file gives a local address.
TEST_F(UntrustedUpdate, NamesOfThisMachineAndItsNetworkStopTheMerge) {
  const QString hosts = tempFile("hosts"), resolver = tempFile("resolv.conf");
  // Exercises the parser's cases: tab and space separators, trailing comments, a CRLF ending, an
  // IPv6 address with a zone, an IPv4-mapped address, a line whose address is invalid and a
  // commented-out line.
  qztest::WriteAll(hosts,
                   "127.0.0.1\tlocalhost\n"
                   "::1     localhost ip6-localhost ip6-loopback\n"
                   "127.0.1.1 box.corp.example box   # this machine\n"
                   "198.51.100.20 www.box.example BOX\n"
                   "ff02::1 ip6-allnodes\n"
                   "fe80::1%eth0 gateway.link.example\n"
                   "10.0.0.7\tnas.office.example\r\n"
                   "0.0.0.0 ads.tracker.example\n"
                   "::ffff:192.168.1.5 printer.example\n"
                   "203.0.113.9 mirror.public.example\n"
                   "not-an-address broken.example\n"
                   "#127.0.0.1 commented.example\n"
                   "127.0.0.1 localhost6 localhost6.localdomain6");
  // The domain and search suffixes are joined to the machine name, so box.corp.example,
  // box.office.example and box.lab.example count as this machine.
  qztest::WriteAll(resolver, "nameserver 192.0.2.53\ndomain corp.example\nsearch office.example lab.example\n");
  // Replaces the real hosts file, resolver file and host name, so the results depend only on the
  // two files written here and the name box.
  SetMachineNameSources({hosts, resolver, QStringLiteral("box")});
  const QStringList local = {"http://box/",
                             "http://box.corp.example/",
                             "https://BOX.Corp.Example./x",
                             "http://www.box.example:8080/",
                             "http://box.office.example/",
                             "http://box.lab.example/",
                             "http://ip6-localhost/",
                             "http://ip6-loopback:631/",
                             "http://ip6-allnodes/",
                             "http://localhost6.localdomain6/",
                             "http://gateway.link.example/",
                             "http://nas.office.example/",
                             "https://ads.tracker.example/",
                             "http://printer.example/",
                             "http://localhost.localdomain/",
                             "http://router/",
                             "http://wpad/wpad.dat",
                             "http://intranet./",
                             "http://nas.lan/",
                             "http://%6e%61%73.office.example/",
                             "http://224.0.0.251/"};
  for (const QString& link : local) {
    WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
    const QString update = tempFile("own-name.dll");
    WriteDictionary(update, {{"Good", "https://good.example", "astro"},
                             {"Own", link, "astro"},
                             {"After", "https://after.example", "astro"}});
    EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::WrongFile) << link.toStdString();
    EXPECT_EQ(linksAfter(), (QStringList{"https://a.example", "https://good.example"})) << link.toStdString();
  }
  // Names the hosts file gives a public address of another machine, or gives nothing, are
  // the web's.
  WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
  const QString update = tempFile("public.dll");
  // Each is public for a different reason: a public address, an invalid address, a commented line,
  // box under a domain not in the resolver list, and the bare domain itself.
  const QStringList web = {"https://mirror.public.example/", "https://broken.example/", "https://commented.example/",
                           "https://box.example.org/", "https://corp.example/"};
  QList<DictionaryRow> rows;
  for (const QString& link : web) rows.append({"Web", link, "astro"});
  WriteDictionary(update, rows);
  // All five sit in one file, so any one of them counted as local would stop the merge; they are
  // appended in file order.
  EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::Updated);
  EXPECT_EQ(linksAfter(), QStringList{"https://a.example"} + web);
}

// The real machine: its host name and the names /etc/hosts gives a loopback address.
TEST_F(UntrustedUpdate, TheMachinesOwnHostNameStopsTheMerge) {
  char name[256] = {};
  // One byte is kept back so the buffer, zeroed above, stays terminated even if the name is cut
  // short.
  ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
  // The name as given, and upper-cased with a trailing dot and a port, so both case and these
  // notations are checked against the real name.
  QStringList links = {QStringLiteral("http://%1/").arg(QString::fromLatin1(name)),
                       QStringLiteral("http://%1.:8080/").arg(QString::fromLatin1(name).toUpper())};
  QFile etcHosts("/etc/hosts");
  // When /etc/hosts cannot be read, only the host-name links are checked.
  if (etcHosts.open(QIODevice::ReadOnly))
    for (const QByteArray& line : etcHosts.readAll().split('\n')) {
      const qsizetype comment = line.indexOf('#');
      // Text from '#' on is dropped; simplified collapses runs of blanks and tabs, so split(' ')
      // yields the address and then its names.
      const QList<QByteArray> words = (comment < 0 ? line : line.left(comment)).simplified().split(' ');
      if (words.size() > 1 && (words[0].startsWith("127.") || words[0] == "::1"))
        for (const QByteArray& word : words.mid(1)) links.append("http://" + QString::fromLatin1(word) + "/");
    }
  // Each update holds only the bad row, so a refusal adds nothing and the dictionary need not be
  // rewritten between rounds.
  for (const QString& link : links) {
    const QString update = tempFile("host-name.dll");
    WriteDictionary(update, {{"Own", link, "astro"}});
    EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::WrongFile) << link.toStdString();
  }
  EXPECT_EQ(linksAfter(), QStringList{"https://a.example"});
}

// Addresses that this machine's interfaces carry stop the merge in every notation a browser
// reads, whatever their range (a public IPv4 address, a global IPv6 one). Names are not resolved.
TEST_F(UntrustedUpdate, AddressesOfThisMachinesInterfacesStopTheMerge) {
  // Registers addresses as if an interface carried them; the assertion stops the test if they are
  // not taken.
  ASSERT_TRUE(hostSeams().AddMachineAddress("93.184.216.34"));
  ASSERT_TRUE(hostSeams().AddMachineAddress("2a01:4f8:c0c:1234::5"));
  // The same IPv4 address in other notations: 1572395042 is 93·2^24 + 184·2^16 + 216·2^8 + 34,
  // 0x5db8d822 and the octal 0135.0270.0330.042 spell the same four bytes, and 55330 = 216·256 +
  // 34. The IPv6 forms are the expanded address and the IPv4 one mapped or prefixed.
  QStringList local = {"http://93.184.216.34/",
                       "https://93.184.216.34.:8443/x",
                       "http://user@93.184.216.34/",
                       "http://1572395042/",
                       "http://0x5db8d822/",
                       "http://0135.0270.0330.042/",
                       "http://93.184.55330/",
                       "http://93.12113954/",
                       "http://%39%33.184.216.34/",
                       "http://[2a01:4f8:c0c:1234::5]:8080/",
                       "http://[2A01:04F8:0C0C:1234:0:0:0:5]/",
                       "http://[::ffff:93.184.216.34]/",
                       "http://[::ffff:5db8:d822]/",
                       "http://[::93.184.216.34]/",
                       "http://[64:ff9b::5db8:d822]/"};
  // And every address of the real interfaces.
  for (QHostAddress address : QNetworkInterface::allAddresses()) {
    // Clearing the scope makes a link-local IPv6 address print without its zone suffix, in the
    // form a link would carry.
    address.setScopeId(QString());
    local.append(address.protocol() == QAbstractSocket::IPv6Protocol ? "http://[" + address.toString() + "]/"
                                                                      : "http://" + address.toString() + "/");
  }
  for (const QString& link : local) {
    WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
    const QString update = tempFile("own-address.dll");
    WriteDictionary(update, {{"Good", "https://good.example", "astro"},
                             {"Own", link, "astro"},
                             {"After", "https://after.example", "astro"}});
    EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::WrongFile) << link.toStdString();
    EXPECT_EQ(linksAfter(), (QStringList{"https://a.example", "https://good.example"})) << link.toStdString();
  }
  // Their neighbours are the web's.
  WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
  const QString update = tempFile("neighbours.dll");
  const QStringList web = {"http://93.184.216.35/", "http://[2a01:4f8:c0c:1234::6]/", "http://1572395043/"};
  QList<DictionaryRow> rows;
  for (const QString& link : web) rows.append({"Web", link, "astro"});
  WriteDictionary(update, rows);
  EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::Updated);
  EXPECT_EQ(linksAfter(), QStringList{"https://a.example"} + web);
}

// A hosts file in a FIFO's place, or past the size the merge reads, never holds the merge up.
TEST_F(UntrustedUpdate, AHostsFileThatIsAPipeOrHugeDoesNotHoldTheMergeUp) {
  const QString fifo = tempFile("hosts-fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = tempFile("hosts-huge");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines are written until the file reaches kMaxHostsFileBytes; the loopback line for
    // beyond.example lies past that size, so the merge never reads it and the link is accepted.
    const QByteArray line = "0.0.0.0 " + QByteArray(200, 'x') + ".example\n";
    while (f.size() < kMaxHostsFileBytes) f.write(line);
    f.write("127.0.0.1 beyond.example\n");
  }
  const QString update = tempFile("hosts.dll");
  WriteDictionary(update, {{"Web", "https://beyond.example/", "astro"}});
  // Pipe, oversized file, missing file and folder: each must let the merge finish as Updated
  // within five seconds.
  for (const QString& hosts : {fifo, huge, tempFile("missing-hosts"), dir.path()}) {
    // Reset each round so that every merge adds the same row to the same starting dictionary.
    WriteDictionary(programDictionary(), {{"A", "https://a.example", "numerology"}});
    SetMachineNameSources({hosts, tempFile("no-resolv.conf"), QStringLiteral("box")});
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(MergeUpdateFile(update).outcome, MergeOutcome::Updated) << hosts.toStdString();
    EXPECT_LT(timer.elapsed(), 5000);
  }
}

// Files of the earlier releases (SQLCipher 3 format) are still read, and a dictionary of that
// format is rewritten in the current one when a merge writes it.
TEST_F(UntrustedUpdate, EarlierFormatIsReadAndTheDictionaryRewrittenInTheCurrentOne) {
  const QString update = tempFile("old-update.dll");
  // Written with the earlier format's settings; the check below confirms the current settings
  // alone cannot read it, so the later Updated shows the merge also reads the earlier format.
  WriteCrafted(update, {kTable, "INSERT INTO numerology VALUES ('Old', 'https://old.example', 'astro')"},
               kLegacyCipherSettings);
  ASSERT_FALSE(OpensInCurrentFormat(update));
  // The program dictionary is also in the earlier format, so the merge must read it and write it
  // back in the current one.
  WriteCrafted(programDictionary(), {kTable, "INSERT INTO numerology VALUES ('A', 'https://a.example', 'numerology')"},
               kLegacyCipherSettings);
  ASSERT_TRUE(ReadDictionary());
  const MergeResult result = MergeUpdateFile(update);
  EXPECT_EQ(result.outcome, MergeOutcome::Updated) << result.error.toStdString();
  // After the merge the dictionary opens with the current settings alone.
  EXPECT_TRUE(OpensInCurrentFormat(programDictionary()));
  EXPECT_EQ(linksAfter(), (QStringList{"https://a.example", "https://old.example"}));
  // Nothing of the rewrite is left beside the dictionary but the merge's lock file.
  EXPECT_EQ(QDir(programDir).entryList(QDir::Files | QDir::System | QDir::Hidden),
            (QStringList{"numerology.dll", "numerology.dll.lock"}));
}

TEST_F(UntrustedUpdate, FilesTheProgramWritesAreInTheCurrentFormat) {
  // Both the dictionary the fixture writes and the one placed in the built program folder must
  // open with the current settings alone.
  EXPECT_TRUE(OpensInCurrentFormat(programDictionary()));
  const QString shipped = QDir(qztest::BuiltProgramFolder()).filePath("numerology.dll");
  EXPECT_TRUE(OpensInCurrentFormat(shipped));
}
}  // namespace
