/*
 * Builds and drives the dictionary's frame window: a toolbar of browser buttons and banner panels,
 * a left search panel with three mode buttons, a key box, a keyword list and a Display button, a
 * client area that hosts the web view window, and a bottom strip of promotion labels beside Exit.
 * Handlers that touch the dictionary run through guarded, which turns a failed allocation into a
 * message naming the unfinished task. Each search reads the dictionary rows afresh through
 * openDictionary, fills the list through listMatches or listAllKeys, then hands a key or link to
 * the web view singleton to load, navigate and show. The handlers use the widgets CreateControls
 * creates, and the resize handler does nothing until the search panel exists.
 */
#include "dictionary/frm_mdi.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <new>

#include "dictionary/core/web_address.h"
#include "dictionary/core/dictionary_search.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/core/dictionary_merge.h"
#include "dictionary/frame_widgets.h"
#include "dictionary/frm_numerology_dictionary_main.h"
#include "dictionary/frm_numerology_dictionary_pb.h"
#include "services/text_rules.h"
#include "services/web_pages.h"
#include "shell/common_menu.h"
#include "shell/shell_windows.h"
#include "ui/busy_wait.h"
#include "ui/common_dialog.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen_fit.h"

using namespace dictionary;

namespace {
// The line break the two-line message texts below are joined with.
QString Cr() { return QStringLiteral("\r"); }

// A caption label at 0.85 times its default point size (10 pt becomes 8.5 pt), carrying the given
// object name.
ui::Label* smallLabel(QWidget* parent, const QString& name, const QString& caption) {
  auto* label = new ui::Label(caption, parent);
  label->setObjectName(name);
  QFont f = label->font();
  f.setPointSizeF(f.pointSizeF() * 0.85);
  label->setFont(f);
  return label;
}

// A panel of the toolbar holding two lines of text.
QWidget* twoLines(QWidget* parent, const QString& name, QWidget* top, QWidget* bottom) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(10, 0, 10, 0);
  layout->setSpacing(0);
  // Reparenting hands both lines to the panel, which then owns them; margins are 10 pixels at the
  // sides only, with no spacing between the lines.
  top->setParent(panel);
  bottom->setParent(panel);
  layout->addWidget(top);
  layout->addWidget(bottom);
  return panel;
}
}  // namespace

// Measured against picLeft; inside CreateControls a local px measured against the window shadows
// this one, as picLeft is only created partway through.
int MDI::px(int twips) const { return ui::TwipsToPixels(picLeft, twips); }

