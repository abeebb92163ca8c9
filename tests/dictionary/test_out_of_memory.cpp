// The dictionary frame when memory runs out: a search, a list fill or a display that cannot get
// the memory it needs stops with a message, the list shows what it showed, and the frame goes on
// answering.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dictionary/core/dictionary_merge.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/frm_mdi.h"
#include "dictionary/frm_numerology_dictionary_main.h"
#include "services/platform.h"

using namespace dictionary;
using namespace dicttest;

namespace {
const QString kAfterward = QStringLiteral("\rPlease close other programs or windows, then try again.");
const QString kNoMemoryToSearch = QStringLiteral("There is not enough memory to finish the search.") + kAfterward;
const QString kNoMemoryToList = QStringLiteral("There is not enough memory to list the keywords.") + kAfterward;
const QString kNoMemoryToShow = QStringLiteral("There is not enough memory to show the entry.") + kAfterward;

// The address space a child may take beyond what it holds with the frame shown. Measured: the old
// frame's search of 200,000 rows ended the program with up to 24 MiB of room; a list of that many
// keys needs about 5 MiB, a search that finds a few keys far less than the room.
constexpr rlim_t kRoom = 2 << 20;

// A re-run of this test binary for one case: the case's name and the program folder to use.
constexpr char kChildCase[] = "QZ_TEST_NO_MEMORY_CASE";
constexpr char kChildFolder[] = "QZ_TEST_NO_MEMORY_FOLDER";

// The address space the process takes now, in bytes; 0 when it cannot be read.
rlim_t AddressSpace() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:")) return rlim_t(line.mid(7).replace("kB", "").trimmed().toLongLong()) << 10;
  return 0;
}

