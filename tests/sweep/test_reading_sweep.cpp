// The reading's input, result, display and save windows under bad input.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/test_support.h"
#include "reading/core/comprehensive.h"
#include "reading/core/reading_file.h"
#include "reading/core/reading_numbers.h"
#include "reading/frm_numerology_pro_disp.h"
#include "reading/frm_numerology_pro_main.h"
#include "reading/frm_numerology_pro_result.h"
#include "reading/frm_numerology_pro_save.h"
#include "services/text_rules.h"
#include "shell/shell_windows.h"
#include "sweep/sweep_support.h"
#include "ui/rich_text_box.h"

using qztest::seams;

namespace {
// Each helper returns the single instance of a reading window; box and list fetch a named control
// from the input window, so every case drives the same objects that restart resets.
frmNumerologyProMain& input() { return frmNumerologyProMain::instance(); }
frmNumerologyProResult& result() { return frmNumerologyProResult::instance(); }
frmNumerologyProsave& comprehensive() { return frmNumerologyProsave::instance(); }
QLineEdit* box(const char* name) { return input().control<QLineEdit>(name); }
QComboBox* list(const char* name) { return input().control<QComboBox>(name); }

// Fixture for the reading sweeps: each case restarts the input window, fills it, moves on to the
// result window and counts the modal windows that its clicks open.
class ReadingSweep : public sweep::WindowSweep {
 protected:
  void SetUp() override {
    WindowSweep::SetUp();
    // Today is pinned before the first restart, so results that count from today do not depend on
    // the day the tests run.
    qztest::SetToday(QDate(2024, 3, 15));
    restart();
  }
  // Restarts the input window and sets the modal hook again. The hook counts every modal show and,
  // when the shown window is a ReadingReportWindow, keeps the text of its rich text box for
  // readEverything to check.
  void restart() {
    Restart(input());
    seams().onModal = [this](ui::Form& form) {
      ++modalShows;
      if (auto* report = dynamic_cast<ReadingReportWindow*>(&form)) lastText = report->RTB()->Text();
    };
  }
  // Fails when the value cannot be chosen, and also when the list shows some other text
  // afterwards, so a list without that value cannot quietly keep its earlier selection.
  void pick(const char* name, const QString& text) {
    ASSERT_TRUE(sweep::Choose(list(name), text));
    ASSERT_EQ(list(name)->currentText(), text) << name;
  }
  // Next, then every number and the comprehensive reading: each must show its text.
  void readEverything(const std::string& what) {
    // Both counters are reset before each click, so each button is judged on its own: exactly one
    // modal show, with text that is not empty.
    for (const reading::ReadingNumber& n : reading::ReadingNumbers()) {
      modalShows = 0;
      lastText.clear();
      EXPECT_TRUE(sweep::Click(result().control<QPushButton>(n.button)));
      EXPECT_EQ(modalShows, 1) << what << " " << n.button.toStdString();
      EXPECT_FALSE(lastText.isEmpty()) << what << " " << n.button.toStdString();
    }
    // The comprehensive reading is allowed more than one modal show, and its text is read from the
    // comprehensive window's own box rather than from lastText.
    modalShows = 0;
    EXPECT_TRUE(sweep::Click(result().control<QPushButton>("cmdComprehensiveReading")));
    EXPECT_GE(modalShows, 1) << what;
    EXPECT_TRUE(comprehensive().RTB()->Text().contains("Date of Birth:")) << what;
  }
  // Number of modal shows since the last reset, and the text of the last report window shown.
  int modalShows = 0;
  QString lastText;
};
}  // namespace

// Each name case goes into one of the three name boxes. The first and last names are filled with
// ANN and LEE beforehand, so only the box under test holds the odd text.
TEST_F(ReadingSweep, NamesOfEveryLengthScriptAndControlCharacter) {
  for (const sweep::NameInBox& n : sweep::NamesInBoxes({"txtFirstName", "txtMiddleName", "txtLastName"})) {
    const std::string& what = n.what;
    restart();
    EXPECT_TRUE(sweep::Enter(box("txtFirstName"), "ANN"));
    EXPECT_TRUE(sweep::Enter(box("txtLastName"), "LEE"));
    EXPECT_TRUE(sweep::Enter(box(n.box), n.name.text));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sweep::Click(input().control<QPushButton>("cmdNext")));
    // The box is checked after Next has run. If it trims to nothing and it is the first or last
    // name, Next must give exactly one message and stay on the input window; a blank middle name
    // is accepted.
    const bool blank = TrimBlanks(box(n.box)->text()).isEmpty();
    if (blank && QByteArray(n.box) != "txtMiddleName") {
      ASSERT_EQ(seams().messages.size(), 1u) << what;
      EXPECT_FALSE(seams().messages[0].prompt.isEmpty()) << what;
      EXPECT_TRUE(input().IsVisible()) << what;
      continue;
    }
    EXPECT_TRUE(seams().messages.empty()) << what << ": " << seams().lastPrompt().toStdString();
    ASSERT_TRUE(result().IsVisible()) << what;
    readEverything(what);
    // The clock runs from the Next click through every reading, and the case must finish within
    // 20000 ms.
    EXPECT_LT(clock.elapsed(), 20000) << what;
  }
}

