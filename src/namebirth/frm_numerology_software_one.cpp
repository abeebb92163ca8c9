/*
 * Runs a one-window name and birth-date numerology calculator whose layout is given in twips. The
 * user types a full name and picks a day, month and year. option1_Click locks the inputs and packs
 * the date into the hidden Text6 as month, day and year digits. After checking the fields it fills
 * Text2 with the name number and Text7 with the birth number. The display steps then read those
 * boxes to fill the meaning, zodiac sign, planet, element, letters, colours and pictures.
 * Option2_Click undoes all of this and shrinks the window to its input-only size.
 */
#include "namebirth/frm_numerology_software_one.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <optional>

#include "namebirth/core/numerology_software.h"
#include "services/calendar.h"
#include "services/file_io.h"
#include "services/web_pages.h"
#include "shell/common_menu.h"
#include "shell/shell_windows.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/plain_text.h"
#include "ui/screen_fit.h"
#include "ui/style.h"

namespace nb = modNumerologySoftware;

namespace {
// The layout is drawn in twips, shown a quarter larger than its design so that the controls
// hold their text in the suite's font.
constexpr double kDesignScale = 1.25;
// Converts a twips length to pixels for the given widget, with the 1.25 enlargement applied.
int px(const QWidget* widget, int twips) { return ui::TwipsToPixels(widget, twips, kDesignScale); }

// Each of the four values is converted on its own, so all positions and sizes share one scale.
void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(px(widget, left), px(widget, top), px(widget, width), px(widget, height));
}

const QString kInvalidBirthdate = QStringLiteral("You Have Entered An Invalid Birthdate.  Please Retry.");

// Empties the text of an editable combo box; its list stays.
void emptyCombo(QComboBox* combo) {
  // Index -1 drops the selection, and the edit text is cleared as well, because an editable box
  // may still hold typed text.
  combo->setCurrentIndex(-1);
  combo->clearEditText();
}

QComboBox* editableCombo(QWidget* parent, const QString& name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  // The box holds exactly what was typed: no inline completion, no change of case.
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(12);
  return combo;
}

// A tooltip is set only when one is given.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption, const QString& tip = QString()) {
  auto* label = new ui::Label(caption, parent);
  label->setObjectName(name);
  label->setWordWrap(false);
  if (!tip.isEmpty()) ui::SetToolTip(label, tip);
  return label;
}

// Result labels start empty and wrap their text. Planet, element, letters and zodiac ask for the
// bold style; the colour lists and the meaning do not.
QLabel* resultLabel(QWidget* parent, const QString& name, const QString& tip, bool bold = false) {
  QLabel* label = plainLabel(parent, name, QString(), tip);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ui::SetOwnStyleSheet(label, bold ? QStringLiteral("color: #5a1a78; font-weight: bold;") : QStringLiteral("color: #5a1a78;"));
  return label;
}

// Scaled contents stretch each picture to the box, whatever the picture's own size.
QLabel* picture(QWidget* parent, const QString& name, const QString& tip) {
  auto* image = ui::Label::Picture(parent);
  image->setObjectName(name);
  ui::SetToolTip(image, tip);
  image->setScaledContents(true);
  image->setFrameShape(QFrame::Panel);
  image->setFrameShadow(QFrame::Sunken);
  ui::SetOwnStyleSheet(image, QStringLiteral("background: #14102a;"));
  return image;
}

// Read-only, because only the calculation fills the number boxes.
QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& tip) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  ui::SetToolTip(box, tip);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignCenter);
  ui::SetOwnStyleSheet(box, QStringLiteral("font-weight: bold; padding: 0px;"));
  return box;
}

// A picture is read only from a regular file of a sane size: a FIFO or device in the picture
// folder would hold the window for ever.
constexpr qint64 kLargestPicture = 32 * 1024 * 1024;
// Returns false when the file cannot be read, is larger than kLargestPicture, or holds nothing
// QPixmap can decode. On false the pixmap is not used by any caller.
bool loadPicture(QPixmap& pixmap, const QString& fileName) {
  const std::optional<QByteArray> bytes = ReadSmallFile(nb::PicturePath(fileName), kLargestPicture);
  return bytes && pixmap.loadFromData(*bytes);
}

// Clearing on failure keeps an earlier picture from staying next to new labels.
void setPicture(QLabel* image, const QString& fileName) {
  QPixmap pixmap;
  if (loadPicture(pixmap, fileName)) image->setPixmap(pixmap);
  else image->clear();
}
}  // namespace