void MDI::CreateControls(QMainWindow* w) {
  w->setWindowTitle(QStringLiteral("QZ Numerology Dictionary"));
  const auto px = [w](int twips) { return ui::TwipsToPixels(w, twips); };
  // A handler as the controls call it: one that runs out of memory stops with a message.
  const auto run = [this](Task task, void (MDI::*handler)()) {
    // The member pointer is stored and called on this when the control fires, so each connect and
    // list callback gets a plain callable.
    return [this, task, handler] { guarded(task, [&] { (this->*handler)(); }); };
  };

  // The browser toolbar.
  TB = new QToolBar(w);
  TB->setObjectName(QStringLiteral("TB"));
  TB->setMovable(false);
  TB->setFloatable(false);
  TB->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  TB->setIconSize(QSize(20, 20));
  w->addToolBar(Qt::TopToolBarArea, TB);
  const struct {
    const char* key;
    QStyle::StandardPixmap picture;
  } buttons[] = {{"Back", QStyle::SP_ArrowBack},        {"Forward", QStyle::SP_ArrowForward},
                 {"Stop", QStyle::SP_BrowserStop},      {"Refresh", QStyle::SP_BrowserReload},
                 {"Home", QStyle::SP_DirHomeIcon},      {"Search", QStyle::SP_FileDialogContentsView}};
  for (const auto& b : buttons) {
    const QString key = QString::fromLatin1(b.key);
    QAction* action = TB->addAction(w->style()->standardIcon(b.picture), key);
    action->setObjectName(key);
    // The data marks the action as a browser button: the minimum-width sum near the end counts
    // only actions with valid data, which the separator and the strip's widget action lack.
    action->setData(key);
    QObject::connect(action, &QAction::triggered,
                     [this, key] { guarded(Task::Display, [&] { TB_ButtonClick(key); }); });
  }
  TB->addSeparator();
  auto* strip = new PanelStrip(TB);
  strip->setObjectName(QStringLiteral("TBPanels"));
  ui::Label* Label61 = shell::ForumBanner(strip, QStringLiteral("Label61"), true);
  {
    QFont f = Label61->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    Label61->setFont(f);
    Label61->setWordWrap(true);
    // At 96 dots per inch (15 twips a pixel) 6900 twips is 460 pixels, the width the banner wraps
    // within.
    Label61->setFixedWidth(px(6900));
  }
  ui::Label* Label4 = smallLabel(strip, QStringLiteral("Label4"),
                                 QStringLiteral("Also from us: QZ Star Charter, free astrology software"));
  Label4->setLinkStyle(true);
  QObject::connect(Label4, &ui::Label::clicked, [] { OpenHomePage(); });
  strip->addPanel(twoLines(strip, QStringLiteral("Picture1"), Label61, Label4));
  const QString adPlace = QStringLiteral("Place you ad here permanently");
  const QString adContact = QStringLiteral("Write to ads@qzorbalinth.com");
  const struct {
    const char *panel, *place, *contact;
  } ads[] = {{"Picture3", "Label6", "Label5"}, {"Picture4", "Label8", "Label7"}, {"Picture2", "Label9", "Label10"}};
  for (const auto& ad : ads)
    strip->addPanel(twoLines(strip, QString::fromLatin1(ad.panel),
                             smallLabel(strip, QString::fromLatin1(ad.place), adPlace),
                             smallLabel(strip, QString::fromLatin1(ad.contact), adContact)));
  TB->addWidget(strip);

  auto* central = new QWidget(w);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // picTop: the donate button, kept at the right edge by the resize.
  picTop = new QWidget(central);
  picTop->setObjectName(QStringLiteral("picTop"));
  cmdDonate = new QPushButton(QStringLiteral("&Donate"), picTop);
  cmdDonate->setObjectName(QStringLiteral("cmdDonate"));
  // picTop has no layout, so the button takes its size hint here and MDIForm_Resize places it.
  cmdDonate->resize(cmdDonate->sizeHint());
  QObject::connect(cmdDonate, &QPushButton::clicked, [] { OpenDonatePage(); });
  // 645 twips, or the button's height plus 4 pixels where that is taller.
  picTop->setFixedHeight(std::max(px(645), cmdDonate->height() + 4));

  // picLeft: the keyword search, its controls at their design places.
  picLeft = new QWidget(central);
  picLeft->setObjectName(QStringLiteral("picLeft"));
  picLeft->setFixedWidth(px(2925));
  optWildCard = new QRadioButton(QStringLiteral("Use WildCard (*)"), picLeft);
  optWildCard->setObjectName(QStringLiteral("optWildCard"));
  optExact = new QRadioButton(QStringLiteral("Exact Search"), picLeft);
  optExact->setObjectName(QStringLiteral("optExact"));
  optGoogle = new QRadioButton(QStringLiteral("Google Search"), picLeft);
  optGoogle->setObjectName(QStringLiteral("optGoogle"));
  // The group is exclusive, so one mode is checked at a time; Exact starts checked.
  modes = new QButtonGroup(picLeft);
  modes->addButton(optWildCard);
  modes->addButton(optExact);
  modes->addButton(optGoogle);
  optExact->setChecked(true);
  QObject::connect(optWildCard, &QRadioButton::clicked, [this] { optWildCard_Click(); });
  QObject::connect(optExact, &QRadioButton::clicked, [this] { optExact_Click(); });
  QObject::connect(optGoogle, &QRadioButton::clicked, [this] { optGoogle_Click(); });
  // Its "&w" is the access key that puts the focus into the search box.
  Label1 = new ui::Label(QString(), picLeft);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(false);
  txtKey = new QLineEdit(picLeft);
  txtKey->setObjectName(QStringLiteral("txtKey"));
  Label1->setCaption(QStringLiteral("Type in the Key&word to find:"), txtKey);
  cmdSearch = new QPushButton(QStringLiteral("&Search"), picLeft);
  cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
  cmdSearch->setAutoDefault(false);
  QObject::connect(cmdSearch, &QPushButton::clicked, run(Task::Search, &MDI::cmdSearch_Click));
  // Every key goes through txtKey_KeyPress, which acts only on Return and Enter.
  ui::OnKeyPress(txtKey, [this](QKeyEvent* event) {
    guarded(Task::Search, [&] { txtKey_KeyPress(*event); });
    return false;
  });
  // Fires on every edit; txtKey_Change relists all keys only when the box turns blank.
  QObject::connect(txtKey, &QLineEdit::textChanged, run(Task::List, &MDI::txtKey_Change));

  // The keyword list: one column headed "Keywords".
  auto* list = new KeyList(picLeft);
  lstKeys = list;
  lstKeys->setObjectName(QStringLiteral("lstKeys"));
  // A QListView has no header of its own, so a horizontal header over an empty one-column model
  // shows the title.
  lstKeysHeader = new QHeaderView(Qt::Horizontal, lstKeys);
  lstKeysHeader->setObjectName(QStringLiteral("lstKeysHeader"));
  auto* headerModel = new QStandardItemModel(0, 1, lstKeysHeader);
  headerModel->setHorizontalHeaderLabels({QStringLiteral("Keywords")});
  lstKeysHeader->setModel(headerModel);
  lstKeysHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lstKeysHeader->setStretchLastSection(false);
  lstKeysHeader->setFixedHeight(lstKeysHeader->sizeHint().height());
  list->setHeader(lstKeysHeader);
  lstKeys->setUniformItemSizes(true);
  lstKeys->setSelectionMode(QAbstractItemView::SingleSelection);
  lstKeys->setEditTriggers(QAbstractItemView::NoEditTriggers);
  keys = new QStringListModel(lstKeys);
  lstKeys->setModel(keys);
  list->onClick = run(Task::Display, &MDI::lstKeys_Click);
  list->onDoubleClick = run(Task::Display, &MDI::lstKeys_DblClick);

  cmdDisplay = new QPushButton(QStringLiteral("&Display"), picLeft);
  cmdDisplay->setObjectName(QStringLiteral("cmdDisplay"));
  cmdDisplay->setAutoDefault(false);
  QObject::connect(cmdDisplay, &QPushButton::clicked, run(Task::Display, &MDI::cmdDisplay_Click));

  // Design places (left, top, width, height in twips); a control whose text needs more
  // room than its design size gets it (within the panel), and the controls below move
  // down to make way.
  const struct {
    QWidget* control;
    int left, top, width, height;
  } places[] = {{optWildCard, 90, -30, 2205, 315}, {optExact, 90, 255, 2205, 315},
                {optGoogle, 90, 540, 2205, 315},   {Label1, 120, 840, 2445, 195},
                {txtKey, 60, 1110, 2775, 375},     {cmdSearch, 60, 1500, 2775, 435},
                {lstKeys, 60, 1920, 2775, 6225},   {cmdDisplay, 60, 8160, 2775, 435}};
  // bottom carries the lowest edge laid out so far. At 96 dpi optWildCard's top of -30 twips (-2
  // pixels) becomes max(-2, 0) = 0; if Label1 (top 56, design height 13 pixels) needs 20 pixels,
  // bottom becomes 76 and txtKey's design top of 74 moves to 76. Widths never pass picLeft's right
  // edge.
  int bottom = 0;
  for (const auto& p : places) {
    const int top = std::max(px(p.top), bottom);
    const int height = std::max(px(p.height), p.control->minimumSizeHint().height());
    const int width = std::min(std::max(px(p.width), p.control->minimumSizeHint().width()),
                               picLeft->width() - px(p.left));
    p.control->setGeometry(px(p.left), top, width, height);
    bottom = top + height;
  }

  // The client area with the web view window; scroll bars where the window reaches beyond it.
  area = new QMdiArea(central);
  area->setObjectName(QStringLiteral("MDIClient"));
  area->setBackground(QColor(0x80, 0x80, 0x80));
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  middle->addWidget(picLeft);
  // The stretch factor gives the client area all the width the fixed-width search panel leaves.
  middle->addWidget(area, 1);

  // picBottom: the promotion labels and the exit button, kept at the right edge by the resize.
  picBottom = new QWidget(central);
  picBottom->setObjectName(QStringLiteral("picBottom"));
  // The labels' place and size are set in MDIForm_Resize, which also grows picBottom when they
  // wrap.
  promotion = shell::PromotionLabels(picBottom, shell::PromoFront::CoBrand, false);
  cmdExit = new QPushButton(QStringLiteral("E&xit"), picBottom);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  cmdExit->resize(cmdExit->sizeHint());
  QObject::connect(cmdExit, &QPushButton::clicked, [this] { cmdExit_Click(); });
  picBottom->setFixedHeight(std::max(px(525), cmdExit->height() + 4));

  outer->addWidget(picTop);
  outer->addLayout(middle, 1);
  outer->addWidget(picBottom);
  w->setCentralWidget(central);

  // The update runs guarded; Exit does not, as it only unloads.
  shell::CommonMenuSet(w, QStringLiteral("MDI"),
                       {{QStringLiteral("mnuUpdate"), run(Task::Update, &MDI::mnuUpdate_Click)},
                        {QStringLiteral("mnuExit"), [this] { mnuExit_Click(); }}});

  // The toolbar's buttons always fit beside one another, the list keeps some rows, and the
  // search panel and the client area keep room for their controls.
  int buttonsWidth = 0;
  // Only the six browser buttons carry data, so only their widths are summed.
  for (QAction* action : TB->actions())
    if (action->data().isValid())
      if (QWidget* button = TB->widgetForAction(action)) buttonsWidth += button->sizeHint().width();
  const QSize laidOut = w->minimumSizeHint();
  // The 4850 twips match what MDIForm_Resize takes from the frame height for the list, so the
  // extra 1500 twips leaves the list some rows: 6350 twips is about 423 pixels at 96 dpi.
  w->setMinimumSize(std::max({buttonsWidth + px(600), picLeft->width() + px(1500), laidOut.width()}),
                    std::max(px(4850) + px(1500), laidOut.height()));

  const auto frameResized = [this] {
    MDIForm_Resize();
    // The web view window follows the frame.
    auto& webView = frmNumerologyDictionaryMain::instance();
    if (webView.IsLoaded()) webView.Form_Resize();
  };
  ui::OnResize(w, frameResized);
  // The docked panels take their sizes after the frame's: the handler runs again then.
  ui::OnResize(picLeft, frameResized);
  ui::OnResize(picBottom, frameResized);
}