// Every case from the sweep's date list between 1900 and 2050 is entered through the three lists.
TEST_F(ReadingSweep, DatesAtTheEdgesOfTheLists) {
  for (const sweep::DateCase& c : sweep::DateCases(1900, 2050)) {
    restart();
    EXPECT_TRUE(sweep::Enter(box("txtFirstName"), "ANN"));
    EXPECT_TRUE(sweep::Enter(box("txtLastName"), "LEE"));
    pick("cboDate", QString::number(c.day));
    pick("cboMonth", sweep::MonthName(c.month));
    pick("cboYear", QString::number(c.year));
    EXPECT_TRUE(sweep::Click(input().control<QPushButton>("cmdNext")));
    // A case that the sweep marks as not valid must give one message with this opening and must
    // not reach the result window.
    if (!c.valid) {
      ASSERT_EQ(seams().messages.size(), 1u) << c.what;
      EXPECT_TRUE(seams().messages[0].prompt.startsWith("Please Enter Correct Date Or Month")) << c.what;
      // The result window may still be loaded from an earlier case, so the check fails only when
      // it is both loaded and visible.
      EXPECT_FALSE(result().IsLoaded() && result().IsVisible()) << c.what;
      continue;
    }
    EXPECT_TRUE(seams().messages.empty()) << c.what << ": " << seams().lastPrompt().toStdString();
    ASSERT_TRUE(result().IsVisible()) << c.what;
    readEverything(c.what);
  }
}

TEST_F(ReadingSweep, TodayAtTheEdgesOfTheCalendar) {
  // The personal cycles count from today: a birth later than today, and today on the edges.
  const QDate todays[] = {QDate(2024, 2, 29), QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(1900, 1, 1),
                          QDate(2050, 12, 31)};
  // The same birth date, 29 February 2000, is read against each pinned today, including 1 January
  // 1900, which comes before the birth.
  for (const QDate& today : todays) {
    qztest::SetToday(today);
    restart();
    EXPECT_TRUE(sweep::Enter(box("txtFirstName"), "ANN"));
    EXPECT_TRUE(sweep::Enter(box("txtLastName"), "LEE"));
    pick("cboDate", "29");
    pick("cboMonth", "February");
    pick("cboYear", "2000");
    EXPECT_TRUE(sweep::Click(input().control<QPushButton>("cmdNext")));
    ASSERT_TRUE(result().IsVisible()) << today.toString().toStdString();
    readEverything(today.toString(Qt::ISODate).toStdString());
  }
}

TEST_F(ReadingSweep, OpenOfBadFiles) {
  const reading::Person good{"JOHN", "PAUL", "SMITH", "October", "29", "1999"};
  // The good person is turned into file bytes, and BadFiles builds its cases from them with the
  // num extension.
  for (const sweep::BadFile& f : sweep::BadFiles("num", reading::ReadingFile::ToBytes(good))) {
    restart();
    EXPECT_TRUE(sweep::Enter(box("txtFirstName"), "ANN"));
    EXPECT_TRUE(sweep::Enter(box("txtLastName"), "LEE"));
    // The input window already holds ANN. A sound file must replace it with JOHN, and a rejected
    // one must leave it as it was.
    SCOPED_TRACE(std::string("ReadingSweep, input window: ") + f.what);
    const QByteArray before = sweep::OpenQuickly(input().control<QPushButton>("cmdOpen"), f);
    if (f.sound) {
      EXPECT_TRUE(seams().messages.empty()) << f.what << ": " << seams().lastPrompt().toStdString();
      EXPECT_TRUE(result().IsVisible()) << f.what;
      EXPECT_EQ(box("txtFirstName")->text(), "JOHN") << f.what;
    } else {
      ASSERT_EQ(seams().messages.size(), 1u) << f.what;
      EXPECT_EQ(seams().messages[0].prompt, frmNumerologyProMain::kCheckFileMessage) << f.what;
      EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::Critical) << f.what;
      EXPECT_EQ(box("txtFirstName")->text(), "ANN") << f.what;
      EXPECT_TRUE(input().IsVisible()) << f.what;
      EXPECT_FALSE(result().IsLoaded() && result().IsVisible()) << f.what;
    }
    // When OpenQuickly returns the file's earlier bytes, opening it must have left the file's
    // content unchanged.
    if (!before.isEmpty()) {
      EXPECT_EQ(qztest::ReadAll(f.path), before) << f.what;
    }
  }
}