// The input-only size holds the name, date, number boxes and buttons. The buttons end at 2280+375
// = 2655 twips, inside the 2740 height.
QSize frmNumerologySoftwareOne::CollapsedClientSize() const { return {px(client, 3945), px(client, 2740)}; }
// The full size adds the pictures, colours and meaning. Label2 ends at 120+7815 = 7935 twips
// across and the promotion row at 4320+615 = 4935 down, inside 8085 by 5010.
QSize frmNumerologySoftwareOne::ExpandedClientSize() const { return {px(client, 8085), px(client, 5010)}; }

// Load() runs first so client exists. The window counts as expanded only when the client is
// exactly the full size.
bool frmNumerologySoftwareOne::IsExpanded() {
  Load();
  return client && client->size() == ExpandedClientSize();
}

// Builds every control at a fixed twips position on one plain client widget, without layouts.
// SetExpanded then sizes the window to fit.
void frmNumerologySoftwareOne::CreateControls(QMainWindow* w) {
  w->setWindowTitle(QStringLiteral("QZ Numerology Software"));
  client = new QWidget(w);
  client->setObjectName(QStringLiteral("client"));
  w->setCentralWidget(client);

  // SiteDomain is appended to the link caption.
  auto* Label10 = new ui::Label(QStringLiteral("Click Here To Visit ") + SiteDomain, client);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label10->setWordWrap(false);
  Label10->setLinkStyle();
  ui::SetOwnStyleSheet(Label10, QStringLiteral("color: #1a3c8c; font-weight: bold; text-decoration: underline;"));
  place(Label10, 120, 120, 3735, 255);
  QObject::connect(Label10, &ui::Label::clicked, Label10, [this] { Label10_Click(); });

  place(plainLabel(client, QStringLiteral("Label13"), QStringLiteral("Your Full Name")), 120, 550, 1455, 260);
  Text1 = new QLineEdit(client);
  Text1->setObjectName(QStringLiteral("Text1"));
  ui::SetToolTip(Text1, QStringLiteral("Enter letters and spaces only."));
  place(Text1, 120, 810, 3735, 360);
  ui::OnKeyPress(Text1, [this](QKeyEvent* event) { return Text1_KeyPress(event); });

  place(plainLabel(client, QStringLiteral("Label7"), QStringLiteral("Day")), 240, 1200, 600, 255);
  place(plainLabel(client, QStringLiteral("Label4"), QStringLiteral("Month")), 1320, 1200, 1000, 255);
  place(plainLabel(client, QStringLiteral("Label8"), QStringLiteral("Year")), 2880, 1200, 900, 255);
  myday = editableCombo(client, QStringLiteral("myday"));
  place(myday, 120, 1470, 735, 360);
  // Combo1 lists the month names. option1_Click looks its text up in the same list to get the
  // month number.
  Combo1 = editableCombo(client, QStringLiteral("Combo1"));
  Combo1->addItems(calendar::MonthNames());
  place(Combo1, 840, 1470, 1695, 360);
  // myday and myyear get their items in Form_Load.
  myyear = editableCombo(client, QStringLiteral("myyear"));
  place(myyear, 2520, 1470, 1335, 360);

  place(plainLabel(client, QStringLiteral("Label1"), QStringLiteral("Name Number"),
                   QStringLiteral("Lets you know that the number that appears to the right of here is your name number.")),
        120, 1920, 1215, 285);
  Text2 = numberBox(client, QStringLiteral("Text2"), QStringLiteral("Your name number."));
  place(Text2, 1440, 1920, 360, 285);
  place(plainLabel(client, QStringLiteral("Label5"), QStringLiteral("Birth Number"),
                   QStringLiteral("This one lets you know your number to the right of here is your birth number.")),
        2160, 1920, 1215, 285);
  Text7 = numberBox(client, QStringLiteral("Text7"), QStringLiteral("This is your birth number."));
  place(Text7, 3480, 1920, 360, 285);

  auto* Option2 = new QPushButton(QStringLiteral("Clear"), client);
  Option2->setObjectName(QStringLiteral("Option2"));
  place(Option2, 1560, 2280, 975, 375);
  QObject::connect(Option2, &QPushButton::clicked, Option2, [this] { Option2_Click(); });
  auto* option1 = new QPushButton(QStringLiteral("Calculate"), client);
  option1->setObjectName(QStringLiteral("option1"));
  place(option1, 2640, 2280, 1215, 375);
  QObject::connect(option1, &QPushButton::clicked, option1, [this] { option1_Click(); });

  planet = resultLabel(client, QStringLiteral("planet"),
                       QStringLiteral("This is the name of the planet associated with you."), true);
  planet->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  place(planet, 4200, 200, 1275, 280);
  Image1 = picture(client, QStringLiteral("Image1"),
                   QStringLiteral("Here is the ultra cool picture I drew to represent the planet associated with you."));
  place(Image1, 4200, 480, 1275, 1605);
  place(plainLabel(client, QStringLiteral("Label3"), QStringLiteral("Element"),
                   QStringLiteral("This is the element box.  Only four things live in here.")),
        5640, 480, 855, 255);
  elements = resultLabel(client, QStringLiteral("elements"), QStringLiteral("Element related to your name number."), true);
  place(elements, 5640, 840, 855, 255);
  place(plainLabel(client, QStringLiteral("Label6"), QStringLiteral("Letters"),
                   QStringLiteral("This is the letters box.  Up to three things live in here at any given time.")),
        5640, 1320, 855, 255);
  letters = resultLabel(client, QStringLiteral("letters"), QStringLiteral("Letters associated with your name number."), true);
  place(letters, 5640, 1680, 855, 255);
  zodiac = resultLabel(client, QStringLiteral("zodiac"), QStringLiteral("This is the Zodiac associated with you."), true);
  zodiac->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  place(zodiac, 6600, 200, 1275, 280);
  Image2 = picture(client, QStringLiteral("Image2"),
                   QStringLiteral("Here is the ultra cool drawing I made of the Zodiac that is associated to you."));
  place(Image2, 6600, 480, 1275, 1605);

  place(plainLabel(client, QStringLiteral("Label9"), QStringLiteral("Primary Colors"),
                   QStringLiteral("Just a label to let you know that the names of colors below here are your primary "
                                  "colors.")),
        4200, 2160, 1695, 255);
  pcolors = resultLabel(client, QStringLiteral("pcolors"), QStringLiteral("Here is your list of primary colors."));
  place(pcolors, 4200, 2520, 1755, 495);
  place(plainLabel(client, QStringLiteral("Label11"), QStringLiteral("Secondary Colors"),
                   QStringLiteral("Just a label to let you know that the names of colors below here are your secondary "
                                  "colors.")),
        6120, 2160, 1755, 255);
  scolors = resultLabel(client, QStringLiteral("scolors"), QStringLiteral("Here is your list of secondary colors."));
  place(scolors, 6120, 2520, 1755, 495);

  // Label2 holds the name number's meaning across the full client width.
  Label2 = resultLabel(client, QStringLiteral("Label2"), QString());
  Label2->setStyleSheet(QString());
  place(Label2, 120, 3120, 7815, 1575);

  // The promotion pair lies in front of the meaning where they meet.
  QWidget* promotion = shell::PromotionLabels(client, shell::PromoFront::FullBrand, false);
  place(promotion, 0, 4320, 6345, 615);
  promotion->raise();

  auto* Label12 = new ui::Label(QStringLiteral("Co-brand this software. See help for details"), client);
  Label12->setObjectName(QStringLiteral("Label12"));
  Label12->setLinkStyle();
  Label12->setAlignment(Qt::AlignCenter);
  ui::SetOwnStyleSheet(Label12, QStringLiteral("color: #1a3c8c;"));
  place(Label12, 6480, 4320, 1455, 615);
  QObject::connect(Label12, &ui::Label::clicked, Label12, [this] { Label12_Click(); });

  // Text6 is never shown. It carries the packed date digits from option1_Click to the birth-number
  // and zodiac steps.
  Text6 = new QLineEdit(client);
  Text6->setObjectName(QStringLiteral("Text6"));
  place(Text6, 4560, 5640, 855, 285);
  Text6->hide();

  shell::CommonMenuSet(w, className(),
                       {{QStringLiteral("mnuCalc"), [this] { mnuCalc_Click(); }},
                        {QStringLiteral("mnuClr"), [this] { mnuClr_Click(); }},
                        {QStringLiteral("mnuVOS"), [this] { mnuVOS_Click(); }},
                        {QStringLiteral("mnuExit"), [this] { mnuExit_Click(); }},
                        {QStringLiteral("mnuhp"), [this] { mnuhp_Click(); }},
                        {QStringLiteral("mnuVS"), [this] { mnuVS_Click(); }},
                        {QStringLiteral("mnuDonate"), [this] { mnuDonate_Click(); }}});
  // The window first takes its full size; Option2_Click collapses it.
  SetExpanded(true);
}