// --- Shared steps -----------------------------------------------------------------------

void MDI::guarded(Task task, const std::function<void()>& handler) {
  // Only std::bad_alloc is caught; any other exception passes on. Task::Update, and any task not
  // named, reads "finish the update".
  try {
    handler();
  } catch (const std::bad_alloc&) {
    const QString unfinished = task == Task::Search    ? QStringLiteral("finish the search")
                               : task == Task::List    ? QStringLiteral("list the keywords")
                               : task == Task::Display ? QStringLiteral("show the entry")
                                                       : QStringLiteral("finish the update");
    ui::MsgBox(QStringLiteral("There is not enough memory to %1.").arg(unfinished) + Cr() +
                   QStringLiteral("Please close other programs or windows, then try again."),
               ui::MsgStyle::Information);
    focusSearchBox();
  }
}

// The rows are read anew on each call and are null when the dictionary cannot be read; with report
// false that failure stays silent.
std::shared_ptr<const DictionaryRows> MDI::openDictionary(bool report) {
  std::shared_ptr<const DictionaryRows> rows = ReadDictionary();
  if (!rows && report) {
    // An engine too old or missing is named, as no file would help.
    const QString engineProblem = DatabaseEngineProblem();
    // An empty problem text means the engine is usable, so the message points at the dictionary
    // file instead.
    ui::MsgBox(engineProblem.isEmpty()
                   ? QStringLiteral("The numerology dictionary could not be opened.") + Cr() +
                         QStringLiteral("Please check that \"numerology.dll\" is in the program's folder.")
                   : engineProblem,
               ui::MsgStyle::Information);
    focusSearchBox();
  }
  return rows;
}