class DictionaryOutOfMemory : public DictionaryTest {
 protected:
  MDI& frame() { return MDI::instance(); }
  QLineEdit* box() { return frame().control<QLineEdit>("txtKey"); }
  QStringList prompts() const {
    QStringList p;
    for (const auto& m : qztest::seams().messages) p.append(m.prompt);
    return p;
  }
  // Selects what the box holds from its end and types the text over it, so that the box is never
  // empty between the two (an emptied box lists every keyword).
  void typeOver(const QString& text) {
    QTest::keyClick(box(), Qt::Key_End);
    QTest::keyClick(box(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(box(), text);
  }
  // In the child: the frame opened on the grown dictionary, then, with no more address space than
  // it holds (and a little), the case's steps and a small search. The report tells what the frame
  // listed and said.
  std::string childRun(const QString& name);
};

std::string DictionaryOutOfMemory::childRun(const QString& name) {
  platform::seams().programFolder = qEnvironmentVariable(kChildFolder);
  frmNumerologyDictionaryMain::instance().Show();
  if (!QTest::qWaitForWindowExposed(frame().window())) return "the frame was not shown";
  // Painted once whole: the painter's helper threads are started while there is room for them.
  frame().window()->repaint();
  QCoreApplication::processEvents();
  const qsizetype listedAtLoad = frame().ListedKeys().size();
  const rlimit limit{AddressSpace() + kRoom, RLIM_INFINITY};
  if (limit.rlim_cur == kRoom || ::setrlimit(RLIMIT_AS, &limit) != 0) return "no limit";

  auto click = [&](const char* control) { return qztest::Click(frame().control<QWidget>(control)); };
  if (name == QLatin1String("Return")) {
    // Every row begins with the term.
    QTest::keyClicks(box(), "term");
    QTest::keyClick(box(), Qt::Key_Return);
  } else if (name == QLatin1String("Search")) {
    if (!click("optWildCard")) return "no wildcard mode";
    QTest::keyClicks(box(), "*ERM*");
    if (!click("cmdSearch") || !click("optExact")) return "no click";
  } else if (name == QLatin1String("Display")) {
    // The box emptied by keys lists every keyword again, and so does Display on an empty box.
    QTest::keyClicks(box(), "term");
    for (int i = 0; i < 4; ++i) QTest::keyClick(box(), Qt::Key_Backspace);
    if (!click("cmdDisplay")) return "no click";
  }
  QStringList said = prompts();
  const qsizetype listedAfter = frame().ListedKeys().size();
  // A second, small search.
  qztest::seams().messages.clear();
  typeOver(QStringLiteral("Term 12345"));
  QTest::keyClick(box(), Qt::Key_Return);
  const QStringList small = frame().ListedKeys();
  return QStringLiteral("said: %1 | listed %2, then %3 | small search: %4 keys from %5 to %6, said: %7")
      .arg(said.join(QLatin1String(" + ")).replace('\r', ' '))
      .arg(listedAtLoad)
      .arg(listedAfter)
      .arg(small.size())
      .arg(small.value(0), small.value(small.size() - 1), prompts().join(QLatin1String(" + ")))
      .toStdString();
}

// A dictionary grown by a valid update to 200,000 rows, and a process that may take little more
// address space than the frame holds once it shows the rows: each search, display or list fill that
// needs more stops with its message; the frame keeps its list and answers a small search next.
TEST_F(DictionaryOutOfMemory, ASearchWithoutMemoryStopsWithAMessageAndTheFrameGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process when memory runs out instead of throwing, "
                  "so the program's own handling of it is not what would run";
#endif
  if (qEnvironmentVariableIsSet(kChildCase)) {
    std::printf("REPORT %s\n", childRun(qEnvironmentVariable(kChildCase)).c_str());
    return;
  }
  WriteDictionary(programDictionary(), SampleRows());
  const QString update = tempFile("grown.dll");
  WriteCrafted(update, {"CREATE TABLE numerology (Key TEXT, Link TEXT, Names TEXT)",
                        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 199993) "
                        "INSERT INTO numerology SELECT 'Term ' || x, 'https://terms.example/' || x, 'astro' FROM c"});
  SetReadLimits({.maxMilliseconds = 0});
  const MergeResult grown = MergeUpdateFile(update);
  ASSERT_EQ(grown.outcome, MergeOutcome::Updated) << grown.error.toStdString();
  ASSERT_EQ(ReadDictionary()->rows.size(), 200000);

  const QString small = QStringLiteral("small search: 11 keys from Term 12345 to Term 123459, said: ");
  const struct {
    const char* name;
    QString report;
  } cases[] = {
      {"Return", "said: " + kNoMemoryToSearch + " | listed 200000, then 200000 | " + small},
      {"Search", "said: " + kNoMemoryToSearch + " | listed 200000, then 200000 | " + small},
      {"Display", "said: " + kNoMemoryToList + " + " + kNoMemoryToShow + " | listed 200000, then 200000 | " + small},
  };
  const QString self = QCoreApplication::applicationFilePath();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildCase, c.name);
    environment.insert(kChildFolder, programDir);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(self, {filter});
    const bool ended = child.waitForFinished(60000);
    if (!ended) child.kill(), child.waitForFinished();
    const QByteArray output = child.readAll();
    QByteArray report;
    for (const QByteArray& line : output.split('\n'))
      if (line.startsWith("REPORT ")) report = line.mid(7);
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << "the child did not end normally:\n" << output.toStdString();
    QString expected = c.report;
    EXPECT_EQ(QString::fromUtf8(report), expected.replace('\r', ' '));
  }
}

// The engine that cannot get the memory to read the dictionary (its own heap limit reached) makes
// the search say that memory ran out, not that the dictionary is missing; the next search reads it.
TEST_F(DictionaryOutOfMemory, AnEngineWithoutMemoryIsToldAsSuch) {
  WriteDictionary(programDictionary(), SampleRows());
  frmNumerologyDictionaryMain::instance().Show();
  const QStringList listed = frame().ListedKeys();
  ASSERT_EQ(listed.size(), SampleRows().size());
  // A new file: the next search reads it.
  WriteDictionary(programDictionary(),
                  SampleRows() + QList<DictionaryRow>{{"Lifeline", "https://example.org/lifeline", "astro"}});
  ASSERT_TRUE(qztest::Enter(box(), "life"));
  const sqlite3_int64 heapLimit = sqlite3_hard_heap_limit64(-1);
  sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1);
  QTest::keyClick(box(), Qt::Key_Return);
  sqlite3_hard_heap_limit64(heapLimit);
  EXPECT_EQ(prompts(), QStringList{kNoMemoryToSearch});
  EXPECT_EQ(qztest::seams().messages.at(0).style, ui::MsgStyle::Information);
  EXPECT_EQ(frame().ListedKeys(), listed);
  qztest::seams().messages.clear();
  QTest::keyClick(box(), Qt::Key_Return);
  EXPECT_EQ(frame().ListedKeys(), (QStringList{"Life Path", "lifetime", "Lifeline"}));
  EXPECT_TRUE(qztest::seams().messages.empty()) << prompts().join(" | ").toStdString();
}
}  // namespace