// Fixes the client at one of the two sizes and sizes the window to match, with room for the menu
// bar. The fixed size leaves the user no way to resize it.
void frmNumerologySoftwareOne::SetExpanded(bool expanded) {
  const QSize size = expanded ? ExpandedClientSize() : CollapsedClientSize();
  client->setFixedSize(size);
  QMainWindow* w = window();
  int menuHeight = 0;
  if (QMenuBar* bar = w->menuBar()) {
    // A menu bar can wrap onto more rows when narrow, so its height is asked for at the client
    // width. A non-positive answer means it reports no such height, and the size hint is used
    // instead.
    menuHeight = bar->heightForWidth(size.width());
    if (menuHeight <= 0) menuHeight = bar->sizeHint().height();
  }
  w->setFixedSize(size.width(), size.height() + menuHeight);
  // The window grows from where it stands; what would pass the screen's edge is moved back onto it.
  if (w->isVisible()) ui::KeepOnScreen(w);
}

void frmNumerologySoftwareOne::Form_Load() {
  // The picture folder must be there: without the sun picture nothing can be shown.
  QPixmap probe;
  // Refuses to run at all when the sun picture cannot be loaded: the message is shown and the
  // process ends with code 0.
  if (!loadPicture(probe, QStringLiteral("sun.jpg"))) {
    ui::MsgBox(QStringLiteral("Pictures Folder Is Missing\r\nPictures Have Been Moved Or Deleted."),
               ui::MsgStyle::Critical, QStringLiteral("Please Reinstall The Software"));
    ui::EndProcess(0);
    return;
  }
  // The probe picture is set and then cleared, so the planet box starts empty.
  Image1->setPixmap(probe);
  Image1->clear();

  // Resets every field and collapses the window before the date lists are filled.
  Option2_Click();

  for (int year = 1900; year <= 2010; ++year) myyear->addItem(QString::number(year));
  // Days are written with two digits, so the packed date always holds two day digits: 7 is listed
  // as 07.
  for (int day = 1; day <= 31; ++day) myday->addItem(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
  // Filling a list selects its first item; the boxes stay empty.
  emptyCombo(myyear);
  emptyCombo(myday);
}

void frmNumerologySoftwareOne::Form_Unload() { frmMain::instance().Show(); }

// Load() makes sure the controls exist when this runs from a menu or from option1_Click.
void frmNumerologySoftwareOne::Option2_Click() {
  Load();
  for (QWidget* input : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(myday), static_cast<QWidget*>(myyear),
                         static_cast<QWidget*>(Combo1)})
    input->setEnabled(true);
  Text1->setReadOnly(false);
  // Text1 and Text6 become editable again after option1_Click made them read-only.
  Text6->setReadOnly(false);

  SetExpanded(false);

  for (QLabel* label : {planet, zodiac, elements, letters, pcolors, scolors}) label->clear();
  Image1->clear();
  Image2->clear();

  Text1->clear();
  Text2->clear();
  Text6->clear();
  Text7->clear();
  emptyCombo(Combo1);
  emptyCombo(myday);
  emptyCombo(myyear);
  Label2->clear();
}