bool MDI::listAllKeys(bool report) {
  const auto rows = openDictionary(report);
  // On failure the list keeps what it held; the result says whether the dictionary opened, even
  // when it held no keys.
  if (rows) fillList(AllKeys(rows->rows));
  return rows != nullptr;
}

void MDI::fillList(const QStringList& list) {
  keys->setStringList(list);
  // While the list holds items one of them is selected: the first, until the user picks another.
  if (!list.isEmpty()) lstKeys->setCurrentIndex(keys->index(0));
}

QString MDI::selectedKey() const {
  const QModelIndex current = lstKeys->currentIndex();
  // An empty string when no row is current, which is the case for an empty list.
  return current.isValid() ? current.data().toString() : QString();
}

void MDI::focusSearchBox() {
  // Does nothing before the search box exists.
  if (txtKey) txtKey->setFocus();
}

void MDI::reportNotFound() {
  ui::MsgBox(QStringLiteral("Keyword not found - Please search in google") + Cr() +
                 QStringLiteral("Or write to us so that we can add the term in our dictionary"),
             ui::MsgStyle::Information);
  focusSearchBox();
}

void MDI::askForTerm() {
  ui::MsgBox(QStringLiteral("Please Enter Search Term"), ui::MsgStyle::Information);
  focusSearchBox();
}

