/*
 * Builds the nag screen that closing the launcher shows: a caption with the icon, one of four
 * support texts drawn at random, a check box, an Exit button, a refer-a-friend form and a panel
 * with a link. The form's boxes hold their own labels as placeholder text, cleared on entry and
 * put back when a box is left empty, and the two e-mail boxes refuse a typed space. Submitting
 * stores the trimmed fields in modTellAFriend, checks the two addresses and then calls
 * SubmitTellAFriend. Exit and closing the window both end the whole program.
 */
#include "shell/frm_nag_screen2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/platform.h"
#include "services/text_rules.h"
#include "services/web_pages.h"
#include "shell/tell_a_friend.h"
#include "shell/unload_all.h"
#include "ui/app_icon.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen_fit.h"

namespace {
// One title for both the window and the bold caption label, set in Form_Load.
const QString kTitle = QStringLiteral("QZ Orbalinth v1.30");

// Placeholder behaviour: emptied on entry when it still shows its placeholder,
// the placeholder back on leaving it empty.
template <class Box>
void placeholder(Box* box, const QString& text, std::function<QString()> read, std::function<void(QString)> write) {
  ui::OnGotFocus(box, [text, read, write] {
    // The text is compared after TrimBlanks, so a placeholder with blanks around it is still
    // cleared; any other text is left for editing.
    if (TrimBlanks(read()) == text) write(QString());
  });
  ui::OnLostFocus(box, [text, read, write] {
    // Leaving a box that holds nothing, or only blanks, puts the placeholder back.
    if (TrimBlanks(read()).isEmpty()) write(text);
  });
}

void lineBox(QLineEdit* box, const QString& text) {
  placeholder(
      box, text, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); });
}
}  // namespace

// Built once, at first call, with the site host put into each text. Form_Load picks one by an
// index from 0 to 3, so the list must keep four entries.
const QStringList& frmNagScreen2::SupportTexts() {
  static const QStringList texts = {
      QStringLiteral("Our programs can be created and maintained only with your support. The best support you can "
                     "give is to visit the QZ Orbalinth forum at %1 regularly and take part in its discussions and "
                     "activities.")
          .arg(SiteHost),
      QStringLiteral("Please visit %1 regularly and support it by taking part in the discussions of the QZ Orbalinth "
                     "forum. Without such visits these programs cannot be supported and maintained.")
          .arg(SiteHost),
      QStringLiteral("The QZ Orbalinth forum at %1 is a free online discussion forum on numerology and the study of "
                     "numbers. Visiting it regularly helps us develop and maintain this software.")
          .arg(SiteHost),
      QStringLiteral("The QZ Orbalinth forum needs your help: regular visits to %1 and taking part in its discussions "
                     "help us maintain this software and develop more programs for you.")
          .arg(SiteHost),
  };
  return texts;
}

QMainWindow* frmNagScreen2::CreateWindow() {
  QMainWindow* w = FormOf::CreateWindow();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetFixedBorder(w, true);
  return w;
}