// Load() makes sure the controls exist when this runs from the menu.
void frmNumerologySoftwareOne::option1_Click() {
  Load();
  for (QWidget* input : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(myday), static_cast<QWidget*>(myyear),
                         static_cast<QWidget*>(Combo1)})
    input->setEnabled(false);

  // The date text: month number, day, year. It starts empty on every calculation, so a
  // month that is not one of the names never leaves an earlier date in front.
  Text6->clear();
  // indexOf gives -1 for any text that is not exactly a month name, and then no month digits are
  // written.
  const qsizetype month = calendar::MonthNames().indexOf(Combo1->currentText());
  // The month number is 1-based and zero-padded: March, at index 2, gives 03.
  if (month >= 0) Text6->setText(QStringLiteral("%1").arg(month + 1, 2, 10, QLatin1Char('0')));
  // A typed one-digit day is padded in the box itself, so the box then shows the padded value.
  if (myday->currentText().size() == 1) myday->setEditText(QStringLiteral("0") + myday->currentText());
  // For example, March, 7 and 1985 give 03071985.
  Text6->setText(Text6->text() + myday->currentText() + myyear->currentText());

  Text1->setReadOnly(true);
  Text6->setReadOnly(true);

  // These checks run only after Text6 is built. On failure Option2_Click clears Text6 and unlocks
  // the inputs again.
  if (Combo1->currentText().isEmpty() || myday->currentText().isEmpty() || myyear->currentText().isEmpty()) {
    ui::MsgBox(kInvalidBirthdate, ui::MsgStyle::Information);
    Option2_Click();
    return;
  }
  // Text1 is compared with an empty string, so a name of spaces alone passes this check.
  if (Text1->text() == QString()) {
    ui::MsgBox(QStringLiteral("You Must Enter Your Full Name."), ui::MsgStyle::OkOnly,
               QStringLiteral("Missing Information"));
    Option2_Click();
    return;
  }

  // The order matters. The meaning, planet and colour steps read Text2, and the birth-number and
  // zodiac steps read Text6, so both must be filled first.
  ComputeNameNumber();
  ComputeBirthNumber();
  ShowNameNumberMeaning();
  ShowZodiacSign();
  ShowPlanetElementLetters();
  ShowNameNumberColors();

  SetExpanded(true);
}