void MDI::webSearch() {
  WebSearchHelper helper;
  // The box text goes as typed, not trimmed.
  helper.Search(txtKey->text(), HomePageAddress);
}

// --- Handlers ---------------------------------------------------------------------------

void MDI::MDIForm_Load() {
  // Room for the whole toolbar and a readable page beside the search panel.
  QMainWindow* w = window();
  // At 96 dpi 15900 by 11100 twips is 1060 by 740 pixels, widened to the toolbar's hint and never
  // below the minimum size.
  defaultSize_ = QSize(std::max(px(15900), TB->sizeHint().width()), px(11100)).expandedTo(w->minimumSize());
  // Trimmed to the screen's free area, the frame round the window counted.
  const QSize room = ui::FreeArea(w).size().shrunkBy(ui::FrameMargins(w));
  // The minimum wins over the screen's free area, so on a small screen the window may still reach
  // past it.
  w->resize(defaultSize_.boundedTo(room).expandedTo(w->minimumSize()));
  ui::CentreOnScreen(w);
  // Silent at start: an unreadable dictionary leaves the list empty without a message.
  guarded(Task::List, [this] { listAllKeys(false); });
  // The one column is 200 twips (about 13 pixels at 96 dpi) narrower than the list.
  lstKeysHeader->resizeSection(0, lstKeys->width() - px(200));
}

void MDI::MDIForm_Resize() {
  if (!picLeft) return;
  const QSize frame = window()->frameGeometry().size();
  // The search panel is docked at the left edge: its height is that of the client area
  // between the panels above and below it.
  // The list never reaches so far down that the Display button under it leaves the panel.
  const int displayHeight = std::max(px(500), cmdDisplay->minimumSizeHint().height());
  // The lesser of the frame's height less 4850 twips and the panel's room between the list's top
  // and the Display button. At 96 dpi a 600-pixel frame gives 600 - 323 = 277; a 500-pixel panel
  // with the list at 128 and a 33-pixel button gives 339, so the list gets 277. A negative result
  // keeps the old height.
  const int listHeight = std::min(frame.height() - px(4850), picLeft->height() - lstKeys->y() - displayHeight);
  if (listHeight >= 0) lstKeys->resize(lstKeys->width(), listHeight);
  cmdDisplay->setGeometry(cmdDisplay->x(), lstKeys->y() + lstKeys->height(), cmdDisplay->width(), displayHeight);
  for (QWidget* control : {static_cast<QWidget*>(txtKey), static_cast<QWidget*>(lstKeys),
                           static_cast<QWidget*>(cmdSearch), static_cast<QWidget*>(cmdDisplay)})
    control->move(0, control->y());
  txtKey->resize(picLeft->width() - px(75), txtKey->height());
  for (QWidget* control : {static_cast<QWidget*>(lstKeys), static_cast<QWidget*>(cmdSearch),
                           static_cast<QWidget*>(cmdDisplay)})
    control->resize(picLeft->width() - px(50), control->height());
  // 300 twips in from the frame's right edge and centred in picTop's height.
  cmdDonate->move(frame.width() - cmdDonate->width() - px(300), (picTop->height() - cmdDonate->height()) / 2);
  cmdExit->move(frame.width() - cmdExit->width() - px(300), cmdExit->y());
  // The promotion labels take the rest of the bottom panel, which grows when a narrow
  // frame wraps them into more lines.
  const int promotionWidth = std::max(0, cmdExit->x() - 12);
  int wanted = 0;
  // The tallest label at the width left of Exit sets the strip's height; a label without word wrap
  // reports -1, which the max with 0 drops.
  for (const QLabel* label : promotion->findChildren<QLabel*>())
    wanted = std::max(wanted, label->heightForWidth(promotionWidth));
  const int bottomHeight = std::max({px(525), cmdExit->height() + 4, wanted + 4});
  // Changing the height resizes picBottom, whose resize handler runs this method again; on that
  // pass the height matches and nothing is set.
  if (picBottom->minimumHeight() != bottomHeight) picBottom->setFixedHeight(bottomHeight);
  cmdExit->move(cmdExit->x(), (bottomHeight - cmdExit->height()) / 2);
  // Where no label reports a height, the labels take the whole strip.
  const int promotionHeight = wanted > 0 ? wanted : bottomHeight;
  promotion->setGeometry(6, (bottomHeight - promotionHeight) / 2, promotionWidth, promotionHeight);
}

