/*
 * Builds the Kabbalah numerology input window, checks what the user entered and passes the
 * computed results to the display window. CreateControls lays out three name boxes and six
 * birth-detail lists, and Form_Load fills the lists. Each name box sends typed keys through
 * txtName_KeyPress and committed input-method text through committedCharacter. Both use
 * filterCharacter, so the boxes hold only capitals and spaces. cmdNext_Click runs ValidateInput
 * first, then reads the same controls again, computes the results and fills six display boxes
 * before hiding this window behind the display. Unloading the window shows the main window again.
 */
#include "kabbalah/frm_kabbalah_numerology_main.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kabbalah/core/english_calendar.h"
#include "kabbalah/core/kabbalah_numbers.h"
#include "kabbalah/frm_kabbalah_numerology_display.h"
#include "kabbalah/kabbalah_window_parts.h"
#include "services/calendar.h"
#include "services/text_rules.h"
#include "services/update_reminder.h"
#include "shell/common_menu.h"
#include "shell/shell_windows.h"
#include "ui/controls.h"
#include "ui/msgbox.h"

namespace {
// Read-only drop-down list that starts empty; Form_Load adds its items later.
QComboBox* pickList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  list->setMaxVisibleItems(15);
  return list;
}

QLineEdit* nameBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMinimumWidth(340);
  return box;
}

// What the name filter makes of one typed character.
enum class Typed { Pass, Capital, Refuse };
// Letters are judged by raw code point, so only ASCII letters count. 'q' is Capital, while 'Q',
// space, return and backspace pass. Digits, signs and any accented or non-Latin letter are
// refused.
Typed filterCharacter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return Typed::Pass;
  if (c >= U'a' && c <= U'z') return Typed::Capital;
  if (c == U' ' || c == kabbalah::kReturnChar || c == kabbalah::kBackspaceChar) return Typed::Pass;
  return Typed::Refuse;
}

// The name filter for text an input method commits: small letters become capitals.
std::optional<char32_t> committedCharacter(char32_t c) {
  switch (filterCharacter(c)) {
    case Typed::Pass: return c;
    // Small and capital ASCII letters lie 32 apart, so 'g' (103) becomes 'G' (71).
    case Typed::Capital: return c - 32;
    case Typed::Refuse: break;
  }
  return std::nullopt;
}

// One refusal message serves both typed keys and committed text.
void refuseTyped() { ui::MsgBox(QStringLiteral("Please Enter Only Alphabet"), ui::MsgStyle::Information); }

ui::Label* caption(QWidget* parent, const char* name, const QString& text) {
  auto* label = new ui::Label(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(false);
  return label;
}
}  // namespace