void frmNumerologySoftwareOne::ComputeNameNumber() { Text2->setText(nb::ComputeNameNumber(Text1->text())); }

void frmNumerologySoftwareOne::ComputeBirthNumber() { Text7->setText(nb::ComputeBirthNumber(Text6->text())); }

void frmNumerologySoftwareOne::ShowNameNumberMeaning() {
  // When the number has no meaning, Label2 keeps its text.
  if (auto meaning = nb::NameNumberMeaning(Text2->text())) Label2->setText(*meaning);
}

void frmNumerologySoftwareOne::ShowZodiacSign() {
  if (auto row = nb::ZodiacSignOf(Text6->text())) {
    // A sign picture that cannot be read leaves the picture box as it was.
    QPixmap pixmap;
    if (loadPicture(pixmap, row->picture)) Image2->setPixmap(pixmap);
    zodiac->setText(row->sign);
    return;
  }
  // The reset and the message come only when the sign label holds no text.
  if (zodiac->text().isEmpty()) {
    Option2_Click();
    ui::MsgBox(kInvalidBirthdate, ui::MsgStyle::Critical, QStringLiteral("Invalid Birthday"));
  }
}

void frmNumerologySoftwareOne::ShowPlanetElementLetters() {
  auto row = nb::PlanetElementLettersOf(Text2->text());
  // When the number has no row, the planet picture, planet, element and letters stay as they were.
  if (!row) return;
  // A planet picture that cannot be read shows no picture; the labels are still filled.
  setPicture(Image1, row->picture);
  planet->setText(row->planet);
  elements->setText(row->element);
  letters->setText(row->letters);
}

void frmNumerologySoftwareOne::ShowNameNumberColors() {
  auto colors = nb::NameNumberColorsOf(Text2->text());
  // When the number has no colours, both colour labels stay as they were.
  if (!colors) return;
  pcolors->setText(colors->primary);
  scolors->setText(colors->secondary);
}

// Returns true to swallow the key. Only a single ASCII digit 0 to 9 is refused; letters, spaces,
// signs and keys that type nothing all reach the box.
bool frmNumerologySoftwareOne::Text1_KeyPress(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.size() != 1 || typed[0] < u'0' || typed[0] > u'9') return false;
  // The digit never reaches the box, so a selection the user had stays as it was.
  ui::MsgBox(QStringLiteral("Enter Alphabetical Letters Only."), ui::MsgStyle::OkOnly);
  return true;
}

// Both link labels and the two site menu items open the same site root page.
void frmNumerologySoftwareOne::Label10_Click() { nb::OpenWebPage(nb::SiteRootAddress()); }
void frmNumerologySoftwareOne::Label12_Click() { nb::OpenWebPage(nb::SiteRootAddress()); }
void frmNumerologySoftwareOne::mnuCalc_Click() { option1_Click(); }
void frmNumerologySoftwareOne::mnuClr_Click() { Option2_Click(); }
void frmNumerologySoftwareOne::mnuVOS_Click() { nb::OpenWebPage(nb::SiteRootAddress()); }
void frmNumerologySoftwareOne::mnuExit_Click() { Unload(); }
// Help and donation open their own pages.
void frmNumerologySoftwareOne::mnuhp_Click() { nb::OpenWebPage(nb::HelpPageAddress()); }
void frmNumerologySoftwareOne::mnuVS_Click() { nb::OpenWebPage(nb::SiteRootAddress()); }
void frmNumerologySoftwareOne::mnuDonate_Click() { nb::OpenWebPage(nb::DonationPageAddress()); }
