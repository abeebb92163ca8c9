// The Chinese tool's windows: the checks, Calculate, the result, the report, Save, Open, Print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "chinese/core/chinese_reading.h"
#include "chinese/core/lo_shu.h"
#include "chinese/frm_chinese_numerology_display.h"
#include "chinese/frm_chinese_numerology_main.h"
#include "chinese/frm_chinese_numerology_save.h"
#include "common/planted_links.h"
#include "common/test_support.h"
#include "services/calendar.h"
#include "services/web_pages.h"
#include "shell/shell_windows.h"
#include "ui/rich_text_box.h"

namespace {
// Each accessor returns the window's single instance, so a test reaches the same window every time
// until it is released.
frmChineseNumerologyMain& input() { return frmChineseNumerologyMain::instance(); }
frmChineseNumerologyDisplay& display() { return frmChineseNumerologyDisplay::instance(); }
frmChineseNumerologySave& report() { return frmChineseNumerologySave::instance(); }

// Looks up a named control of a form. A missing one is recorded as a test failure, and the null
// pointer is still returned so that the caller's own assertion stops.
template <class T>
T* find(ui::Form& form, const char* name) {
  T* widget = form.control<T>(QString::fromUtf8(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// The favourable number box for 1 January 1970: digit 1 three times, its meaning, North.
QString january1970Text() {
  // The meaning's CR LF pairs become line feeds to match the text as the result box gives it back.
  return "Most Favorable Number by Chinese Numerology\n1\nNumber of occurrence: 3\n\n" +
         chinese::NumberMeaning(1).replace("\r\n", "\n") + "\n\nMost Favorable Direction by Chinese Numerology\nNorth";
}

// Alt+O: the button's access key clicks it after its short press animation.
void pressAltO(QWidget* window) {
  // The Open button clicks only after its press animation. The helper therefore counts file
  // requests before the key and waits until a new one arrives.
  const size_t before = qztest::seams().fileRequests.size();
  QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(qztest::WaitFor([&] { return qztest::seams().fileRequests.size() != before; }))
      << "Alt+O did not press Open";
}

// Every test starts and ends with all three windows unloaded and no recorded messages, so no
// window state carries over.
class ChineseWindows : public qztest::SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    unloadAll();
  }
  void TearDown() override { unloadAll(); }

  static void unloadAll() {
    report().Unload();
    display().Unload();
    input().Unload();
    // Messages are cleared here so that each test counts only the messages its own steps raised.
    qztest::seams().messages.clear();
  }

  static void click(ui::Form& form, const char* button) { ASSERT_TRUE(qztest::Click(find<QPushButton>(form, button))); }

  // Shows the input window and fills it in as a user does.
  static void enter(const QString& name, const QString& day, const QString& month, const QString& year) {
    input().Show();
    ASSERT_TRUE(qztest::Enter(find<QLineEdit>(input(), "txtName"), name));
    ASSERT_TRUE(qztest::Choose(find<QComboBox>(input(), "cboDate"), day));
    ASSERT_TRUE(qztest::Choose(find<QComboBox>(input(), "cboMonth"), month));
    ASSERT_TRUE(qztest::Choose(find<QComboBox>(input(), "cboYear"), year));
  }
  static void calculate() { click(input(), "cmdProceed"); }

  // Calculates and opens the report from the result window; `inReport` runs while it is shown.
  static void openReport(std::function<void()> inReport = {}) {
    // A modal show of the report calls this handler in place of waiting. The inReport step
    // therefore runs while the report is up, and the click on Save returns afterwards. Other modal
    // forms are ignored.
    qztest::seams().onModal = [inReport](ui::Form& form) {
      if (&form == &report() && inReport) inReport();
    };
    click(display(), "cmdSave");
  }
  static QString reportText() { return find<ui::RichTextBox>(report(), "RTB")->Text(); }
  // The report the result window opens now: what it says of the calculated person.
  static QString shownReport() {
    QString text;
    // The text is captured inside the modal step because the report is only up while the handler
    // runs.
    openReport([&text] { text = reportText(); });
    return text;
  }
  // The leading and trailing line feeds make contains() match the date as a whole line rather than
  // inside other text.
  static QString dateLine(const QDate& date) { return "\nDate of Birth: " + calendar::ShortDateText(date) + "\n"; }
};
}  // namespace

// Years run from 1900 to 2050, which is 151 entries. Index 70 is 1900 + 70 = 1970, the default.
TEST_F(ChineseWindows, InputWindowStartsWithTheDefaults) {
  input().Show();
  auto* day = find<QComboBox>(input(), "cboDate");
  auto* month = find<QComboBox>(input(), "cboMonth");
  auto* year = find<QComboBox>(input(), "cboYear");
  EXPECT_EQ(day->count(), 31);
  EXPECT_EQ(month->count(), 12);
  EXPECT_EQ(year->count(), 151);
  EXPECT_EQ(year->itemText(0), "1900");
  EXPECT_EQ(year->itemText(150), "2050");
  EXPECT_EQ(day->currentText(), "1");
  EXPECT_EQ(month->currentText(), "January");
  EXPECT_EQ(year->currentIndex(), 70);
  EXPECT_EQ(year->currentText(), "1970");
  EXPECT_FALSE(day->isEditable());
  EXPECT_TRUE(find<QLineEdit>(input(), "txtName")->text().isEmpty());
  // No sex is chosen at the start.
  for (QRadioButton* sex : input().window()->findChildren<QRadioButton*>("optSex")) EXPECT_FALSE(sex->isChecked());
  EXPECT_EQ(input().window()->windowTitle(), "QZ Chinese Numerology");

  // The File menu shows "E&xit" alone.
  QStringList visible;
  // Only visible actions are collected, so the File menu's hidden items are left out.
  for (QMenu* menu : input().window()->menuBar()->findChildren<QMenu*>("mnuFile"))
    for (QAction* a : menu->actions())
      if (a->isVisible()) visible << a->text();
  EXPECT_EQ(visible, QStringList{"E&xit"});
}

TEST_F(ChineseWindows, ChecksRefuseWithTheirMessagesAndFocus) {
  // The February cases and the 30-day-month cases expect different prompts (a space before the
  // "!"), and the test pins both exactly. 2000 is a leap year, so only 30 February fails. 2001 is
  // not a leap year, and neither is 1900 (divisible by 100 but not 400), so 29 February fails for
  // both.
  struct {
    const char* name;
    const char* day;
    const char* month;
    const char* year;
    const char* message;
    ui::MsgStyle style;
    bool focusOnName;
  } cases[] = {
      {"", "1", "January", "1970", "Please Enter Your Name", ui::MsgStyle::Critical, true},
      {"   ", "1", "January", "1970", "Please Enter Your Name", ui::MsgStyle::Critical, true},  // blanks are no name
      {"Ann", "30", "February", "2000", "Please Enter Correct Date Or Month!", ui::MsgStyle::Information, false},
      {"Ann", "29", "February", "2001", "Please Enter Correct Date Or Month!", ui::MsgStyle::Information, false},
      {"Ann", "29", "February", "1900", "Please Enter Correct Date Or Month!", ui::MsgStyle::Information, false},
      {"Ann", "31", "April", "1970", "Please Enter Correct Date Or Month !", ui::MsgStyle::Information, false},
      {"Ann", "31", "June", "1970", "Please Enter Correct Date Or Month !", ui::MsgStyle::Information, false},
      {"Ann", "31", "September", "1970", "Please Enter Correct Date Or Month !", ui::MsgStyle::Information, false},
      {"Ann", "31", "November", "1970", "Please Enter Correct Date Or Month !", ui::MsgStyle::Information, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("'%1' %2 %3 %4").arg(c.name, c.day, c.month, c.year).toStdString());
    qztest::seams().messages.clear();
    enter(c.name, c.day, c.month, c.year);
    // The window must be active before the focus is compared; otherwise focusWidget could be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(input().window()));
    auto* cmdProceed = find<QPushButton>(input(), "cmdProceed");
    calculate();  // the click takes the focus to the button
    ASSERT_EQ(qztest::seams().messages.size(), 1u);
    EXPECT_EQ(qztest::seams().messages[0].prompt, QString(c.message));
    EXPECT_EQ(qztest::seams().messages[0].style, c.style);
    EXPECT_EQ(qztest::seams().messages[0].title, "QZ Orbalinth");
    // A missing name puts the focus on the name box. A bad date leaves it on the Calculate button
    // that the click gave it to.
    QWidget* expectedFocus = c.focusOnName ? static_cast<QWidget*>(find<QLineEdit>(input(), "txtName")) : cmdProceed;
    EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
    EXPECT_TRUE(input().IsVisible());  // the window stays as it was
    EXPECT_FALSE(display().IsLoaded());
    // Unloading restores the defaults for the next case.
    input().Unload();
  }
}

// The dates are 29 February in the leap years 2000 and 2004, a 31-day month, and the last day of
// the last year offered.
TEST_F(ChineseWindows, DatesThatPass) {
  for (const auto& [day, month, year] : {std::tuple{"29", "February", "2000"}, {"31", "May", "1970"},
                                         {"29", "February", "2004"}, {"31", "December", "2050"}}) {
    enter("Ann", day, month, year);
    calculate();
    EXPECT_TRUE(qztest::seams().messages.empty()) << day << " " << month << " " << year;
    EXPECT_TRUE(display().IsVisible());
    // The expected date is built from the same strings the combo boxes were given.
    const QDate date(QString(year).toInt(), calendar::MonthNumber(month), QString(day).toInt());
    EXPECT_TRUE(shownReport().contains(dateLine(date))) << day << " " << month << " " << year;
    display().Unload();
  }
}

TEST_F(ChineseWindows, CalculateShowsTheChartAndTheFavourableNumber) {
  // The name is entered with blanks around it; the report shows "Name: Ann", so the name is
  // trimmed.
  enter("  Ann ", "1", "January", "1970");
  ASSERT_TRUE(qztest::Click(input().window()->findChildren<QRadioButton*>("optSex").at(0)));
  calculate();
  EXPECT_TRUE(qztest::seams().messages.empty());
  // Calculate unloads the input window and leaves the main window hidden.
  EXPECT_FALSE(input().IsLoaded());
  EXPECT_TRUE(display().IsVisible());
  EXPECT_FALSE(frmMain::instance().IsVisible());
  EXPECT_TRUE(shownReport().startsWith("Name: Ann\n" + ReportFooter() + "\n" + dateLine(QDate(1970, 1, 1))));

  // For 1 January 1970 the date's digits are 1, 1, 1, 9, 7 and 0. Digit 1 appears three times, 7
  // and 9 once, and 2 not at all, which leaves the "[2]" cell's second line empty. Cell n-1 holds
  // digit n.
  EXPECT_EQ(display().lblLoshuGrid(0)->text(), "[1]\r\n111");
  EXPECT_EQ(display().lblLoshuGrid(6)->text(), "[7]\r\n7");
  EXPECT_EQ(display().lblLoshuGrid(8)->text(), "[9]\r\n9");
  EXPECT_EQ(display().lblLoshuGrid(1)->text(), "[2]\r\n");
  // The eight side labels, in index order.
  const QStringList sides = {"South East", "South", "South West", "West", "North West", "North", "North East", "East"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(display().lblLoshuSides(i)->text(), sides[i]);

  ui::RichTextBox* box = display().RTBLoshu();
  EXPECT_EQ(box->Text(), january1970Text());

  // Heading bold and white at the box's size; the number and all that follows green at 16 points.
  QTextDocument* doc = box->document();
  // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor is
  // placed one past the position being checked.
  auto formatAt = [doc](int position) {
    QTextCursor c(doc);
    c.setPosition(position + 1);
    return c.charFormat();
  };
  // The first "1\n" is the number's line. The heading before it contains no "1\n".
  const int number = static_cast<int>(box->Text().indexOf("1\n"));
  const int heading2 = static_cast<int>(box->Text().indexOf("Most Favorable Direction"));
  // lastIndexOf takes the direction at the end rather than any "North" earlier in the meaning's
  // text.
  const int north = static_cast<int>(box->Text().lastIndexOf("North"));
  EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(0).foreground().color(), QColor(255, 255, 255));
  EXPECT_NE(formatAt(0).fontPointSize(), 16);
  EXPECT_EQ(formatAt(number).fontPointSize(), 16);
  EXPECT_EQ(formatAt(number).foreground().color(), QColor(0, 255, 0));
  EXPECT_NE(formatAt(number).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(heading2).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(heading2).fontPointSize(), 16);
  EXPECT_EQ(formatAt(north).foreground().color(), QColor(0, 255, 0));
  EXPECT_EQ(formatAt(north).fontPointSize(), 16);
}

// Back unloads the result window and shows a fresh input window: the name is empty and the year is
// back at 1970. Closing the result window instead unloads both windows and shows the main window.
TEST_F(ChineseWindows, BackAndCloseBox) {
  enter("Ann", "6", "August", "1979");
  calculate();
  click(display(), "cmdBack");
  EXPECT_FALSE(display().IsLoaded());
  EXPECT_FALSE(frmMain::instance().IsVisible());
  EXPECT_TRUE(input().IsVisible());
  EXPECT_TRUE(find<QLineEdit>(input(), "txtName")->text().isEmpty());
  EXPECT_EQ(find<QComboBox>(input(), "cboYear")->currentText(), "1970");

  enter("Ann", "6", "August", "1979");
  calculate();
  display().window()->close();
  EXPECT_FALSE(display().IsLoaded());
  EXPECT_FALSE(input().IsLoaded());
  EXPECT_TRUE(frmMain::instance().IsVisible());
}

TEST_F(ChineseWindows, ReportHoldsNameDateChartAndFooters) {
  enter("Ann", "1", "January", "1970");
  calculate();
  QString text;
  bool bold = false;
  // The inReport step walks every character and records whether any of them is bold.
  openReport([&] {
    text = reportText();
    QTextCursor c(find<ui::RichTextBox>(report(), "RTB")->document());
    while (!c.atEnd()) {
      c.movePosition(QTextCursor::NextCharacter);
      if (c.charFormat().fontWeight() == QFont::Bold) bold = true;
    }
  });
  const QString footer = ReportFooter();
  ASSERT_TRUE(footer.startsWith("Report Generated By "));
  const QString date = calendar::ShortDateText(QDate(1970, 1, 1));
  // Each of the four parts (name, date, chart and an empty last part) is followed by the footer,
  // which is why the count is four.
  EXPECT_EQ(text, "Name: Ann\n" + footer + "\n\nDate of Birth: " + date + "\n" + footer + "\n\n" + january1970Text() +
                      "\n" + footer + "\n\n\n" + footer);
  EXPECT_TRUE(text.startsWith("Name: Ann\n" + footer + "\n\nDate of Birth: " +
                              calendar::ShortDateText(QDate(1970, 1, 1)) + "\n"));
  EXPECT_EQ(text.count(footer), 4);
  EXPECT_FALSE(bold);
}

TEST_F(ChineseWindows, SaveThenOpenGivesTheSameChart) {
  // The name is given without an extension; the save writes the path with ".cnu" added, as the
  // read below expects.
  const QString path = qztest::TempPath("hugh-reading");  // typed without an extension
  enter("Hugh", "8", "August", "1988");
  calculate();
  const QString chartBefore = display().RTBLoshu()->Text();
  qztest::seams().fileAnswers.push_back(path);
  openReport([] { click(report(), "cmdSave"); });

  ASSERT_EQ(qztest::seams().fileRequests.size(), 1u);
  const ui::FileDialogRequest& save = qztest::seams().fileRequests[0];
  EXPECT_EQ(save.kind, ui::FileDialogKind::Save);
  EXPECT_EQ(save.title, "QZ Chinese Numerology");
  EXPECT_EQ(save.filter, "QZ Chinese Numerology | *.cnu");
  EXPECT_EQ(save.filterIndex, 2);
  EXPECT_EQ(save.defaultExt, "cnu");
  EXPECT_TRUE(save.confirmOverwrite);
  EXPECT_TRUE(qztest::seams().messages.empty());
  // The saved file is compared byte for byte.
  EXPECT_EQ(qztest::ReadAll(path + ".cnu"),
            QByteArray::fromHex("9DCABCBD0D0A8D0D0A96CABCCAC8C90D0A868E8D8D0D0A"));

  // Back to a fresh input window, then open the file by Alt+O: the same person and chart.
  report().Unload();
  click(display(), "cmdBack");
  // The input window is activated so that the Alt+O key goes to it.
  qztest::Activate(input().window());
  qztest::seams().fileAnswers.push_back(path + ".cnu");
  pressAltO(input().window());
  ASSERT_EQ(qztest::seams().fileRequests.size(), 2u);
  EXPECT_TRUE(qztest::seams().opened.isEmpty());  // no page of a hidden menu item
  const ui::FileDialogRequest& open = qztest::seams().fileRequests.back();
  EXPECT_EQ(open.kind, ui::FileDialogKind::Open);
  EXPECT_EQ(open.title, "Select the source file");
  EXPECT_EQ(open.filter, "QZ Chinese Numerology (*.cnu)|*.cnu");
  EXPECT_TRUE(open.mustExist);
  EXPECT_TRUE(qztest::seams().messages.empty());
  EXPECT_TRUE(display().IsVisible());
  EXPECT_FALSE(input().IsLoaded());
  // Opening the file goes straight to the result window with the saved person's name and date.
  EXPECT_TRUE(shownReport().startsWith("Name: Hugh\n" + ReportFooter() + "\n" + dateLine(QDate(1988, 8, 8))));
  EXPECT_EQ(display().RTBLoshu()->Text(), chartBefore);
  // For 8 August 1988 the digits are 8, 8, 1, 9, 8 and 8, so digit 8 appears four times in cell 7.
  EXPECT_EQ(display().lblLoshuGrid(7)->text(), "[8]\r\n8888");
  EXPECT_TRUE(frmNagScreen2::instance().IsLoaded());
  EXPECT_FALSE(frmNagScreen2::instance().IsVisible());
}

// A name typed with the extension in capitals is kept by the save dialog; Open takes it back.
TEST_F(ChineseWindows, AReadingSavedWithTheExtensionInCapitalsOpensAgain) {
  // The name ends in ".CNU". The save must keep this path as typed and not add a second extension.
  const QString path = qztest::TempPath("Name.CNU");
  enter("Hugh", "8", "August", "1988");
  calculate();
  qztest::seams().fileAnswers.push_back(path);
  openReport([] { click(report(), "cmdSave"); });
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_FALSE(QFile::exists(path + ".cnu"));

  report().Unload();
  click(display(), "cmdBack");
  qztest::seams().fileAnswers.push_back(path);
  click(input(), "cmdOpen");
  EXPECT_TRUE(qztest::seams().messages.empty()) << qztest::seams().lastPrompt().toStdString();
  ASSERT_TRUE(display().IsVisible());
  EXPECT_EQ(display().lblLoshuGrid(7)->text(), "[8]\r\n8888");
}

TEST_F(ChineseWindows, OpenChecksTheExtensionAndKeepsUnmatchedSelections) {
  input().Show();
  // Files whose names do not end in the three letters cnu are refused with a critical message, and
  // no result window opens.
  for (const char* name : {"shout.txt", "shout.cn", "shout.cnux"}) {
    // reset clears the recorded messages, requests and queued answers for each name.
    qztest::seams().reset();
    const QString other = qztest::TempPath(name);
    qztest::WriteAll(other, chinese::EncodeChineseReading({"Ann", "1", "January", "1970"}));
    qztest::seams().fileAnswers.push_back(other);
    click(input(), "cmdOpen");
    ASSERT_EQ(qztest::seams().messages.size(), 1u) << name;
    EXPECT_EQ(qztest::seams().lastPrompt(), "Please Check The File.") << name;
    EXPECT_EQ(qztest::seams().messages[0].style, ui::MsgStyle::Critical) << name;
    EXPECT_FALSE(display().IsLoaded()) << name;
  }
  // The last three letters in any case.
  for (const char* name : {"mixed.Cnu", "nodotCNU"}) {
    qztest::seams().reset();
    const QString path = qztest::TempPath(name);
    qztest::WriteAll(path, chinese::EncodeChineseReading({"Ann", "1", "January", "1970"}));
    qztest::seams().fileAnswers.push_back(path);
    click(input(), "cmdOpen");
    EXPECT_TRUE(qztest::seams().messages.empty()) << name;
    ASSERT_TRUE(display().IsVisible()) << name;
    display().Unload();
    input().Show();
  }

  // Cancel: nothing happens.
  qztest::seams().messages.clear();
  // No file answer is queued here.
  click(input(), "cmdOpen");
  EXPECT_TRUE(qztest::seams().messages.empty());
  EXPECT_TRUE(input().IsVisible());

  // Two lines: name and day filled, month and year keep their selection, Calculate runs.
  const QString twoLines = qztest::TempPath("two-lines.cnu");
  qztest::WriteAll(twoLines, QByteArray::fromHex("96C3C30D0A87860D0A"));  // "Ann", "21"
  // March is chosen before the open. The file's two lines give only the name and the day, so the
  // date shown is 21 March with the default year 1970.
  ASSERT_TRUE(qztest::Choose(find<QComboBox>(input(), "cboMonth"), "March"));
  qztest::seams().fileAnswers.push_back(twoLines);
  click(input(), "cmdOpen");
  EXPECT_TRUE(qztest::seams().messages.empty());
  EXPECT_TRUE(display().IsVisible());
  EXPECT_TRUE(shownReport().contains(dateLine(QDate(1970, 3, 21))));

  // A file that cannot be read leaves the name empty: Calculate asks for it.
  display().Unload();
  input().Show();
  // This path is never written, so the read fails.
  qztest::seams().fileAnswers.push_back(qztest::TempPath("gone.cnu"));
  click(input(), "cmdOpen");
  EXPECT_EQ(qztest::seams().lastPrompt(), "Please Enter Your Name");
  EXPECT_FALSE(display().IsLoaded());
}

// The first save has no file answer queued and raises no message. The second save points into a
// folder that does not exist: a critical message names the path, and no file is made.
TEST_F(ChineseWindows, SaveCancelIsSilentAndAFailedWriteSaysSo) {
  enter("Ann", "1", "January", "1970");
  calculate();
  openReport([] { click(report(), "cmdSave"); });
  EXPECT_EQ(qztest::seams().fileRequests.size(), 1u);
  EXPECT_TRUE(qztest::seams().messages.empty());

  const QString bad = qztest::TempPath("missing-folder/ann.cnu");
  qztest::seams().fileAnswers.push_back(bad);
  openReport([] { click(report(), "cmdSave"); });
  ASSERT_EQ(qztest::seams().messages.size(), 1u);
  EXPECT_EQ(qztest::seams().messages[0].style, ui::MsgStyle::Critical);
  EXPECT_TRUE(qztest::seams().lastPrompt().contains(bad));
  EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(ChineseWindows, SaveRefusesALinkToNothingAndAStrangersLink) {
  enter("Ann", "1", "January", "1970");
  calculate();
  // The helper is given a function that saves the report to a path; it checks that saves to unsafe
  // links are refused.
  qztest::ExpectSavesRefuseUnsafeLinks(
      [](const QString& path) {
        qztest::seams().fileAnswers.push_back(path);
        openReport([] { click(report(), "cmdSave"); });
      },
      QStringLiteral("ann.cnu"));
}

TEST_F(ChineseWindows, SavePastTheFileSizeLimitGivesTheSystemsReason) {
  enter("Ann", "1", "January", "1970");
  calculate();
  const QString path = qztest::TempPath("limited.cnu");
  qztest::seams().fileAnswers.push_back(path);
  {
    // The limit lasts only for this block. ok() confirms that it was set before the save is tried.
    qztest::FileSizeLimit limit(4);
    ASSERT_TRUE(limit.ok());
    openReport([] { click(report(), "cmdSave"); });
  }
  ASSERT_EQ(qztest::seams().messages.size(), 1u);
  // The prompt's last line is the system's reason for the failed write.
  EXPECT_TRUE(qztest::seams().lastPrompt().endsWith("\r\nFile too large")) << qztest::seams().lastPrompt().toStdString();
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ChineseWindows, SaveWarnsAboutCharactersTheFileCannotHold) {
  const QString path = qztest::TempPath("renee.cnu");
  // é is a character the file cannot hold.
  enter(QString::fromUtf8("Renée"), "1", "January", "1970");
  calculate();
  // No: nothing is asked or written.
  openReport([] { click(report(), "cmdSave"); });
  ASSERT_EQ(qztest::seams().messages.size(), 1u);
  EXPECT_EQ(qztest::seams().messages[0].style, ui::MsgStyle::YesNoInformation);
  EXPECT_TRUE(qztest::seams().lastPrompt().contains(QString::fromUtf8("é")));
  EXPECT_TRUE(qztest::seams().fileRequests.empty());

  // Yes: saved without them.
  qztest::seams().messages.clear();
  // With Yes queued, the save goes ahead and the é is left out of the stored name.
  qztest::seams().answers.push_back(ui::MsgAnswer::Yes);
  qztest::seams().fileAnswers.push_back(path);
  openReport([] { click(report(), "cmdSave"); });
  EXPECT_EQ(qztest::seams().messages.size(), 1u);
  EXPECT_EQ(chinese::ReadChineseReadingFile(path)->personName, "Rene");
}

// The question before a save, as the file keeps a name's characters.
QString SaveQuestion(const QString& asQuestionMark, const QString& leftOut) {
  QString question = "The Chinese reading file cannot hold some characters of the name.";
  if (!asQuestionMark.isEmpty()) question += "\r\nEach of these will be saved as one \"?\":\r\n" + asQuestionMark;
  if (!leftOut.isEmpty()) question += "\r\nThese will be left out:\r\n" + leftOut;
  return question + "\r\nThe reading of the saved file may differ.\r\nDo you want to save the reading anyway?";
}

TEST_F(ChineseWindows, SaveQuestionSaysWhatTheFileKeepsOfEachCharacter) {
  // 0xDE42 is a low surrogate with no high half before it; the question lists it as the
  // replacement character.
  const QChar loneHalf[] = {QChar('A'), QChar(0xDE42), QChar('n')};
  const struct {
    const char* what;
    QString pasted;
    QString asQuestionMark;  // the question's list of characters saved as "?"
    QString leftOut;         // and of those left out
    QByteArray nameLine;     // the file's first line, each code shifted by 85
    QString reopened;        // the name after Open
  } cases[] = {
      {"a letter the codec drops and one outside the basic plane", QString::fromUtf8("Zoë🙂x"),
       QString::fromUtf8("🙂"), QString::fromUtf8("ë"), "afc494cd", "Zo?x"},
      // One of them twice, two sharing their first UTF-16 unit.
      {"two, one twice", QString::fromUtf8("Ann😀😁😀"), QString::fromUtf8("😀 😁"), "", "96c3c3949494", "Ann???"},
      {"half of a pair alone", QString(loneHalf, 3), QString(QChar::ReplacementCharacter), "", "9694c3", "A?n"},
      // Enough of them that the list only just fits on a line of the box.
      {"a long list", QString::fromUtf8("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧé"),
       QString::fromUtf8("Α Β Γ Δ Ε Ζ Η Θ Ι Κ Λ Μ Ν Ξ Ο Π Ρ Σ Τ Υ Φ Χ"), QString::fromUtf8("é"),
       QByteArray(22, '\x94').toHex(), QString(22, QLatin1Char('?'))},
  };
  // 1 January 1970.
  const QByteArray rest = "0d0a860d0a9fb6c3cab6c7ce0d0a868e8c850d0a";
  // One path is reused and removed before each save, so the bytes checked always come from this
  // case.
  const QString path = qztest::TempPath("kept.cnu");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from freshly unloaded windows.
    unloadAll();
    input().Show();
    // The name is pasted, since these characters are not typed from the keyboard.
    ASSERT_TRUE(qztest::Paste(find<QLineEdit>(input(), "txtName"), c.pasted));
    for (const auto& [name, text] : {std::pair{"cboDate", "1"}, {"cboMonth", "January"}, {"cboYear", "1970"}})
      EXPECT_TRUE(qztest::Choose(find<QComboBox>(input(), name), text)) << name;
    calculate();
    ASSERT_TRUE(display().IsVisible()) << qztest::seams().lastPrompt().toStdString();

    QFile::remove(path);
    // reset after Calculate makes the message count cover the save alone; Yes is queued so that
    // the file is written.
    qztest::seams().reset();
    qztest::seams().answers.push_back(ui::MsgAnswer::Yes);
    qztest::seams().fileAnswers.push_back(path);
    openReport([] { click(report(), "cmdSave"); });
    ASSERT_EQ(qztest::seams().messages.size(), 1u);
    EXPECT_EQ(qztest::seams().messages[0].style, ui::MsgStyle::YesNoInformation);
    EXPECT_EQ(qztest::seams().lastPrompt(), SaveQuestion(c.asQuestionMark, c.leftOut));
    // Each list whole on a line of the box.
    const QStringList lines = qztest::MessageBoxLines(qztest::seams().messages[0]);
    for (const QString& listed : {c.asQuestionMark, c.leftOut}) {
      if (!listed.isEmpty()) {
        EXPECT_TRUE(lines.contains(listed)) << lines.join(" | ").toStdString();
      }
    }
    // The name line is followed by the fixed lines for 1 January 1970.
    EXPECT_EQ(qztest::ReadAll(path).toHex(), c.nameLine + rest);

    // Open on a fresh input window: the report names the person as the file holds the name.
    unloadAll();
    input().Show();
    qztest::seams().reset();
    qztest::seams().fileAnswers.push_back(path);
    click(input(), "cmdOpen");
    EXPECT_TRUE(qztest::seams().messages.empty()) << qztest::seams().lastPrompt().toStdString();
    ASSERT_TRUE(display().IsVisible());
    // The reopened name shows each character the file could not hold as "?", or without it when it
    // was left out.
    EXPECT_TRUE(shownReport().startsWith("Name: " + c.reopened + "\n")) << c.reopened.toStdString();
  }
}

TEST_F(ChineseWindows, SaveQuestionAboutManyCharactersFitsOnTheScreen) {
  QString name;
  // 3000 consecutive characters from U+4E00, none of which the file can hold.
  for (char16_t c = 0x4E00; c < 0x4E00 + 3000; ++c) name += QChar(c);
  input().Show();
  ASSERT_TRUE(qztest::Paste(find<QLineEdit>(input(), "txtName"), name));
  calculate();
  ASSERT_TRUE(display().IsVisible()) << qztest::seams().lastPrompt().toStdString();
  openReport([] { click(report(), "cmdSave"); });  // answered No
  ASSERT_EQ(qztest::seams().messages.size(), 1u);
  QStringList named;
  // The question names the first 40 characters and counts the rest: 3000 - 40 = 2960.
  for (int i = 0; i < 40; ++i) named << name.at(i);
  EXPECT_EQ(qztest::seams().lastPrompt(), SaveQuestion(named.join(' ') + " and 2960 more", ""));
  EXPECT_TRUE(qztest::seams().fileRequests.empty());

  // The whole box on the screen, its buttons in reach.
  const std::unique_ptr<QMessageBox> box = ui::MakeMessageBox(qztest::seams().messages[0]);
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  EXPECT_LE(box->frameGeometry().height(), box->screen()->availableGeometry().height());
}

TEST_F(ChineseWindows, PrintsTheFramedReportOnTheDefaultPrinter) {
  enter("Ann", "1", "January", "1970");
  calculate();
  const QString first = qztest::TempPath("print-1.pdf");
  const QString second = qztest::TempPath("print-2.pdf");
  QString printed;
  openReport([&] {
    // Printing twice, each time to its own PDF, checks that a second print does not add to the
    // first one's output.
    for (const QString& pdf : {first, second}) {
      qztest::seams().defaultPrinterPdf = pdf;
      click(report(), "cmdPrint");
    }
    printed = find<ui::RichTextBox>(report(), "RTB1")->Text();
  });
  EXPECT_TRUE(qztest::seams().messages.empty());
  const QString text = qztest::PdfText(first);
  EXPECT_TRUE(text.contains("Name: Ann"));
  EXPECT_TRUE(text.contains("Most Favorable Number by Chinese Numerology"));
  EXPECT_TRUE(text.contains("North"));
  EXPECT_EQ(text.count(ReportFooter()), 6);  // four in the report, one above and one below
  EXPECT_TRUE(text.trimmed().startsWith(ReportFooter()));
  EXPECT_EQ(qztest::PdfText(second), text);  // the buffer keeps one copy only
  EXPECT_EQ(qztest::PrintoutFaults(first, printed).toStdString(), "");  // the framed report alone: no page numbers
}

// No default printer PDF is set, so no printer is found and the message says so.
TEST_F(ChineseWindows, PrintWithoutAPrinterSaysSo) {
  enter("Ann", "1", "January", "1970");
  calculate();
  openReport([] { click(report(), "cmdPrint"); });
  ASSERT_EQ(qztest::seams().messages.size(), 1u);
  EXPECT_TRUE(qztest::seams().lastPrompt().contains("printer"));
}

TEST_F(ChineseWindows, HiddenOpenByItsAccessKeySilentlyKeepsTheReportUnlessItReads) {
  enter("Ann", "1", "January", "1970");
  calculate();
  const QString good = qztest::TempPath("saved.qzs");
  // The file's bytes are written exactly as given.
  qztest::WriteAll(good, QByteArray::fromHex("229DBE7596C3C3225A9F0D0A"));  // "Hi Ann" quoted, then another field
  const QString empty = qztest::TempPath("empty.qzs");
  qztest::WriteAll(empty, QByteArray());
  QString before, afterCancel, afterMissing, afterEmpty, afterGood;
  QRect area, buttonArea;
  openReport([&] {
    QMainWindow* w = report().window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* cmdOpen = find<QPushButton>(report(), "cmdOpen");
    // The button's geometry is compared with its parent's rectangle to check that the button lies
    // outside the visible area.
    area = cmdOpen->parentWidget()->rect();
    buttonArea = cmdOpen->geometry();
    before = reportText();
    // With no file answer queued, this first press is a cancel.
    pressAltO(w);  // cancelled

    afterCancel = reportText();
    qztest::seams().fileAnswers.push_back(qztest::TempPath("missing.qzs"));
    pressAltO(w);
    afterMissing = reportText();
    qztest::seams().fileAnswers.push_back(empty);
    pressAltO(w);
    afterEmpty = reportText();
    qztest::seams().fileAnswers.push_back(good);
    pressAltO(w);
    afterGood = reportText();
  });
  EXPECT_FALSE(area.intersects(buttonArea));  // below the visible area
  // Four presses make four requests: cancelled, missing file, empty file, readable file.
  ASSERT_EQ(qztest::seams().fileRequests.size(), 4u);
  const ui::FileDialogRequest& request = qztest::seams().fileRequests[0];
  EXPECT_EQ(request.title, "Select the source file");
  EXPECT_EQ(request.defaultExt, "qzs");
  EXPECT_TRUE(request.filter.endsWith("|*.qzs"));
  EXPECT_TRUE(request.mustExist);
  EXPECT_FALSE(before.isEmpty());
  EXPECT_EQ(afterCancel, before);
  EXPECT_EQ(afterMissing, before);
  EXPECT_EQ(afterEmpty, before);
  EXPECT_TRUE(qztest::seams().messages.empty()) << qztest::seams().lastPrompt().toStdString();  // none, whatever the file
  EXPECT_EQ(afterGood, "Hi Ann");
}

// Tab and Shift+Tab move the focus out of the editable report; no tab goes into it.
TEST_F(ChineseWindows, TabAndShiftTabLeaveTheReportBox) {
  enter("Ann", "1", "January", "1970");
  calculate();
  QString before, after;
  QStringList reached;
  openReport([&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(report().window()));
    auto* rtb = find<ui::RichTextBox>(report(), "RTB");
    ASSERT_FALSE(rtb->isReadOnly());
    before = reportText();
    for (const auto& [key, mods] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
      // A click inside the report before each key puts the focus back in it, so both keys start
      // from the box.
      QTest::mouseClick(rtb->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      ASSERT_TRUE(rtb->hasFocus());
      QTest::keyClick(QApplication::focusWidget(), key, mods);
      reached << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    after = reportText();
  });
  // The text is unchanged, so neither key inserted a tab.
  EXPECT_EQ(after, before);
  ASSERT_EQ(reached.size(), 2);
  EXPECT_NE(reached[0], "RTB");
  EXPECT_NE(reached[1], "RTB");
}

// The menu title keeps Alt+F: the first press opens the File menu and calculates nothing.
TEST_F(ChineseWindows, AltFOpensTheFileMenuAtTheFirstPress) {
  input().Show();
  qztest::Activate(input().window());
  // The key goes to the focused widget, or to the window when nothing has focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : input().window(), Qt::Key_F,
                  Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "mnuFile");
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_TRUE(qztest::seams().messages.empty()) << qztest::seams().lastPrompt().toStdString();
  EXPECT_FALSE(display().IsLoaded());
}

TEST_F(ChineseWindows, EachSaveBuildsAFreshReport) {
  enter("Ann", "1", "January", "1970");
  calculate();
  QString scribbled;
  openReport([&] {
    auto* rtb = find<ui::RichTextBox>(report(), "RTB");
    ASSERT_TRUE(qztest::Click(rtb->viewport()));
    // Ctrl+Home puts the typed text at the very start of the report.
    QTest::keyClick(rtb, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(rtb, "scribbled over");
    scribbled = reportText();
  });
  ASSERT_TRUE(scribbled.startsWith("scribbled overName: Ann"));
  // The second save opens the report again. It is rebuilt from the reading, so the scribbled text
  // is gone.
  const QString second = shownReport();
  EXPECT_TRUE(second.startsWith("Name: Ann"));
  EXPECT_FALSE(second.contains("scribbled"));
}