// Builds the window once. The name frame holds the three name rows at grid rows 0 to 2, the nested
// birth frame at row 3 across both columns, and the centred button at row 4. The promotion frame
// follows it in the banner column.
void frmKabbalahNumerologyMain::CreateControls(QMainWindow* w) {
  w->setWindowTitle(kabbalah::kWindowCaption);
  shell::CommonMenuSet(w, className(),
                       {{QStringLiteral("mnuNext"), [this] { mnuNext_Click(); }},
                        {QStringLiteral("mnuExit"), [this] { mnuExit_Click(); }}});

  QVBoxLayout* outer = kabbalah::BannerColumn(w);
  // BannerColumn returns a layout already set on a widget, and that widget becomes the central
  // widget at the end of this method.
  QWidget* central = outer->parentWidget();

  auto* fraName = new ui::Frame(QStringLiteral("Please Fill In The Below Details"), central);
  fraName->setObjectName(QStringLiteral("fraName"));
  auto* nameLayout = new QGridLayout(fraName);
  nameLayout->setHorizontalSpacing(12);
  txtFirstName = nameBox(fraName, "txtFirstName");
  txtMiddleName = nameBox(fraName, "txtMiddleName");
  txtLastName = nameBox(fraName, "txtLastName");
  nameLayout->addWidget(caption(fraName, "Label1", QStringLiteral("First Name")), 0, 0);
  nameLayout->addWidget(txtFirstName, 0, 1);
  nameLayout->addWidget(caption(fraName, "Label4", QStringLiteral("Middle Name")), 1, 0);
  nameLayout->addWidget(txtMiddleName, 1, 1);
  nameLayout->addWidget(caption(fraName, "Label5", QStringLiteral(" Last Name")), 2, 0);
  nameLayout->addWidget(txtLastName, 2, 1);
  // Two hooks on each box: OnKeyPress judges single keys, and FilterTypedText handles text an
  // input method commits, so neither way can bring in a refused character.
  for (QLineEdit* box : {txtFirstName, txtMiddleName, txtLastName}) {
    // The box is captured by value, so each lambda inserts capitals into its own box.
    ui::OnKeyPress(box, [this, box](QKeyEvent* e) { return txtName_KeyPress(box, e); });
    ui::FilterTypedText(box, committedCharacter, refuseTyped);
  }

  auto* fraBirthDay = new ui::Frame(QStringLiteral("Your Birth Details"), fraName);
  fraBirthDay->setObjectName(QStringLiteral("fraBirthDay"));
  auto* birthLayout = new QGridLayout(fraBirthDay);
  birthLayout->setHorizontalSpacing(8);
  cmbDate = pickList(fraBirthDay, "cmbDate");
  cmbMonth = pickList(fraBirthDay, "cmbMonth");
  cmbYear = pickList(fraBirthDay, "cmbYear");
  cboMHH = pickList(fraBirthDay, "cboMHH");
  cboMMM = pickList(fraBirthDay, "cboMMM");
  cboMSS = pickList(fraBirthDay, "cboMSS");
  birthLayout->addWidget(caption(fraBirthDay, "Label2", QStringLiteral("Your Date of Birth")), 0, 0);
  birthLayout->addWidget(cmbDate, 0, 1);
  birthLayout->addWidget(cmbMonth, 0, 2);
  birthLayout->addWidget(cmbYear, 0, 3);
  birthLayout->addWidget(caption(fraBirthDay, "Label3", QStringLiteral("Your Time of Birth")), 1, 0);
  birthLayout->addWidget(cboMHH, 1, 1);
  birthLayout->addWidget(cboMMM, 1, 2);
  birthLayout->addWidget(cboMSS, 1, 3);
  nameLayout->addWidget(fraBirthDay, 3, 0, 1, 2);

  // The ampersand makes Alt+G the shortcut for the button.
  cmdNext = new QPushButton(QStringLiteral("&Get My Interpretation"), fraName);
  cmdNext->setObjectName(QStringLiteral("cmdNext"));
  QObject::connect(cmdNext, &QPushButton::clicked, cmdNext, [this] { cmdNext_Click(); });
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(cmdNext);
  buttonRow->addStretch();
  nameLayout->addLayout(buttonRow, 4, 0, 1, 2);
  outer->addWidget(fraName);

  auto* Frame5 = new ui::Frame(QString(), central);
  Frame5->setObjectName(QStringLiteral("Frame5"));
  auto* promoLayout = new QVBoxLayout(Frame5);
  QWidget* promotion = shell::PromotionLabels(Frame5, shell::PromoFront::FullBrand, false);
  promotion->setMinimumHeight(48);
  promoLayout->addWidget(promotion);
  outer->addWidget(Frame5);

  w->setCentralWidget(central);
}

void frmKabbalahNumerologyMain::Form_Load() {
  RemindToCheckForUpdate();
  // Day items run from 1 to 31 in order, so ValidateInput can take the day as the index plus 1.
  // The month list works the same way.
  for (int d = 1; d <= 31; ++d) cmbDate->addItem(QString::number(d));
  cmbMonth->addItems(calendar::MonthNames());
  for (int y = 1900; y <= 2999; ++y) cmbYear->addItem(QString::number(y));
  for (int h = 0; h <= 23; ++h) cboMHH->addItem(QString::number(h));
  for (int m = 0; m <= 59; ++m) {
    cboMMM->addItem(QString::number(m));
    cboMSS->addItem(QString::number(m));
  }
  // Each list starts on its first entry, so an untouched form reads day 1, the first month, 1900
  // and a time of 0:0:0.
  for (QComboBox* list : {cmbDate, cmbMonth, cmbYear, cboMHH, cboMMM, cboMSS}) list->setCurrentIndex(0);
}

// Closing this window brings the main window back.
void frmKabbalahNumerologyMain::Form_Unload() { frmMain::instance().Show(); }

void frmKabbalahNumerologyMain::CloseInputWindow() { Unload(); }