void MDI::MDIForm_Unload() {
  // The web view window is unloaded first, then the main form is shown in place of this frame.
  frmNumerologyDictionaryMain::instance().Unload();
  frmMain::instance().Show();
}

void MDI::cmdSearch_Click() {
  Load();
  const QString box = txtKey->text();
  const QString term = SearchTerm(box);
  // SearchTerm's result decides whether anything was typed; the list, though, is filled from the
  // raw box text.
  if (term.isEmpty()) {
    askForTerm();
    return;
  }
  // Google mode bypasses the dictionary altogether.
  if (optGoogle->isChecked()) {
    webSearch();
    return;
  }
  const auto rows = openDictionary(true);
  if (!rows) return;
  auto& webView = frmNumerologyDictionaryMain::instance();
  listMatches(*rows, box);
  if (keys->rowCount() > 0) {
    webView.Load();
    // The web view goes to the trimmed box text, not to the first listed key.
    webView.Navigate(TrimBlanks(box));
  } else {
    reportNotFound();
  }
}

void MDI::txtKey_KeyPress(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return;
  Load();
  // Unlike the Search button, Google mode is tested before the box, and only a fully empty box
  // counts as no term.
  if (optGoogle->isChecked()) {
    webSearch();
    return;
  }
  const QString box = txtKey->text();
  if (box.isEmpty()) {
    // All keys are relisted first; the request for a term comes only when the dictionary opened.
    if (listAllKeys(true)) askForTerm();
    return;
  }
  const auto rows = openDictionary(true);
  if (!rows) return;
  listMatches(*rows, box);
  if (keys->rowCount() > 0)
    frmNumerologyDictionaryMain::instance().Show();
  else
    reportNotFound();
}

void MDI::listMatches(const DictionaryRows& rows, const QString& box) {
  if (optExact->isChecked()) {
    // Exact matching takes SearchTerm's form of the box; the wildcard path takes SearchPattern's.
    fillList(ExactKeys(rows.rows, SearchTerm(box)));
  } else {
    const QString pattern = SearchPattern(box);
    const QStringList found = WildcardKeys(rows.rows, pattern);
    // The pattern becomes the web view's link whether or not any key matched.
    frmNumerologyDictionaryMain::instance().DictionaryLink = pattern;
    fillList(found);
  }
}

void MDI::txtKey_Change() {
  if (!TrimBlanks(txtKey->text()).isEmpty()) return;
  // With report true, an unreadable dictionary raises its message on each edit that leaves the box
  // blank.
  listAllKeys(true);
}

void MDI::cmdDisplay_Click() {
  Load();
  if (optGoogle->isChecked()) {
    webSearch();
    return;
  }
  if (txtKey->text().isEmpty()) {
    if (listAllKeys(true)) askForTerm();
    return;
  }
  const auto rows = openDictionary(true);
  if (!rows) return;
  if (keys->rowCount() == 0) {
    reportNotFound();
    return;
  }
  // The current key, or the first listed when none is current; setText fires txtKey_Change, which
  // returns at once for a key that is not blank.
  const QString keyword = lstKeys->currentIndex().isValid() ? selectedKey() : keys->index(0).data().toString();
  txtKey->setText(keyword);
  // The entry's Link, or the keyword itself when no row holds it.
  QString link = LowerText(TrimBlanks(txtKey->text()));
  if (const auto found = FindLink(rows->rows, link)) link = *found;
  auto& webView = frmNumerologyDictionaryMain::instance();
  webView.DictionaryLink = link;
  webView.Load();
  webView.Navigate(webView.DictionaryLink);
  webView.Show();
}