TEST_F(ReadingSweep, SavesThatFailSaySoAndKeepTheOldFile) {
  EXPECT_TRUE(sweep::Enter(box("txtFirstName"), "ANN"));
  EXPECT_TRUE(sweep::Enter(box("txtLastName"), "LEE"));
  EXPECT_TRUE(sweep::Click(input().control<QPushButton>("cmdNext")));
  ASSERT_TRUE(result().IsVisible());
  // Each failing save is tried from two windows: the display window, opened with the life path
  // button, and the comprehensive window.
  for (const char* window : {"display", "comprehensive"}) {
    for (const sweep::FailingSave& s : sweep::FailingSaves("num")) {
      const std::string what = std::string(window) + ": " + s.what;
      // Messages are cleared for each case, so the predicate only sees prompts from this save.
      seams().messages.clear();
      ReadingReportWindow* report;
      if (QByteArray(window) == "display") {
        EXPECT_TRUE(sweep::Click(result().control<QPushButton>("cmdLifePath")));
        report = &frmNumerologyProDisp::instance();
      } else {
        EXPECT_TRUE(sweep::Click(result().control<QPushButton>("cmdComprehensiveReading")));
        report = &comprehensive();
      }
      SCOPED_TRACE("ReadingSweep, " + what);
      sweep::SaveMustFail(
          report->control<QPushButton>("cmdSave"), s,
          [](const QString& prompt) { return prompt.startsWith("The reading could not be saved."); }, what);
    }
  }
}

TEST_F(ReadingSweep, SavedNamesComeBackAsTheyWereSaved) {
  // What a reading file cannot hold is asked about first; the rest comes back on Open.
  for (const sweep::NameCase& c : sweep::NameCases()) {
    // A name that trims to nothing is skipped, because Next would reject it and no reading would
    // be saved.
    if (TrimBlanks(c.text).isEmpty()) continue;
    restart();
    EXPECT_TRUE(sweep::Enter(box("txtFirstName"), c.text));
    const QString entered = box("txtFirstName")->text();  // a pasted text's first line, without controls
    EXPECT_TRUE(sweep::Enter(box("txtLastName"), "LEE"));
    EXPECT_TRUE(sweep::Click(input().control<QPushButton>("cmdNext")));
    ASSERT_TRUE(result().IsVisible()) << c.what;
    EXPECT_TRUE(sweep::Click(result().control<QPushButton>("cmdLifePath")));
    const QString path = qztest::TempPath(QStringLiteral("roundtrip.num"));
    // The file is removed first, so the existence check below proves this save wrote it.
    QFile::remove(path);
    seams().messages.clear();
    // The queued Yes answers the question about characters the file cannot hold; the queued path
    // answers the save dialog.
    seams().answers.push_back(ui::MsgAnswer::Yes);
    seams().fileAnswers.push_back(path);
    EXPECT_TRUE(sweep::Click(frmNumerologyProDisp::instance().control<QPushButton>("cmdSave")));
    ASSERT_TRUE(QFile::exists(path)) << c.what << ": " << seams().lastPrompt().toStdString();
    // The lost characters are worked out from the box as it was saved, before restart resets it.
    const LostCharacters lost = reading::ReadingFile::UnsavableCharacters({box("txtFirstName")->text(), "", "", "", "", ""});
    restart();
    seams().fileAnswers.push_back(path);
    EXPECT_TRUE(sweep::Click(input().control<QPushButton>("cmdOpen")));
    EXPECT_TRUE(seams().messages.empty()) << c.what << ": " << seams().lastPrompt().toStdString();
    EXPECT_EQ(box("txtLastName")->text(), "LEE") << c.what;
    EXPECT_EQ(list("cboMonth")->currentText(), "August") << c.what;
    // The first name must come back as entered only when none of its characters were lost;
    // otherwise only the other fields are checked.
    if (lost.isEmpty()) {
      EXPECT_EQ(box("txtFirstName")->text(), entered) << c.what;
    }
  }
}
