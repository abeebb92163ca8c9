/*
 * Builds the window that shows six result texts behind a tab bar: six read-only boxes share one
 * grid cell, and only the box of the current tab is visible. A caption label above the boxes names
 * that tab's value, taken from results_. SetBoxText, BoxText and ShowFirstTab each call Load()
 * before touching the widgets, and convert text through kabbalah::ToBoxText and FromBoxText. Back
 * clears the input form's name boxes, hides this window and shows the input form; Print opens the
 * save form modally.
 */
#include "kabbalah/frm_kabbalah_numerology_display.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "kabbalah/core/kabbalah_numbers.h"
#include "kabbalah/frm_kabbalah_numerology_main.h"
#include "kabbalah/frm_kabbalah_numerology_save.h"
#include "kabbalah/kabbalah_window_parts.h"
#include "shell/common_menu.h"
#include "shell/shell_windows.h"
#include "ui/controls.h"

namespace {
// Three tables that share one index, the tab: its caption, the caption prefix shown before its
// value, and the placeholder text its box holds until results are set.
const char* const kTabCaptions[6] = {"Lucky Number",           "Lucky Color",           "Money Number",
                                     "First Health Indication", "First Health Influence", "Second Health Indication"};
const char* const kCaptionPrefixes[6] = {"Lucky Number is",
                                         "Lucky Color is",
                                         "Money Number is",
                                         "First Health Indication Number is",
                                         "First Health Influence Number is",
                                         "Second Health Indication Number is"};
const char* const kInitialTexts[6] = {"Lucky No", "LuckyColor", "Money No", "First Health Indication",
                                      "First Health Influence", "Second Health Indication"};

// Tab 4 is the one numeric value and is formatted here; any index above 4 falls to
// SecondHealthIndication.
QString captionValue(const kabbalah::KabbalahResults& r, int tab) {
  switch (tab) {
    case 0: return r.LuckyNumber;
    case 1: return r.LuckyColor;
    case 2: return r.MoneyNumber;
    case 3: return r.FirstHealthIndication;
    case 4: return QString::number(r.FirstHealthInfluence);
    default: return r.SecondHealthIndication;
  }
}
}  // namespace

// The six object names are listed in tab order; the function-static list is built on the first
// call.
const QStringList& frmKabbalahNumerologyDisplay::BoxNames() {
  static const QStringList names = {"txtDescriptionLuckyNo",      "txtDescriptionLuckyColor",
                                    "txtDescriptionMoneyNo",      "txtDescriptionFHIndication",
                                    "txtDescriptionFHInfluence",  "txtDescriptionSHIndication"};
  return names;
}