void MDI::lstKeys_Click() {
  if (lstKeys->currentIndex().isValid()) txtKey->setText(selectedKey());
}

void MDI::lstKeys_DblClick() {
  Load();
  // A dictionary that cannot be read leaves the keyword as it stands.
  const auto rows = openDictionary(false);
  if (lstKeys->currentIndex().isValid()) txtKey->setText(selectedKey());
  QString link = TrimBlanks(txtKey->text());
  if (rows)
    if (const auto found = FindLink(rows->rows, link)) link = *found;
  auto& webView = frmNumerologyDictionaryMain::instance();
  // The link is stored before the empty-list test, so the web view keeps it even when not found is
  // reported.
  webView.DictionaryLink = link;
  if (keys->rowCount() == 0) {
    reportNotFound();
    return;
  }
  webView.Load();
  webView.Navigate(webView.DictionaryLink);
  webView.Show();
}

void MDI::optExact_Click() { focusSearchBox(); }
void MDI::optWildCard_Click() { focusSearchBox(); }
void MDI::optGoogle_Click() { focusSearchBox(); }

void MDI::cmdExit_Click() { mnuExit_Click(); }
void MDI::mnuExit_Click() { Unload(); }

void MDI::mnuUpdate_Click() {
  Load();
  const std::optional<QString> path = ui::AskOpenFile(ui::FileKind::AnyFile);
  // No path means the file dialog was cancelled.
  if (!path) return;
  MergeResult result;
  {
    // Another copy's merge may hold the dictionary: the window keeps painting while this one waits.
    ui::BusyWait busy;
    // The wait ends with this block, before any message appears; each Step call comes from the
    // merge.
    result = MergeUpdateFile(*path, [&busy] { busy.Step(); });
  }
  switch (result.outcome) {
    case MergeOutcome::NothingToUpdate:
      ui::MsgBox(QStringLiteral("There is nothing to Update"), ui::MsgStyle::Information);
      focusSearchBox();
      return;
    case MergeOutcome::WrongFile:
      ui::MsgBox(QStringLiteral("This is the wrong file! Lookup online help"), ui::MsgStyle::Information);
      focusSearchBox();
      return;
    case MergeOutcome::NotChanged:
      ui::MsgBox(QStringLiteral("The Numerology Dictionary could not be updated.") + Cr() +
                     QStringLiteral("The dictionary was not changed."),
                 ui::MsgStyle::Information);
      focusSearchBox();
      return;
    case MergeOutcome::Busy:
      ui::MsgBox(QStringLiteral("Another copy of QZ Orbalinth is updating the Numerology Dictionary.") + Cr() +
                     QStringLiteral("Please wait until it has finished, then choose Update again."),
                 ui::MsgStyle::Information);
      focusSearchBox();
      return;
    case MergeOutcome::Updated:
      break;
  }
  // The form is modal, so the messages below wait for it; the list is repainted, not reloaded.
  frmNumerologyDictionaryPB::instance().ShowModal();
  if (lstKeys) lstKeys->viewport()->update();
  ui::MsgBox(QStringLiteral("Numerology Dictionary Successfully Updated") + Cr() +
                 QStringLiteral("Please restart dictionary "),
             ui::MsgStyle::Information);
  focusSearchBox();
}

void MDI::TB_ButtonClick(const QString& key) { frmNumerologyDictionaryMain::instance().ToolbarRequest(key); }

QMdiArea* MDI::mdiArea() {
  // Loading first makes sure the client area exists before it is returned.
  Load();
  return area;
}

MDI::Metrics MDI::FrameMetrics() {
  // Default metrics before the frame and its panels exist.
  if (!IsLoaded() || !picLeft) return {};
  return {window()->frameGeometry().size(), picLeft->width(), picTop->height(), picBottom->height(), TB->height()};
}

QString MDI::SearchBoxText() const { return txtKey ? txtKey->text() : QString(); }

QStringList MDI::ListedKeys() const { return keys ? keys->stringList() : QStringList(); }

int MDI::SelectedRow() const {
  if (!lstKeys) return -1;
  const QModelIndex current = lstKeys->currentIndex();
  // -1 stands for no current row.
  return current.isValid() ? current.row() : -1;
}