void frmNagScreen2::CreateControls(QMainWindow* w) {
  auto* central = new QWidget(w);
  w->setCentralWidget(central);
  auto* columns = new QHBoxLayout(central);

  // Left column.
  auto* left = new QVBoxLayout();
  auto* top = new QHBoxLayout();
  picNagscreen2Icon = ui::Label::Picture(central);
  picNagscreen2Icon->setObjectName(QStringLiteral("picNagscreen2Icon"));
  top->addWidget(picNagscreen2Icon);
  lblNagScreen2Caption = new ui::Label(QString(), central);
  lblNagScreen2Caption->setObjectName(QStringLiteral("lblNagScreen2Caption"));
  QFont captionFont = lblNagScreen2Caption->font();
  captionFont.setBold(true);
  captionFont.setPointSize(captionFont.pointSize() + 4);
  lblNagScreen2Caption->setFont(captionFont);
  top->addWidget(lblNagScreen2Caption, 1);
  left->addLayout(top);

  Label2 = new ui::Label(QString(), central);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setMinimumHeight(70);
  Label2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  left->addWidget(Label2);

  auto* checkRow = new QHBoxLayout();
  Check1 = new QCheckBox(QStringLiteral("Yes, take me to %1 now").arg(SiteHost), central);
  Check1->setObjectName(QStringLiteral("Check1"));
  // clicked fires only on a user's click and not when Check1_Click unchecks the box in code, so
  // that reset does not run the handler again.
  QObject::connect(Check1, &QCheckBox::clicked, w, [this] { Check1_Click(); });
  checkRow->addWidget(Check1, 1);
  auto* cmdClose = new QPushButton(QStringLiteral("E&xit"), central);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  QObject::connect(cmdClose, &QPushButton::clicked, w, [this] { cmdClose_Click(); });
  checkRow->addWidget(cmdClose);
  left->addLayout(checkRow);

  auto* frame2 = new QGroupBox(QStringLiteral("Refer A Friend"), central);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* form = new QGridLayout(frame2);
  // Each box starts out showing its placeholder, the same text that lineBox gets below; the two
  // must match, or entering the box would not clear it.
  txtName = new QLineEdit(QStringLiteral("Your Name"), frame2);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtEmail = new QLineEdit(QStringLiteral("Your Email Address"), frame2);
  txtEmail->setObjectName(QStringLiteral("txtEmail"));
  txtFriendName = new QLineEdit(QStringLiteral("Friend's Name"), frame2);
  txtFriendName->setObjectName(QStringLiteral("txtFriendName"));
  txtFriendEmail = new QLineEdit(QStringLiteral("Friend's Email Address"), frame2);
  txtFriendEmail->setObjectName(QStringLiteral("txtFriendEmail"));
  form->addWidget(txtName, 0, 0);
  form->addWidget(txtEmail, 0, 1);
  form->addWidget(txtFriendName, 1, 0);
  form->addWidget(txtFriendEmail, 1, 1);
  auto* cmdSubmit = new QPushButton(QStringLiteral("Refer A Friend &Now"), frame2);
  cmdSubmit->setObjectName(QStringLiteral("cmdSubmit"));
  QObject::connect(cmdSubmit, &QPushButton::clicked, w, [this] { cmdSubmit_Click(); });
  form->addWidget(cmdSubmit, 2, 0, 1, 2, Qt::AlignHCenter);
  // The height is fixed from the size hint taken now, while the grid holds only the four boxes and
  // the button. txtMessage is placed by hand, outside the grid, so it does not enlarge the frame.
  frame2->setFixedHeight(frame2->sizeHint().height());
  // The message box lies below the frame's visible area: clipped away, still in the tab order.
  txtMessage = new QPlainTextEdit(frame2);
  txtMessage->setObjectName(QStringLiteral("txtMessage"));
  txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMessage->setPlainText(QStringLiteral("Your Message\n"));
  // Unseen, it must not keep Tab for itself: Tab and Shift+Tab move on through it.
  txtMessage->setTabChangesFocus(true);
  const auto px = [w](int twips) { return ui::TwipsToPixels(w, twips); };
  txtMessage->setGeometry(px(150), px(3600), px(1815), px(495));
  left->addWidget(frame2);
  columns->addLayout(left, 3);

  // Right column.
  auto* frame6 = new QGroupBox(QStringLiteral("Download Dunmorrow"), central);
  frame6->setObjectName(QStringLiteral("Frame6"));
  auto* right = new QVBoxLayout(frame6);
  auto* label3 = new ui::Label(
      QStringLiteral("If you enjoyed this software, try the other programs of Dunmorrow. The range is large and "
                     "covers many fields of numerology, astrology and the study of names and numbers. Please share "
                     "your experience with your friends and family."),
      frame6);
  label3->setObjectName(QStringLiteral("Label3"));
  label3->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  right->addWidget(label3, 1);
  auto* lblGoToHome = new ui::Label(QStringLiteral("Click Here To Visit Dunmorrow"), frame6);
  lblGoToHome->setObjectName(QStringLiteral("lblGoToHome"));
  lblGoToHome->setLinkStyle();
  lblGoToHome->setLook(QColor(0x1a, 0x3c, 0x8c), true, true);
  QObject::connect(lblGoToHome, &ui::Label::clicked, w, [this] { lblGoToHome_Click(); });
  right->addWidget(lblGoToHome);
  frame6->setMinimumWidth(200);
  columns->addWidget(frame6, 2);

  lineBox(txtName, QStringLiteral("Your Name"));
  lineBox(txtEmail, QStringLiteral("Your Email Address"));
  lineBox(txtFriendName, QStringLiteral("Friend's Name"));
  lineBox(txtFriendEmail, QStringLiteral("Friend's Email Address"));
  // The message box reads through txtMessageText, so its placeholder is matched against the text
  // with CR LF breaks, after TrimBlanks.
  placeholder(
      txtMessage, QStringLiteral("Your Message"), [this] { return txtMessageText(); },
      [this](const QString& t) { txtMessage->setPlainText(t); });

  for (QLineEdit* box : {txtEmail, txtFriendEmail}) {
    ui::OnKeyPress(box, [box](QKeyEvent* e) {
      // Only a key that types a single space is stopped: the warning shows, focus returns to the
      // box and the handler answers true. Every other key answers false.
      if (e->text() != QLatin1String(" ")) return false;
      ui::MsgBox(QStringLiteral("Email Address Cannot Contain Space"), ui::MsgStyle::Critical);
      box->setFocus(Qt::OtherFocusReason);
      return true;
    });
  }
  central->setMinimumWidth(620);
}