// Returns true when the key is handled here and must not reach the box. Returning false lets the
// box process the key as usual. A key that types no character passes untouched.
bool frmKabbalahNumerologyMain::txtName_KeyPress(QLineEdit* box, QKeyEvent* event) {
  const char32_t typed = ui::KeyCharacterCode(event);
  if (typed == 0) return false;  // keys that type nothing: arrows, Delete, Tab ...
  switch (filterCharacter(typed)) {
    case Typed::Pass: return false;
    // The capital is inserted here and the small letter swallowed. Typing 'm' puts 'M' at the
    // cursor, replacing any selected text.
    case Typed::Capital: box->insert(QString(QChar(char16_t(typed - 32)))); return true;
    case Typed::Refuse: break;
  }
  refuseTyped();
  return true;
}

// Shows a message and returns false at the first problem found. The middle name may be empty.
// Focus moves to the empty name box, but not to a date list.
bool frmKabbalahNumerologyMain::ValidateInput() {
  // A name of blanks only is no name.
  if (TrimBlanks(txtFirstName->text()).isEmpty()) {
    ui::MsgBox(QStringLiteral("Please Enter Your First Name"), ui::MsgStyle::Information);
    txtFirstName->setFocus();
    return false;
  }
  if (TrimBlanks(txtLastName->text()).isEmpty()) {
    ui::MsgBox(QStringLiteral("Please Enter Your Last Name"), ui::MsgStyle::Information);
    txtLastName->setFocus();
    return false;
  }
  // Day and month come from list positions, and the year from its text. Picking 31, the second
  // month and 2001 asks IsValidDate about day 31, month 2, year 2001.
  const int day = cmbDate->currentIndex() + 1;
  const int month = cmbMonth->currentIndex() + 1;
  const int year = TrimBlanks(cmbYear->currentText()).toInt();
  if (!calendar::IsValidDate(day, month, year)) {
    ui::MsgBox(month == 2 ? QStringLiteral("Please Enter Correct Date Or Month!")
                          : QStringLiteral("Please Enter Correct Date Or Month !"),
               ui::MsgStyle::Information);
    return false;
  }
  return true;
}

// Does nothing unless ValidateInput passes. The controls are read again afterwards: here the day
// comes from its text and the month as its name, which is the form GetDayOfWeek takes.
void frmKabbalahNumerologyMain::cmdNext_Click() {
  if (!ValidateInput()) return;
  const int year = TrimBlanks(cmbYear->currentText()).toInt();
  const QString month = TrimBlanks(cmbMonth->currentText());
  const int day = TrimBlanks(cmbDate->currentText()).toInt();
  const int birthWeekDay = kabbalah::GetDayOfWeek(year, month, day);
  // Only the hour of the birth time is passed on to the computation.
  const int birthHour = cboMHH->currentText().toInt();
  // The trimmed names are kept in members as well as passed to ComputeKabbalahResults.
  FirstName = TrimBlanks(txtFirstName->text());
  LastName = TrimBlanks(txtLastName->text());
  MiddleName = TrimBlanks(txtMiddleName->text());
  const kabbalah::KabbalahResults results =
      kabbalah::ComputeKabbalahResults(FirstName, MiddleName, LastName, birthHour, birthWeekDay);

  // Every box is written for the person on screen, also when a number has no text.
  frmKabbalahNumerologyDisplay& display = frmKabbalahNumerologyDisplay::instance();
  // The results are handed over before the box texts. Box 4 gets the first health influence number
  // converted to text.
  display.SetResults(results);
  display.SetBoxText(0, kabbalah::LuckyNumberBoxText());
  display.SetBoxText(1, kabbalah::LuckyColorBoxText());
  display.SetBoxText(2, kabbalah::MoneyBoxText(results.MoneyNumber));
  display.SetBoxText(3, kabbalah::HealthBoxText(results.FirstHealthIndication));
  display.SetBoxText(4, kabbalah::HealthBoxText(QString::number(results.FirstHealthInfluence)));
  display.SetBoxText(5, kabbalah::HealthBoxText(results.SecondHealthIndication));
  display.ShowFirstTab();
  display.Show();
  // Hide rather than Unload keeps this window's entries and does not trigger Form_Unload, so the
  // main window is not shown.
  Hide();
}