void frmKabbalahNumerologyDisplay::CreateControls(QMainWindow* w) {
  w->setWindowTitle(kabbalah::kWindowCaption);
  shell::CommonMenuSet(w, className(),
                       {{QStringLiteral("mnuPrint"), [this] { mnuPrint_Click(); }},
                        {QStringLiteral("mnuBack"), [this] { mnuBack_Click(); }},
                        {QStringLiteral("mnuExit"), [this] { mnuExit_Click(); }}});

  // The banner column's parent widget becomes the central widget at the end, and both frames are
  // created inside it.
  QVBoxLayout* outer = kabbalah::BannerColumn(w);
  QWidget* central = outer->parentWidget();

  auto* Frame1 = new ui::Frame(QString(), central);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* body = new QVBoxLayout(Frame1);
  auto* Label1 = new ui::Label(QStringLiteral("QZ Kabbalah Numerology Interpretation"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(false);
  QFont headingFont = Label1->font();
  headingFont.setBold(true);
  // The heading is 1.4 times the default size; for example, 9 pt becomes 12.6 pt.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
  Label1->setFont(headingFont);
  Label1->setAlignment(Qt::AlignCenter);
  body->addWidget(Label1);

  TScript = new QTabBar(Frame1);
  TScript->setObjectName(QStringLiteral("TScript"));
  TScript->setExpanding(false);
  TScript->setUsesScrollButtons(false);
  TScript->setDrawBase(true);
  for (const char* tab : kTabCaptions) TScript->addTab(QString::fromLatin1(tab));
  TScript->setCurrentIndex(0);
  body->addWidget(TScript);

  // This text is replaced the first time TScript_Click runs.
  lblCaption = new ui::Label(QStringLiteral("Second Health Indication"), Frame1);
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  lblCaption->setWordWrap(false);
  QFont captionFont = lblCaption->font();
  captionFont.setBold(true);
  lblCaption->setFont(captionFont);
  body->addWidget(lblCaption);

  auto* boxArea = new QGridLayout;
  boxes.clear();
  for (int i = 0; i < 6; ++i) {
    auto* box = new QPlainTextEdit(Frame1);
    box->setObjectName(BoxNames()[i]);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // All six boxes sit in the one cell, so this minimum sets the size of the visible text area.
    box->setMinimumSize(640, 230);
    box->setPlainText(kabbalah::ToBoxText(QString::fromLatin1(kInitialTexts[i]) + QStringLiteral("\r\n")));
    // Only box 0 starts visible, which matches the current index of 0 set on the tab bar.
    box->setVisible(i == 0);
    boxArea->addWidget(box, 0, 0);
    boxes.append(box);
  }
  body->addLayout(boxArea);
  outer->addWidget(Frame1);

  // A click on a tab, also on the selected one, shows its box.
  QObject::connect(TScript, &QTabBar::tabBarClicked, TScript, [this](int index) {
    // tabBarClicked gives -1 for a click outside any tab. When the index changes, currentChanged
    // also runs TScript_Click, so it may run twice; both runs leave the same state.
    if (index < 0) return;
    TScript->setCurrentIndex(index);
    TScript_Click();
  });
  // This connection covers tab changes made by keyboard and by code.
  QObject::connect(TScript, &QTabBar::currentChanged, TScript, [this](int) { TScript_Click(); });

  auto* Frame5 = new ui::Frame(QString(), central);
  Frame5->setObjectName(QStringLiteral("Frame5"));
  auto* bottom = new QHBoxLayout(Frame5);
  auto* cmdBack = new QPushButton(QStringLiteral("&Back"), Frame5);
  cmdBack->setObjectName(QStringLiteral("cmdBack"));
  auto* cmdPrint = new QPushButton(QStringLiteral("&Print"), Frame5);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  QObject::connect(cmdBack, &QPushButton::clicked, cmdBack, [this] { cmdBack_Click(); });
  QObject::connect(cmdPrint, &QPushButton::clicked, cmdPrint, [this] { cmdPrint_Click(); });
  bottom->addWidget(cmdBack);
  QWidget* promotion = shell::PromotionLabels(Frame5, shell::PromoFront::FullBrand, false);
  promotion->setMinimumHeight(48);
  bottom->addWidget(promotion, 1);
  bottom->addWidget(cmdPrint);
  outer->addWidget(Frame5);

  w->setCentralWidget(central);
}

void frmKabbalahNumerologyDisplay::Form_Unload() { frmMain::instance().Show(); }

// An out-of-range tab is ignored, but only after Load() has run.
void frmKabbalahNumerologyDisplay::SetBoxText(int tab, const QString& text) {
  Load();
  if (tab < 0 || tab >= boxes.size()) return;
  boxes[tab]->setPlainText(kabbalah::ToBoxText(text));
}

QString frmKabbalahNumerologyDisplay::BoxText(int tab) {
  Load();
  if (tab < 0 || tab >= boxes.size()) return {};
  return kabbalah::FromBoxText(boxes[tab]->toPlainText());
}

void frmKabbalahNumerologyDisplay::ShowFirstTab() {
  Load();
  if (TScript->currentIndex() != 0) TScript->setCurrentIndex(0);  // runs TScript_Click
  // It is called again even when the index was already 0, since setCurrentIndex emits nothing
  // then; this refreshes the caption from the current results_.
  TScript_Click();
}

// A tab of -1, or any call before the boxes exist, fails the range check and does nothing.
void frmKabbalahNumerologyDisplay::TScript_Click() {
  const int tab = TScript->currentIndex();
  if (tab < 0 || tab >= boxes.size()) return;
  for (int i = 0; i < boxes.size(); ++i) boxes[i]->setVisible(i == tab);
  // The prefix and value are joined by two spaces, for example "Lucky Number is  7".
  lblCaption->setText(QString::fromLatin1(kCaptionPrefixes[tab]) + QStringLiteral("  ") + captionValue(results_, tab));
}

// The input form's three name boxes are found by object name, and any box not found is skipped.
void frmKabbalahNumerologyDisplay::cmdBack_Click() {
  frmKabbalahNumerologyMain& input = frmKabbalahNumerologyMain::instance();
  for (const char* name : {"txtFirstName", "txtMiddleName", "txtLastName"})
    if (auto* box = input.control<QLineEdit>(QString::fromLatin1(name))) box->clear();
  Hide();
  input.Show();
}

void frmKabbalahNumerologyDisplay::cmdPrint_Click() { frmKabbalahNumerologySave::instance().ShowModal(); }