QString frmNagScreen2::txtMessageText() {
  // Load() runs before txtMessage is read, since only CreateControls assigns it. Line breaks then
  // become CR LF: "a\nb" reads as "a\r\nb".
  Load();
  QString text = txtMessage->toPlainText();
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text;
}

void frmNagScreen2::Form_Load() {
  window()->setWindowTitle(kTitle);
  lblNagScreen2Caption->setText(kTitle);
  window()->setWindowIcon(ui::AppIcon());
  picNagscreen2Icon->setPixmap(ui::AppIconPixmap(48));
  // Reseeded from the clock on each load. The draw times 4 picks the text: r = 0.6 gives 2.4, so
  // index 2, the third text. qBound keeps a queued test value below 0, or of 1 or more, inside 0
  // to 3.
  platform::Randomize();
  const int k = qBound(0, static_cast<int>(platform::Rnd() * 4), 3);
  Label2->setText(SupportTexts()[k]);
}

// Closing this window, like Exit, ends the whole program through UnloadAllAndEnd.
void frmNagScreen2::Form_Unload() { UnloadAllAndEnd(); }

void frmNagScreen2::Check1_Click() {
  // The box is unchecked again at once, so it acts as a button: each click that checks it opens
  // the home page once.
  if (!Check1->isChecked()) return;
  Check1->setChecked(false);
  OpenHomePage();
}

void frmNagScreen2::cmdClose_Click() { UnloadAllAndEnd(); }

void frmNagScreen2::lblGoToHome_Click() { OpenDunmorrowPage(); }

void frmNagScreen2::cmdSubmit_Click() {
  using M = modTellAFriend;
  // The trimmed fields are stored in modTellAFriend first; the checks below read the two addresses
  // back from there.
  M::TellAFriendName = TrimBlanks(txtName->text());
  M::TellAFriendEmail = TrimBlanks(txtEmail->text());
  M::TellAFriendMessage = TrimBlanks(txtMessageText());
  M::TellAFriendFriendName = TrimBlanks(txtFriendName->text());
  M::TellAFriendFriendEmail = TrimBlanks(txtFriendEmail->text());
  const QString email = M::TellAFriendEmail, friendEmail = M::TellAFriendFriendEmail;
  // Two equal addresses stop here, before the form test. The two placeholders differ from each
  // other, so boxes left at them go on to the next test.
  if (email == friendEmail) {
    ui::MsgBox(QStringLiteral("Please Enter Distinct Email Addresses"), ui::MsgStyle::Critical);
    return;
  }
  // Each address needs an '@' and a '.' anywhere in it: "Your Email Address" fails for lacking an
  // '@', and "a@b" fails for lacking a '.'.
  if (!email.contains(u'@') || !friendEmail.contains(u'@') || !email.contains(u'.') || !friendEmail.contains(u'.')) {
    ui::MsgBox(QStringLiteral("Please Enter Proper Email Address"), ui::MsgStyle::Critical);
    return;
  }
  SubmitTellAFriend();
}
