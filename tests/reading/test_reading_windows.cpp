/*
 * Drives the reading tool's windows end to end through real key presses and clicks. The input
 * window frmNumerologyProMain checks its fields on Next, then hides itself and shows the reading
 * window frmNumerologyProResult. Each number button there shows one section in the display window
 * frmNumerologyProDisp, and Comprehensive Reading fills frmNumerologyProsave. Message boxes, file
 * dialogs, printing and opened links pass through the test seams: onModal records each modal
 * window into shown, messages and fileRequests record what was asked, and queued answers and
 * fileAnswers supply the replies. Every test starts from a shown input window with today fixed,
 * and TearDown unloads the reading windows again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "common/planted_links.h"
#include "common/test_support.h"
#include "reading/core/core_numbers.h"
#include "reading/core/reading_file.h"
#include "reading/core/reading_numbers.h"
#include "reading/expected_readings.h"
#include "reading/frm_numerology_pro_disp.h"
#include "reading/frm_numerology_pro_main.h"
#include "reading/frm_numerology_pro_result.h"
#include "reading/frm_numerology_pro_save.h"
#include "reading/reading_tool.h"
#include "services/rtb_link_hook.h"
#include "shell/shell_windows.h"
#include "ui/rich_text_box.h"
#include "ui/seams.h"

using qztest::seams;

namespace {
// The six input fields as typed or chosen, in the order Enter applies them; an empty date field
// leaves its list with no item.
struct Fields {
  QString first, middle, last, month, day, year;
};

// What a modal show of one of the reading's report windows left on screen.
struct Shown {
  QString window;
  QString title;
  // Text of the window's rich text box; empty for a modal form that is not a ReadingReportWindow.
  QString text;
};

class ReadingWindows : public qztest::SeamTest {
 protected:
  // Today is fixed before the input window is shown, and messages are cleared after Show so each
  // test sees only its own. Every modal form is then recorded with its class name, window title
  // and report text.
  void SetUp() override {
    SeamTest::SetUp();
    qztest::SetToday(QDate(2024, 3, 15));
    input().Show();
    seams().messages.clear();
    seams().onModal = [this](ui::Form& form) {
      auto* report = dynamic_cast<ReadingReportWindow*>(&form);
      shown.push_back({form.className(), form.window()->windowTitle(), report ? report->RTB()->Text() : QString()});
    };
  }

  // Unloads the display, comprehensive, reading and input windows in that order, then hides the
  // launcher and nag screen only if they are loaded.
  void TearDown() override {
    frmNumerologyProDisp::instance().Unload();
    frmNumerologyProsave::instance().Unload();
    frmNumerologyProResult::instance().Unload();
    frmNumerologyProMain::instance().Unload();
    if (frmMain::instance().IsLoaded()) frmMain::instance().Hide();
    if (frmNagScreen2::instance().IsLoaded()) frmNagScreen2::instance().Hide();
  }

  static frmNumerologyProMain& input() { return frmNumerologyProMain::instance(); }
  // Flattens a Person into a list so two persons compare field by field in one EXPECT_EQ, with
  // every field shown on failure.
  static QStringList saved(const reading::Person& p) {
    return {p.firstName, p.middleName, p.lastName, p.monthName, p.day, p.year};
  }
  static frmNumerologyProResult& result() { return frmNumerologyProResult::instance(); }
  // Looks up a control of the input window by object name; the result is null when no such control
  // exists.
  static QLineEdit* box(const char* name) { return input().control<QLineEdit>(name); }
  static QComboBox* list(const char* name) { return input().control<QComboBox>(name); }

  // Types the names and chooses the date from its lists. An empty date field is no item of its
  // list, a state no key reaches: that list is left without an item directly.
  static void Enter(const Fields& f) {
    EXPECT_TRUE(qztest::Enter(box("txtFirstName"), f.first));
    EXPECT_TRUE(qztest::Enter(box("txtMiddleName"), f.middle));
    EXPECT_TRUE(qztest::Enter(box("txtLastName"), f.last));
    const std::pair<const char*, QString> dates[] = {{"cboMonth", f.month}, {"cboDate", f.day}, {"cboYear", f.year}};
    for (const auto& [name, text] : dates) {
      if (text.isEmpty()) {
        list(name)->setCurrentIndex(-1);
      } else {
        EXPECT_TRUE(qztest::Choose(list(name), text)) << name;
      }
    }
  }
  // Tabs on until the control has the focus.
  static void TabTo(const char* name) {
    // Stops after at most 20 Tab presses, or as soon as nothing has the focus, so a control
    // outside the tab chain ends in a failed assert rather than an endless loop.
    for (int i = 0; i < 20 && QApplication::focusWidget() && QApplication::focusWidget()->objectName() != name; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr) << name;
    ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
  }

  // ASSERT_NE only returns from this helper, so after a missing button the calling test goes on
  // with its next step.
  static void Click(ui::Form& form, const char* name) {
    QPushButton* button = form.control<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Next for JOHN SMITH, 6 August 1979 (or the given fields).
  void NextFor(const Fields& f = {"JOHN", "", "SMITH", "August", "6", "1979"}) {
    Enter(f);
    Click(input(), "cmdNext");
    // When a check stops Next, the last prompt shown is printed with the failure, so the blocking
    // message is visible.
    ASSERT_TRUE(result().IsVisible()) << seams().lastPrompt().toStdString();
  }

  static QString SavedText() { return frmNumerologyProsave::instance().RTB()->Text(); }

  // The reading's windows closed, then a fresh input window, as after a new start.
  static void FreshInput() {
    frmNumerologyProDisp::instance().Unload();
    frmNumerologyProsave::instance().Unload();
    result().Unload();
    input().Unload();
    input().Show();
  }

  // A fresh input window's Open of a saved reading, the messages of earlier steps forgotten.
  static void OpenInFreshInput(const QString& path) {
    FreshInput();
    seams().messages.clear();
    // The queued path is what the Open file dialog answers, so no real dialog appears.
    seams().fileAnswers.push_back(path);
    Click(input(), "cmdOpen");
  }

  // Modal windows in the order they were shown; tests clear it before counting new ones.
  std::vector<Shown> shown;
};

// The reading window's number buttons, their captions and the display window's title of each.
struct NumberButton {
  const char* button;
  const char* caption;
  const char* title;
};
// Listed in the order EachNumberShowsOneSection... clicks them, and that test pairs shown[i] with
// entry i, so reordering must keep the titles matched.
const NumberButton kNumberButtons[] = {
    {"cmdLifePath", "LifePath Number", "LifePath Number"},
    {"cmdDestiny", "Destiny or Expressions Number", "Destiny / Expression Number"},
    {"cmdSoulUrge", "Soul Urge or Heart's Desire Number", "Soul Urge Number"},
    {"cmdInnerDreams", "Inner Dreams or Personality Number", "Inner Dream Number"},
    {"cmdBirthDay", "Birthday Number", "BirthDay Number"},
    {"cmdBalanceNumber", "Balance Number", "Balance Number"},
    {"cmdChallenge", "Challenge Number", "Challenge Number"},
    {"cmdEssence", "Essence", "Essence"},
    {"cmdHiddenPassionNumber", "Hidden Passion Number", "Hidden Passion Number"},
    {"cmdKarmicLessonsNumber", "Karmic Lessons Number", "Karmic Lesson Number"},
    {"cmdKarmicDebtNumbers", "Karmic Debt Numbers", "Karmic Debt Numbers"},
    {"cmdHPBridgeNumber", "H/P Bridge Number", "H/P Bridge Number"},
    {"cmdLEBidgeNumber", "L/E Bridge Number", "L/E Bridge Number"},
    {"cmdLifePathPeriods", "Life Path Periods", "LifePath Periods"},
    {"cmdPinnaclePhases", "Pinnacle Phases", "Pinnacle Phases"},
    {"cmdPersonal", "Personal Year", "Personal Year"},
    {"cmdPersonalMonth", "Personal Month", "Personal Month"},
    {"cmdPersonalDay", "Personal Day", "Personal Day"},
    {"cmdMaturityNumber", "Realization or Maturity Number", "Maturity Number"},
    {"cmdRationalThoughtNumber", "Rational Thought Number", "Rational Thought Number"},
    {"cmdSubconsciousSelfNumber", "Subconscious Self Number", "Subconscious Self Number"},
    {"cmdPersonalAspects", "Planes of Expression or Personal Aspects", "Personal Aspects"},
};
}  // namespace

// The year list runs from 1900 to 2050, which is 151 items, and the date starts at 6 August 1979,
// the same default the exit test expects after a reload.
TEST_F(ReadingWindows, InputWindowStartsWithItsListsAndTheDefaultDate) {
  EXPECT_EQ(input().window()->windowTitle(), "QZ Vidovuzovo Zed Software");
  EXPECT_EQ(list("cboDate")->count(), 31);
  EXPECT_EQ(list("cboMonth")->count(), 12);
  EXPECT_EQ(list("cboYear")->count(), 151);
  EXPECT_EQ(list("cboYear")->itemText(0), "1900");
  EXPECT_EQ(list("cboYear")->itemText(150), "2050");
  EXPECT_EQ(list("cboMonth")->currentText(), "August");
  EXPECT_EQ(list("cboDate")->currentText(), "6");
  EXPECT_EQ(list("cboYear")->currentText(), "1979");
  EXPECT_FALSE(list("cboMonth")->isEditable());
  for (const char* name : {"txtFirstName", "txtMiddleName", "txtLastName"}) EXPECT_TRUE(box(name)->text().isEmpty());
  // The comprehensive window is loaded hidden, with its links hooked.
  EXPECT_TRUE(frmNumerologyProsave::instance().IsLoaded());
  EXPECT_FALSE(frmNumerologyProsave::instance().IsVisible());
  // The comprehensive window is hooked for links even though it is hidden, before any reading is
  // made.
  EXPECT_TRUE(IsRTBHooked(frmNumerologyProsave::instance().window()));
  // The File menu holds Next and Exit; Make Money stays hidden.
  auto* mnuNext = input().window()->findChild<QAction*>("mnuNext");
  ASSERT_NE(mnuNext, nullptr);
  EXPECT_EQ(mnuNext->text(), "&Next");
  auto* mnuMakeMoney = input().window()->findChild<QAction*>("mnuMakeMoney");
  ASSERT_NE(mnuMakeMoney, nullptr);
  EXPECT_FALSE(mnuMakeMoney->isVisible());
}

// Each case has a single fault. A failing case expects exactly one Information message, the focus
// on the field at fault, and the saved person unchanged. An invalid date leaves the focus on Open,
// where TabTo put it. Leap years follow the Gregorian rule: 1900 is divisible by 100 but not by
// 400, so 29 February fails; 2000 is divisible by 400, so it passes.
TEST_F(ReadingWindows, ChecksShowTheirMessagesAndMoveTheFocus) {
  struct Case {
    Fields fields;
    QString message;  // empty: the check passes
    QString focus;    // the control that has the focus afterwards
  };
  // The February message and the 30-day-month message differ only in the space before the
  // exclamation mark, so the expected text shows which check fired.
  const QString kFeb = "Please Enter Correct Date Or Month!";
  const QString kThirty = "Please Enter Correct Date Or Month !";
  const Case cases[] = {
      {{"", "", "SMITH", "August", "6", "1979"}, "Please Enter Your First Name", "txtFirstName"},
      {{"   ", "", "SMITH", "August", "6", "1979"}, "Please Enter Your First Name", "txtFirstName"},
      {{"JOHN", "", "", "August", "6", "1979"}, "Please Enter Your Last Name", "txtLastName"},
      {{"JOHN", "ANN", "  ", "August", "6", "1979"}, "Please Enter Your Last Name", "txtLastName"},
      {{"JOHN", "", "SMITH", "August", "", "1979"}, "Please Specify Your Birth Date", "cboDate"},
      {{"JOHN", "", "SMITH", "", "6", "1979"}, "Please Specify Your Birth Month", "cboMonth"},
      {{"JOHN", "", "SMITH", "August", "6", ""}, "Please Specify Your Birth Year", "cboYear"},
      // Gregorian leap years: 1900 is not one, 2000 is.
      {{"JOHN", "", "SMITH", "February", "29", "1900"}, kFeb, "cmdOpen"},
      {{"JOHN", "", "SMITH", "February", "29", "2000"}, "", ""},
      {{"JOHN", "", "SMITH", "February", "29", "2001"}, kFeb, "cmdOpen"},
      {{"JOHN", "", "SMITH", "February", "30", "2000"}, kFeb, "cmdOpen"},
      {{"JOHN", "", "SMITH", "April", "31", "1979"}, kThirty, "cmdOpen"},
      {{"JOHN", "", "SMITH", "November", "31", "1979"}, kThirty, "cmdOpen"},
      {{"JOHN", "", "SMITH", "May", "31", "1979"}, "", ""},
      {{"JOHN", "", "SMITH", "December", "31", "2050"}, "", ""},
  };
  for (const Case& c : cases) {
    const std::string what = (c.fields.first + "|" + c.fields.last + "|" + c.fields.month + " " + c.fields.day + " " +
                              c.fields.year).toStdString();
    // Each case starts from an unloaded reading window and a shown input window, because a passing
    // case hides the input window and shows the reading window.
    result().Unload();
    input().Show();
    seams().messages.clear();
    // Captured before Enter, because a failed Next must leave SavedPerson as it was.
    const reading::Person before = input().SavedPerson();
    Enter(c.fields);
    // Tab on to Open, then Next from the File menu (Alt+F, N): the focus stays on Open unless
    // a check moves it.
    TabTo("cmdOpen");
    // Alt+F then N picks Next from the File menu; MenuItem returns false when the menu path cannot
    // be walked.
    EXPECT_TRUE(qztest::MenuItem(input().window(), Qt::Key_F, Qt::Key_N)) << what;
    if (c.message.isEmpty()) {
      EXPECT_TRUE(seams().messages.empty()) << what << ": " << seams().lastPrompt().toStdString();
      EXPECT_TRUE(result().IsVisible()) << what;
      EXPECT_FALSE(input().IsVisible()) << what;
      continue;
    }
    ASSERT_EQ(seams().messages.size(), 1u) << what;
    EXPECT_EQ(seams().messages[0].prompt, c.message) << what;
    EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::Information) << what;
    EXPECT_EQ(seams().messages[0].title, "QZ Orbalinth") << what;
    ASSERT_NE(input().window()->focusWidget(), nullptr) << what;
    EXPECT_EQ(input().window()->focusWidget()->objectName(), c.focus) << what;
    // Either the reading window was never loaded or it stays hidden after the failed check.
    EXPECT_FALSE(result().IsLoaded() && result().IsVisible()) << what;
    // A failed check keeps the fields of the last successful Next.
    EXPECT_EQ(saved(input().SavedPerson()), saved(before)) << what;
  }
}

// The fields are padded with spaces, and the middle name is spaces only.
TEST_F(ReadingWindows, NextKeepsTheTrimmedFieldsAndShowsTheReadingWindow) {
  Enter({"  JOHN ", "   ", " SMITH", "October", "29", "1999"});
  ASSERT_NE(input().window()->findChild<QAction*>("mnuNext"), nullptr);
  ASSERT_TRUE(qztest::MenuItem(input().window(), Qt::Key_F, Qt::Key_N));
  // SavedPerson keeps the trimmed fields, and the middle name of spaces becomes empty.
  EXPECT_EQ(saved(input().SavedPerson()), QStringList({"JOHN", "", "SMITH", "October", "29", "1999"}));
  EXPECT_TRUE(result().IsVisible());
  // Hidden, not unloaded: the launcher later shows the same contents.
  EXPECT_TRUE(input().IsLoaded());
  EXPECT_FALSE(input().IsVisible());
  // The box still shows the untrimmed text; only the saved copy is trimmed.
  EXPECT_EQ(box("txtFirstName")->text(), "  JOHN ");
}

// Letters a to z become capitals whether typed or pasted; the hyphen, digit, space and é keep
// their form.
TEST_F(ReadingWindows, NameBoxesTakeCapitalsWhetherTypedOrPasted) {
  QTest::keyClicks(box("txtFirstName"), "john-o 1");
  EXPECT_EQ(box("txtFirstName")->text(), "JOHN-O 1");

  ASSERT_TRUE(qztest::Paste(box("txtLastName"), "smith é"));
  EXPECT_EQ(box("txtLastName")->text(), "SMITH é");

  // Pasting inside the text keeps the cursor after the pasted part.
  ASSERT_TRUE(qztest::Enter(box("txtMiddleName"), "AB"));
  QTest::keyClick(box("txtMiddleName"), Qt::Key_Home);
  QTest::keyClick(box("txtMiddleName"), Qt::Key_Right);
  QApplication::clipboard()->setText("cd");
  ASSERT_TRUE(qztest::PasteFromContextMenu(box("txtMiddleName")));
  EXPECT_EQ(box("txtMiddleName")->text(), "ACDB");
  // With the cursor after A, the pasted "cd" goes in as CD between A and B, and the cursor ends at
  // 3, just after the pasted part.
  EXPECT_EQ(box("txtMiddleName")->cursorPosition(), 3);

  // So the pasted name counts: SMITH gives Destiny 8 with JOHN.
  ASSERT_TRUE(qztest::Enter(box("txtMiddleName"), ""));
  ASSERT_TRUE(qztest::Enter(box("txtFirstName"), "JOHN"));
  ASSERT_TRUE(qztest::Paste(box("txtLastName"), "smith"));
  EXPECT_EQ(reading::Destiny(input().PersonOnScreen()).number, 8);
}

TEST_F(ReadingWindows, ExitUnloadsAndTheNextShowStartsAfresh) {
  // A non-default date and a name are entered, so the next load can show they were dropped.
  Enter({"JOHN", "", "SMITH", "May", "31", "2001"});
  Click(input(), "cmdExit");
  // Exit unloads the input window rather than hiding it, and brings the launcher back.
  EXPECT_FALSE(input().IsLoaded());
  EXPECT_TRUE(frmMain::instance().IsVisible());

  RegisterReadingTool();
  EXPECT_TRUE(qztest::Click(frmMain::instance().cmdSelectOption(shell::Tool::Reading)));
  EXPECT_TRUE(input().IsVisible());
  // The reload starts with an empty first name and the default month, not with the fields typed
  // before Exit.
  EXPECT_TRUE(box("txtFirstName")->text().isEmpty());
  EXPECT_EQ(list("cboMonth")->currentText(), "August");
}

TEST_F(ReadingWindows, ReadingWindowHasEveryNumberButtonInThreeColumns) {
  // Every number button must be present, visible, enabled and captioned as in kNumberButtons.
  NextFor();
  for (const NumberButton& n : kNumberButtons) {
    auto* button = result().control<QPushButton>(n.button);
    ASSERT_NE(button, nullptr) << n.button;
    EXPECT_EQ(button->text(), n.caption);
    EXPECT_TRUE(button->isVisible()) << n.button;
    EXPECT_TRUE(button->isEnabled()) << n.button;
  }
  auto* comprehensive = result().control<QPushButton>("cmdComprehensiveReading");
  ASSERT_NE(comprehensive, nullptr);
  EXPECT_EQ(comprehensive->text(), "Comprehensive Reading");

  // The buttons sit in a grid inside fraButtons. cell gives each button's row, column and row span
  // from that grid.
  auto* grid = qobject_cast<QGridLayout*>(result().control<QWidget>("fraButtons")->layout());
  ASSERT_NE(grid, nullptr);
  auto cell = [grid](const char* name) {
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(result().control<QWidget>(name)), &row, &column, &rowSpan, &columnSpan);
    return std::make_tuple(row, column, rowSpan);
  };
  EXPECT_EQ(cell("cmdPersonalMonth"), std::make_tuple(0, 0, 1));
  EXPECT_EQ(cell("cmdKarmicLessonsNumber"), std::make_tuple(8, 0, 1));
  EXPECT_EQ(cell("cmdBirthDay"), std::make_tuple(0, 1, 1));
  EXPECT_EQ(cell("cmdEssence"), std::make_tuple(8, 1, 1));
  EXPECT_EQ(cell("cmdMaturityNumber"), std::make_tuple(3, 2, 1));
  EXPECT_EQ(cell("cmdSoulUrge"), std::make_tuple(6, 2, 1));
  // Comprehensive Reading spans two rows in column 2, starting at row 7, and must be taller than
  // one and a half single buttons.
  EXPECT_EQ(cell("cmdComprehensiveReading"), std::make_tuple(7, 2, 2));
  EXPECT_GT(comprehensive->height(), result().control<QWidget>("cmdSoulUrge")->height() * 3 / 2);

  // cmdBack and fraAllLabels exist in this window but stay hidden; Exit is shown.
  EXPECT_FALSE(result().control<QWidget>("cmdBack")->isVisible());
  EXPECT_FALSE(result().control<QWidget>("fraAllLabels")->isVisible());
  EXPECT_TRUE(result().control<QWidget>("cmdExit")->isVisible());
}

TEST_F(ReadingWindows, EachNumberShowsOneSectionInAFreshDisplayWindow) {
  NextFor();
  Click(result(), "cmdLifePath");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].window, "frmNumerologyProDisp");
  EXPECT_EQ(shown[0].title, "LifePath Number");
  // JOHN SMITH, born 6 August 1979, has Life Path 22; the section starts with the number, then a
  // blank line, then its text.
  EXPECT_TRUE(shown[0].text.startsWith("Your LifePath Number is: 22\n\nThis is one of the most important numbers."));
  EXPECT_TRUE(IsRTBHooked(frmNumerologyProDisp::instance().window()));

  // Bold, dark cyan.
  QTextCursor c(frmNumerologyProDisp::instance().RTB()->document());
  // Position 3 lies inside the opening "Your", whose format shows how the number line is drawn.
  c.setPosition(3);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 128, 128));

  Click(result(), "cmdDestiny");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "Destiny / Expression Number");
  EXPECT_TRUE(shown[1].text.startsWith("Your Destiny Number is: 8\n\nThis number describes"));
  // A single section carries exactly one footer.
  EXPECT_EQ(shown[1].text.count("Report Generated By "), 1);
  // Pressing a number also writes it into its label on the reading window.
  EXPECT_EQ(result().control<QLabel>("lblDestiny")->text(), "8");

  // Back unloads the display window and its hook; the reading window stays.
  const int hooks = RTBHookCount();
  Click(frmNumerologyProDisp::instance(), "cmdBack");
  EXPECT_FALSE(frmNumerologyProDisp::instance().IsLoaded());
  EXPECT_EQ(RTBHookCount(), hooks - 1);
  EXPECT_TRUE(result().IsVisible());

  // Every number button shows its own caption and a section.
  shown.clear();
  // Clicked in table order, so each recorded title can be compared with the table entry at the
  // same index.
  for (const NumberButton& n : kNumberButtons) Click(result(), n.button);
  ASSERT_EQ(shown.size(), std::size(kNumberButtons));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].title, kNumberButtons[i].title);
    EXPECT_TRUE(shown[i].text.contains("Report Generated By ")) << shown[i].title.toStdString();
  }
}

TEST_F(ReadingWindows, NumbersReadThePersonOnScreen) {
  // The input window is hidden but keeps its controls; a number reads them when pressed.
  NextFor({"LYNN", "", "SMITH", "August", "6", "1979"});
  Click(result(), "cmdDestiny");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.startsWith("Your Destiny Number is: 8\n")) << shown[0].text.left(40).toStdString();

  // Numbers built on others, pressed first after the reading window reopens, use this person.
  result().Unload();
  result().Show();
  shown.clear();
  Click(result(), "cmdLEBidgeNumber");
  Click(result(), "cmdMaturityNumber");
  Click(result(), "cmdKarmicDebtNumbers");
  ASSERT_EQ(shown.size(), 3u);
  // LYNN SMITH, 6 August 1979: Life Path 22, Destiny 8 (LYNN 20 and SMITH 24 make 44); no source
  // holds a debt number.
  EXPECT_TRUE(shown[0].text.startsWith("Your L/E Bridge Number is: 5\n\nThis number answers the 'whom' in you."))
      << shown[0].text.left(80).toStdString();
  EXPECT_TRUE(shown[1].text.startsWith("Your Maturity Number is: 3\n\nThe Maturity Number describes"))
      << shown[1].text.left(80).toStdString();
  EXPECT_TRUE(shown[2].text.startsWith("Karmic Debt Number: 0\n\nThis number signifies some mistake"))
      << shown[2].text.left(80).toStdString();
  // With no debt number the section reads Not Applicable, directly before the footer.
  EXPECT_TRUE(shown[2].text.contains("\n\nNot Applicable\n\nReport Generated By ")) << shown[2].text.toStdString();
}

TEST_F(ReadingWindows, ComprehensiveReadingFillsTheComprehensiveWindow) {
  NextFor();
  Click(result(), "cmdComprehensiveReading");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].window, "frmNumerologyProsave");
  EXPECT_EQ(shown[0].title, "QZ Vidovuzovo Zed Software");
  const QString text = shown[0].text;
  // ExpectComprehensiveReading compares the whole text with the expected reading for JOHN SMITH.
  readingtest::ExpectComprehensiveReading(text, readingtest::JohnSmith());
  // 22 footers, as many as there are number buttons.
  EXPECT_EQ(text.count("Report Generated By "), 22);
  // The header is in the default format.
  QTextCursor c(frmNumerologyProsave::instance().RTB()->document());
  // Position 2 lies in the header's first line, which is not bold, unlike the number lines of the
  // display window.
  c.setPosition(2);
  EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);

  // A second reading starts from an empty box; a single number afterwards goes to the display window.
  Click(result(), "cmdComprehensiveReading");
  ASSERT_EQ(shown.size(), 2u);
  // The second reading is identical to the first, so the box was emptied before being filled, not
  // appended to.
  EXPECT_EQ(shown[1].text, text);
  Click(result(), "cmdSoulUrge");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].window, "frmNumerologyProDisp");
  // Showing a single number leaves the comprehensive window's text as it was.
  EXPECT_EQ(SavedText(), text);
}

// A name of digits only has no valued letters. Maturity then shows the guard text in the display
// window under the main title instead of a number section.
TEST_F(ReadingWindows, MaturityGuardForANameWithoutValuedLetters) {
  NextFor({"123", "", "456", "August", "6", "1979"});
  Click(result(), "cmdMaturityNumber");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].window, "frmNumerologyProDisp");
  EXPECT_EQ(shown[0].title, "QZ Vidovuzovo Zed Software");
  EXPECT_EQ(shown[0].text, reading::MaturityGuardText());

  shown.clear();
  // The comprehensive reading first shows the same guard modally and then fills its window without
  // a Maturity section; Destiny is 0 there.
  Click(result(), "cmdComprehensiveReading");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, reading::MaturityGuardText());
  EXPECT_EQ(shown[1].window, "frmNumerologyProsave");
  EXPECT_FALSE(shown[1].text.contains("Your Maturity Number is"));
  EXPECT_TRUE(shown[1].text.contains("Your Destiny Number is: 0"));
}

TEST_F(ReadingWindows, SaveWritesTheReadingFileOfTheLastNext) {
  NextFor();
  Click(result(), "cmdComprehensiveReading");
  const QString path = qztest::TempPath("saved.num");
  // Removed first, so the file read below can only come from this save.
  QFile::remove(path);
  seams().fileAnswers.push_back(path);
  Click(frmNumerologyProsave::instance(), "cmdSave");
  ASSERT_EQ(seams().fileRequests.size(), 1u);
  const ui::FileDialogRequest& request = seams().fileRequests[0];
  EXPECT_EQ(request.kind, ui::FileDialogKind::Save);
  EXPECT_EQ(request.title, "Save Your Vidovuzovo Zed Result ....");
  EXPECT_EQ(request.filter, "Rich Text Format | *.num");
  EXPECT_EQ(request.defaultExt, "num");
  EXPECT_TRUE(request.confirmOverwrite);
  EXPECT_TRUE(seams().messages.empty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The saved file holds the person of the last Next, not the report text; these are the same
  // bytes the reading file test expects for JOHN SMITH.
  EXPECT_EQ(file.readAll().toHex(), QByteArray("9fa49da30d0a0d0aa8a29ea99d0d0a96cabccac8c90d0a8b0d0a868e8c8e0d0a"));
}

TEST_F(ReadingWindows, SaveCancelIsSilentAndFailureSaysSo) {
  NextFor();
  Click(result(), "cmdLifePath");
  frmNumerologyProDisp& disp = frmNumerologyProDisp::instance();

  // A nullopt answer is a cancelled file dialog: one request is made and no message appears.
  seams().fileAnswers.push_back(std::nullopt);
  Click(disp, "cmdSave");
  EXPECT_EQ(seams().fileRequests.size(), 1u);
  EXPECT_TRUE(seams().messages.empty());

  // A path in a folder that does not exist makes the write fail, and the failure is shown as a
  // Critical message.
  seams().fileAnswers.push_back(qztest::TempPath("no-such-folder/reading.num"));
  Click(disp, "cmdSave");
  ASSERT_EQ(seams().messages.size(), 1u);
  EXPECT_TRUE(seams().messages[0].prompt.startsWith("The reading could not be saved."));
  EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::Critical);
}

TEST_F(ReadingWindows, SaveRefusesALinkToNothingAndAStrangersLink) {
  NextFor();
  Click(result(), "cmdLifePath");
  // The helper passes each unsafe path to this lambda, which queues it as the dialog's answer and
  // presses Save.
  qztest::ExpectSavesRefuseUnsafeLinks(
      [](const QString& path) {
        seams().fileAnswers.push_back(path);
        Click(frmNumerologyProDisp::instance(), "cmdSave");
      },
      QStringLiteral("name.num"));
}

TEST_F(ReadingWindows, SavePastTheFileSizeLimitGivesTheSystemsReason) {
  NextFor();
  Click(result(), "cmdLifePath");
  const QString path = qztest::TempPath("limited-reading.num");
  // An existing reading is written first, so the check below can show it survives the failed save
  // byte for byte.
  ASSERT_TRUE(reading::ReadingFile::Write(path, reading::Person{"OLD", "", "READING", "May", "1", "1990"}));
  const QByteArray before = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  seams().fileAnswers.push_back(path);
  {
    // An 8-byte file size limit applies only inside this block. The save fails under it, and the
    // system's reason follows the fixed first line of the message.
    qztest::FileSizeLimit limit(8);
    ASSERT_TRUE(limit.ok());
    Click(frmNumerologyProDisp::instance(), "cmdSave");
  }
  ASSERT_EQ(seams().messages.size(), 1u);
  EXPECT_EQ(seams().messages[0].prompt, "The reading could not be saved.\r\nFile too large");
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // The old file is still whole after the failed replace.
  EXPECT_EQ(after.readAll(), before);
}

TEST_F(ReadingWindows, SaveWarnsAboutCharactersTheFileCannotHold) {
  // É, Ú and Ñ cannot be held by the file, so saving asks first.
  NextFor({"JOSÉ", "", "NÚÑEZ", "August", "6", "1979"});
  Click(result(), "cmdLifePath");
  frmNumerologyProDisp& disp = frmNumerologyProDisp::instance();
  const QString path = qztest::TempPath("jose.num");
  QFile::remove(path);

  // No: nothing is asked and nothing written.
  seams().fileAnswers.push_back(path);
  // No answer is queued for the question, and the shown result is No: no file dialog is requested
  // and no file appears.
  Click(disp, "cmdSave");
  ASSERT_EQ(seams().messages.size(), 1u);
  // The question is a Yes/No message naming the lost characters separated by spaces.
  EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::YesNoInformation);
  EXPECT_TRUE(seams().messages[0].prompt.contains("É Ú Ñ")) << seams().messages[0].prompt.toStdString();
  EXPECT_TRUE(seams().fileRequests.empty());
  EXPECT_FALSE(QFile::exists(path));

  // Yes: saved without them.
  seams().answers.push_back(ui::MsgAnswer::Yes);
  // The path queued before the first click was never taken by a file dialog, so this click's
  // dialog receives it.
  Click(disp, "cmdSave");
  ASSERT_TRUE(QFile::exists(path));
  const std::optional<reading::Person> back = reading::ReadingFile::Read(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->firstName, "JOS");
  // The saved names come back without the dropped characters.
  EXPECT_EQ(back->lastName, "NEZ");
}

// The question before a save, as the file it names keeps a name's characters.
QString SaveQuestion(const QString& asQuestionMark, const QString& leftOut) {
  QString question = "The reading file cannot hold some characters of the name.";
  // The list of characters saved as "?" comes before the list of characters left out. Each list
  // appears only when it is not empty, on its own line after its heading.
  if (!asQuestionMark.isEmpty()) question += "\r\nEach of these will be saved as one \"?\":\r\n" + asQuestionMark;
  if (!leftOut.isEmpty()) question += "\r\nThese will be left out:\r\n" + leftOut;
  return question + "\r\nThe reading of the saved file may differ.\r\nDo you want to save the reading anyway?";
}

TEST_F(ReadingWindows, SaveQuestionSaysWhatTheFileKeepsOfEachCharacter) {
  // A lone high surrogate with no low half after it, for the case that names it by the replacement
  // character.
  const QChar loneHalf[] = {QChar('a'), QChar(0xD83D), QChar('b')};
  const struct {
    const char* what;
    QString pasted;          // the first name; a..z become capitals in the box
    QString asQuestionMark;  // the question's list of characters saved as "?"
    QString leftOut;         // and of those left out
    QByteArray firstLine;    // the file's first line, each code shifted by 85
    QString reopened;        // the first name after Open
    bool sameReading;        // the reopened reading is the one saved, its name aside
  } cases[] = {
      {"outside the basic plane", QString::fromUtf8("a🙂b"), QString::fromUtf8("🙂"), "", "969497", "A?B", true},
      {"and a letter the codec drops", QString::fromUtf8("Zoë🙂x"), QString::fromUtf8("🙂"), QString::fromUtf8("ë"),
       "afa494ad", "ZO?X", false},  // a name shorter by one: other shares of the planes
      // One of them twice, two sharing their first UTF-16 unit.
      {"two, one twice", QString::fromUtf8("🙂a😀🙂"), QString::fromUtf8("🙂 😀"), "", "94969494", "?A??", true},
      {"other scripts", QString::fromUtf8("Иван😀😁"), QString::fromUtf8("И в а н 😀 😁"), "", "949494949494",
       "??????", true},
      // A joiner shows nothing of its own: it is named by its code.
      {"joined", QString::fromUtf8("a👨\u200d👧"), QString::fromUtf8("👨 U+200D 👧"), "", "96949494", "A???", true},
      {"half of a pair alone", QString(loneHalf, 3), QString(QChar::ReplacementCharacter), "", "969497", "A?B", true},
      // Enough of them that the list only just fits on a line of the box.
      {"a long list", QString::fromUtf8("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧ"),
       QString::fromUtf8("Α Β Γ Δ Ε Ζ Η Θ Ι Κ Λ Μ Ν Ξ Ο Π Ρ Σ Τ Υ Φ Χ"), "", QByteArray(22, '\x94').toHex(),
       QString(22, QLatin1Char('?')), false},  // "?" now the most frequent: another Hidden Passion
  };
  // Middle name empty, LEE, August 6 1979.
  const QByteArray rest = "0d0a0d0aa19a9a0d0a96cabccac8c90d0a8b0d0a868e8c8e0d0a";
  // Every case reuses one path; each case removes the file before saving.
  const QString path = qztest::TempPath("kept.num");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with a newly loaded input window, so no earlier name or message carries
    // over.
    FreshInput();
    ASSERT_TRUE(qztest::Paste(box("txtFirstName"), c.pasted));
    // The box text after pasting, with a to z already capitals, is what the reading shows as the
    // name.
    const QString entered = box("txtFirstName")->text();
    EXPECT_TRUE(qztest::Enter(box("txtLastName"), "LEE"));
    for (const auto& [name, text] : {std::pair{"cboMonth", "August"}, {"cboDate", "6"}, {"cboYear", "1979"}})
      EXPECT_TRUE(qztest::Choose(list(name), text)) << name;
    Click(input(), "cmdNext");
    ASSERT_TRUE(result().IsVisible()) << seams().lastPrompt().toStdString();
    shown.clear();
    Click(result(), "cmdComprehensiveReading");
    // Comprehensive first, then Life Path, so shown[0] is the comprehensive text and the display
    // window is loaded for Save.
    Click(result(), "cmdLifePath");
    ASSERT_EQ(shown.size(), 2u);
    const QString readingBefore = shown[0].text;

    QFile::remove(path);
    seams().messages.clear();
    // Yes is queued for the save question, and the path for the file dialog that follows it.
    seams().answers.push_back(ui::MsgAnswer::Yes);
    seams().fileAnswers.push_back(path);
    Click(frmNumerologyProDisp::instance(), "cmdSave");
    ASSERT_EQ(seams().messages.size(), 1u);
    EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::YesNoInformation);
    EXPECT_EQ(seams().messages[0].prompt, SaveQuestion(c.asQuestionMark, c.leftOut));
    // Each list whole on a line of the box.
    const QStringList lines = qztest::MessageBoxLines(seams().messages[0]);
    for (const QString& listed : {c.asQuestionMark, c.leftOut}) {
      if (!listed.isEmpty()) {
        EXPECT_TRUE(lines.contains(listed)) << lines.join(" | ").toStdString();
      }
    }
    // The file's first line differs per case; the rest is the same for every case.
    EXPECT_EQ(qztest::ReadAll(path).toHex(), c.firstLine + rest);

    // Opening in a new input window shows any message the open raised, and fills the boxes from
    // the file.
    OpenInFreshInput(path);
    EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
    EXPECT_EQ(box("txtFirstName")->text(), c.reopened);
    EXPECT_EQ(box("txtLastName")->text(), "LEE");
    // A "?" counts in the numbers as the character it stands for.
    if (c.sameReading) {
      shown.clear();
      Click(result(), "cmdComprehensiveReading");
      ASSERT_EQ(shown.size(), 1u);
      // The reopened reading must equal the one saved, with the entered first name replaced by the
      // reopened one wherever it appears.
      EXPECT_EQ(shown[0].text, QString(readingBefore).replace(entered, c.reopened));
    }
  }
}

TEST_F(ReadingWindows, OpenRestoresTheSavedReading) {
  NextFor({"JOHN", "PAUL", "SMITH", "October", "29", "1999"});
  Click(result(), "cmdComprehensiveReading");
  const QString before = SavedText();
  // The extension is in capitals, so the case-insensitive extension test is exercised through
  // Open.
  const QString path = qztest::TempPath("Round Trip.NUM");
  seams().fileAnswers.push_back(path);
  Click(frmNumerologyProsave::instance(), "cmdSave");
  ASSERT_TRUE(QFile::exists(path));

  // A fresh input window, then Open of the file (named in capitals).
  OpenInFreshInput(path);
  // Two requests: the Save before and the Open now.
  ASSERT_EQ(seams().fileRequests.size(), 2u);
  EXPECT_EQ(seams().fileRequests[1].kind, ui::FileDialogKind::Open);
  EXPECT_EQ(seams().fileRequests[1].title, "Select the source file");
  EXPECT_EQ(seams().fileRequests[1].filter, "RI Voze Ravudevede Rod (*.num)|*.num");
  EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
  EXPECT_EQ(box("txtFirstName")->text(), "JOHN");
  EXPECT_EQ(box("txtMiddleName")->text(), "PAUL");
  EXPECT_EQ(box("txtLastName")->text(), "SMITH");
  EXPECT_EQ(list("cboMonth")->currentText(), "October");
  EXPECT_EQ(list("cboDate")->currentText(), "29");
  EXPECT_EQ(list("cboYear")->currentText(), "1999");
  EXPECT_TRUE(result().IsVisible());
  EXPECT_FALSE(input().IsVisible());
  // Open goes on to the reading window, and the nag screen is loaded but stays hidden.
  EXPECT_TRUE(frmNagScreen2::instance().IsLoaded());
  EXPECT_FALSE(frmNagScreen2::instance().IsVisible());

  shown.clear();
  Click(result(), "cmdComprehensiveReading");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, before);
}

TEST_F(ReadingWindows, OpenDialogOpensAFileTypedAsItIsNamed) {
  // A name without a dot that ends in "num", typed into the real dialog.
  const QString path = qztest::TempPath("datanum");
  ASSERT_TRUE(reading::ReadingFile::Write(path, reading::Person{"MARY", "", "LEE", "May", "1", "1990"}));
  bool openOffered = false;
  QString typed;
  // dialogDriver receives the real file dialog, so the path is typed into whichever widget of it
  // has the focus.
  ui::seams().dialogDriver = [&](QDialog& dialog) {
    qztest::Activate(&dialog);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && dialog.isAncestorOf(focus));
    QTest::keyClicks(focus, path);
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) typed = edit->text();
    QPushButton* open = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    // Return is pressed only when the dialog's Open button is enabled for the typed path.
    openOffered = open && open->isEnabled();
    if (openOffered) QTest::keyClick(focus, Qt::Key_Return);
  };
  Click(input(), "cmdOpen");
  EXPECT_EQ(typed, path);
  EXPECT_TRUE(openOffered);
  EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
  EXPECT_EQ(box("txtFirstName")->text(), "MARY");
  EXPECT_EQ(box("txtLastName")->text(), "LEE");
  EXPECT_TRUE(result().IsVisible());
}

TEST_F(ReadingWindows, OpenOfABadFileSaysSoAndChangesNothing) {
  // Writes a person's encoded bytes split on LF, so each piece keeps its CR, and writes only the
  // first lines pieces. With 3 the month, day and year lines are missing.
  auto write = [](const char* name, const reading::Person& p, int lines = 6) {
    const QString path = qztest::TempPath(name);
    QList<QByteArray> all = reading::ReadingFile::ToBytes(p).split('\n');
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < lines; ++i) f.write(all[i] + "\n");
    return path;
  };
  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"wrong extension", write("reading.txt", {"JOHN", "", "SMITH", "August", "6", "1979"})},
      {"missing file", qztest::TempPath("missing.num")},
      {"unknown month", write("month.num", {"JOHN", "", "SMITH", "Augustus", "6", "1979"})},
      {"day out of the list", write("day.num", {"JOHN", "", "SMITH", "August", "32", "1979"})},
      {"year out of the list", write("year.num", {"JOHN", "", "SMITH", "August", "6", "1850"})},
      {"short file", write("short.num", {"JOHN", "", "SMITH", "August", "6", "1979"}, 3)},
  };
  // The fields entered here must survive every refused open unchanged.
  Enter({"ANN", "", "LEE", "May", "5", "2005"});
  for (const Case& c : cases) {
    seams().messages.clear();
    seams().fileAnswers.push_back(c.path);
    // Each bad file ends in the same Critical message, with the boxes and lists untouched and the
    // reading window never loaded.
    EXPECT_TRUE(qztest::Click(input().control<QPushButton>("cmdOpen"))) << c.what;
    ASSERT_EQ(seams().messages.size(), 1u) << c.what;
    EXPECT_EQ(seams().messages[0].prompt, "Please Check The File.") << c.what;
    EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::Critical) << c.what;
    EXPECT_EQ(box("txtFirstName")->text(), "ANN") << c.what;
    EXPECT_EQ(list("cboMonth")->currentText(), "May") << c.what;
    EXPECT_EQ(list("cboYear")->currentText(), "2005") << c.what;
    EXPECT_FALSE(result().IsLoaded()) << c.what;
    EXPECT_TRUE(input().IsVisible()) << c.what;
  }

  // Cancel shows nothing.
  seams().messages.clear();
  // A cancelled Open dialog shows no message.
  seams().fileAnswers.push_back(std::nullopt);
  EXPECT_TRUE(qztest::Click(input().control<QPushButton>("cmdOpen")));
  EXPECT_TRUE(seams().messages.empty());

  // A file whose names fail the checks ends in the check's message, with the names in their boxes.
  seams().fileAnswers.push_back(write("blank.num", {"  ", "", "SMITH", "August", "6", "1979"}));
  // A blank first name passes the file checks and fills the boxes, then Next's own check stops it
  // with the first-name message.
  EXPECT_TRUE(qztest::Click(input().control<QPushButton>("cmdOpen")));
  ASSERT_EQ(seams().messages.size(), 1u);
  EXPECT_EQ(seams().messages[0].prompt, "Please Enter Your First Name");
  EXPECT_EQ(box("txtLastName")->text(), "SMITH");
}

TEST_F(ReadingWindows, PrintGoesToTheDefaultPrinterOrSaysThereIsNone) {
  NextFor();
  Click(result(), "cmdComprehensiveReading");
  frmNumerologyProsave& save = frmNumerologyProsave::instance();

  // No default printer is set in the seam yet, so Print shows the no-printer message.
  Click(save, "cmdPrint");
  ASSERT_EQ(seams().messages.size(), 1u);
  EXPECT_EQ(seams().messages[0].prompt, ui::NoPrinterMessage());
  EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::Information);

  seams().messages.clear();
  // With a PDF path set as the default printer, Print writes the printout there for the text
  // checks below.
  seams().defaultPrinterPdf = qztest::TempPath("reading.pdf");
  // A selection does not narrow what is printed.
  save.RTB()->SetSelStart(10);
  save.RTB()->SetSelLength(5);
  Click(save, "cmdPrint");
  EXPECT_TRUE(seams().messages.empty());
  const QString pdf = qztest::PdfText(seams().defaultPrinterPdf);
  EXPECT_TRUE(pdf.contains("Date of Birth: August 6, 1979")) << pdf.left(300).toStdString();
  EXPECT_TRUE(pdf.contains("Your LifePath Number is: 22"));
  EXPECT_TRUE(pdf.contains("Your Rational Thought Number is:"));
}

// The display and comprehensive windows print the reading whole on as many pages as it takes,
// and nothing else: no page numbers.
TEST_F(ReadingWindows, PrintoutHoldsTheReadingAloneOnEveryPage) {
  NextFor();
  for (const char* button : {"cmdComprehensiveReading", "cmdDestiny"}) {
    SCOPED_TRACE(button);
    Click(result(), button);
    // The Destiny click loads the display window; the comprehensive click fills
    // frmNumerologyProsave.
    ReadingReportWindow& window = std::string(button) == "cmdDestiny"
                                      ? static_cast<ReadingReportWindow&>(frmNumerologyProDisp::instance())
                                      : frmNumerologyProsave::instance();
    seams().defaultPrinterPdf = qztest::TempPath(QString::fromLatin1(button) + ".pdf");
    Click(window, "cmdPrint");
    EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
    // PrintoutFaults gives an empty text when the PDF holds the window's text and nothing else.
    EXPECT_EQ(qztest::PrintoutFaults(seams().defaultPrinterPdf, window.RTB()->Text()).toStdString(), "");
    if (std::string(button) == "cmdComprehensiveReading") {
      // Only the comprehensive reading is long enough to need more than two pages.
      EXPECT_GT(qztest::PdfPages(seams().defaultPrinterPdf).size(), 2);
    }
    // Unloaded so the next button's window starts anew.
    window.Unload();
  }
}

namespace {
// Alt+O on the window; the button's access key clicks it after its short press animation.
void PressAltO(QWidget* window) {
  const size_t before = seams().fileRequests.size();
  QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);
  // The click lands after the animation, so the test waits until a new file request appears
  // instead of checking at once.
  EXPECT_TRUE(qztest::WaitFor([&] { return seams().fileRequests.size() != before; })) << "Alt+O did not press Open";
}
}  // namespace

TEST_F(ReadingWindows, AltOOpensASavedReading) {
  const QString path = qztest::TempPath("alt-o.num");
  ASSERT_TRUE(reading::ReadingFile::Write(path, {"JOHN", "", "SMITH", "May", "31", "2001"}));
  qztest::Activate(input().window());
  seams().fileAnswers.push_back(path);
  PressAltO(input().window());
  ASSERT_EQ(seams().fileRequests.size(), 1u);
  EXPECT_EQ(seams().fileRequests[0].title, "Select the source file");
  // Alt+O must press Open only, with no link opened along the way.
  EXPECT_TRUE(seams().opened.isEmpty()) << seams().opened.join(' ').toStdString();
  EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
  EXPECT_EQ(box("txtLastName")->text(), "SMITH");
  EXPECT_EQ(list("cboDate")->currentText(), "31");
  EXPECT_TRUE(result().IsVisible());
}

// The menu title keeps Alt+D: one press opens the donation page once, as the Donate button does.
TEST_F(ReadingWindows, AltDOpensTheDonationPageAtEachPress) {
  NextFor();
  qztest::Activate(result().window());
  for (int press = 1; press <= 2; ++press) {
    // Alt+D goes to the focused widget, or to the window when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : result().window(), Qt::Key_D,
                    Qt::AltModifier);
    // Each press opens the page exactly once more.
    ASSERT_EQ(seams().opened.size(), press);
  }
  Click(result(), "cmdDonate");
  ASSERT_EQ(seams().opened.size(), 3);
  // Both Alt+D presses opened the same page as the Donate button.
  EXPECT_EQ(seams().opened[0], seams().opened[2]);
  EXPECT_EQ(seams().opened[1], seams().opened[2]);
}

// Alt, Ctrl+Alt or Meta held: the key types nothing into a name box.
TEST_F(ReadingWindows, KeysWithAltOrMetaHeldTypeNothing) {
  qztest::Activate(input().window());
  for (const char* name : {"txtFirstName", "txtMiddleName", "txtLastName"}) {
    ASSERT_TRUE(qztest::Click(box(name)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::MetaModifier);
    // Only the plain key types, so each box ends up holding just A.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(box(name)->text(), "A") << name;
  }
}

// Pasted text, by the context menu or Ctrl+V, keeps its first line and no control character:
// the reading's header stays on one line and only the names on screen count.
TEST_F(ReadingWindows, PastedNamesKeepTheirFirstLineWithoutControlCharacters) {
  // Only the first line is pasted, so "mary\nann" gives MARY.
  ASSERT_TRUE(qztest::Paste(box("txtFirstName"), "mary\nann"));
  ASSERT_TRUE(qztest::Click(box("txtLastName")));
  QApplication::clipboard()->setText("\tsmith ");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box("txtFirstName")->text(), "MARY");
  // The leading tab is dropped and the trailing space kept.
  EXPECT_EQ(box("txtLastName")->text(), "SMITH ");
  // Inside a name, only the pasted text's first line goes in, at the cursor.
  ASSERT_TRUE(qztest::Enter(box("txtMiddleName"), "AB"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QApplication::clipboard()->setText("c\td\r\ne");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  // From "c\td\r\ne" the first line is "c\td"; the tab is dropped, so CD goes in at the cursor
  // between A and B.
  EXPECT_EQ(box("txtMiddleName")->text(), "ACDB");
  EXPECT_EQ(box("txtMiddleName")->cursorPosition(), 3);
  ASSERT_TRUE(qztest::Enter(box("txtMiddleName"), ""));

  Click(input(), "cmdNext");
  ASSERT_TRUE(result().IsVisible());
  Click(result(), "cmdComprehensiveReading");
  ASSERT_EQ(shown.size(), 1u);
  // The header joins the first, middle and last names with single spaces. An empty middle name and
  // SMITH's trailing space give "MARY  SMITH ".
  EXPECT_TRUE(shown[0].text.startsWith("Name: MARY  SMITH \nDate of Birth: August 6, 1979\n\n"))
      << shown[0].text.left(80).toStdString();
  readingtest::ExpectComprehensiveReading(shown[0].text, readingtest::MarySmith());
}

// No button of the input window is drawn as default: Return in a name box presses nothing.
TEST_F(ReadingWindows, NoButtonIsDrawnAsDefault) {
  // No push button of the input window may be default, since a default button would take Return.
  for (QPushButton* button : input().window()->findChildren<QPushButton*>())
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
  ASSERT_TRUE(qztest::Enter(box("txtFirstName"), "JOHN"));
  ASSERT_TRUE(qztest::Enter(box("txtLastName"), "SMITH"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Return in the name box leaves the reading window unloaded and shows no message.
  EXPECT_FALSE(result().IsLoaded());
  EXPECT_TRUE(seams().messages.empty());
}

TEST_F(ReadingWindows, LauncherShowsTheInputWindowWithTheFirstNameFocused) {
  // The input window is unloaded first, so the launcher must load and show it anew.
  input().Unload();
  RegisterReadingTool();
  frmMain& launcher = frmMain::instance();
  launcher.Show();
  qztest::Activate(launcher.window());
  QTest::mouseClick(launcher.cmdSelectOption(shell::Tool::Reading), Qt::LeftButton);
  ASSERT_TRUE(input().IsVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(input().window()));
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->objectName(), "txtFirstName");
  QTest::keyClicks(focused, "john");
  EXPECT_EQ(box("txtFirstName")->text(), "JOHN");

  // Tab walks the names, the date lists, Next, Exit, then Open.
  QStringList chain;
  // Nine Tab presses cover the whole chain; the ninth wraps the focus back to the first name.
  for (int i = 0; i < 9; ++i) {
    chain << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(chain.join(' '), "txtFirstName txtMiddleName txtLastName cboMonth cboDate cboYear cmdNext cmdExit cmdOpen");
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtFirstName");
}
