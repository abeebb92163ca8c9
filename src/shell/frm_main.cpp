/*
 * Builds and runs the launcher window: a blinking forum banner, a welcome text, a two-column grid
 * of tool frames, each with a button and two pictures, and the promotion labels. A button opens
 * its tool and hides this window and the nag screen; closing this window shows the nag screen
 * instead. Two timers drive the banner's blink, and mouse moves start or stop it. StartSuite is
 * the entry point.
 */
#include "shell/frm_main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "services/platform.h"
#include "services/update_reminder.h"
#include "shell/common_menu.h"
#include "shell/frm_nag_screen2.h"
#include "shell/single_instance.h"
#include "shell/tool_registry.h"
#include "shell/unload_all.h"
#include "ui/app_icon.h"
#include "ui/controls.h"
#include "ui/msgbox.h"

// Rounds to the nearest integer, with a tie going to the even one: 2.5 gives 2, 1.5 gives 2 and
// 3.5 gives 4.
int RoundHalfEven(double x) {
  const double lower = std::floor(x);
  const double fraction = x - lower;
  int n = static_cast<int>(lower);
  if (fraction > 0.5 || (fraction == 0.5 && n % 2 != 0)) ++n;
  return n;
}

// Maps r in [0, 1) onto 1 to 7: r = 0 gives 1, r = 0.25 gives 2.5 and so 2, and any r above 11/12
// passes 6.5 and gives 7.
int CoBrandDraw(float r) { return RoundHalfEven(static_cast<double>(r) * 6 + 1); }

namespace {
using shell::Tool;
// One tool frame of the launcher: the object name its frame gets, the tool its button opens, and
// the caption shared by the frame and the button.
struct ToolFrame {
  const char* frame;
  Tool tool;
  const char* caption;
};
// Top to bottom, two to a row.
constexpr ToolFrame kFrames[] = {
    {"Frame6", Tool::Reading, "Vidovuzovo Zed Software"}, {"Frame7", Tool::NameBirth, "Numerology Software"},
    {"Frame4", Tool::Kabbalah, "Kabbalah Numerology"},     {"Frame3", Tool::IChing, "IChing Numerology"},
    {"Frame1", Tool::Chinese, "Chinese Numerology"},      {"Frame5", Tool::Dictionary, "Numerology Dictionary"},
};

const char* kWelcome =
    "Welcome to the interesting world of numbers. Know more about how numerology can affect your lives with this "
    "software. Be it a normal Numerology Reading or one based on I Ching, Kabbalah or Gematria, this tool can help "
    "you understand yourself better. Get to use more such tools in QZ Orbalint.";
}  // namespace

void frmMain::CreateControls(QMainWindow* w) {
  w->setWindowTitle(QStringLiteral("QZ Orbalinth v1.30"));
  w->setWindowIcon(ui::AppIcon());
  shell::CommonMenuSet(w, QStringLiteral("frmMain"), {{QStringLiteral("mnuExit"), [this] { Unload(); }}});

  auto* central = new QWidget(w);
  w->setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setSpacing(8);

  auto* frame2 = new ui::Frame(QString(), central);
  frame2->setObjectName(QStringLiteral("Frame2"));
  frame2->setMinimumHeight(44);
  auto* frame2Layout = new QHBoxLayout(frame2);
  lblVeltrasse = shell::ForumBanner(frame2, QStringLiteral("lblVeltrasse"));
  // The blink shows and hides the banner only: its frame and everything below stay in place.
  QSizePolicy bannerPolicy = lblVeltrasse->sizePolicy();
  bannerPolicy.setRetainSizeWhenHidden(true);
  lblVeltrasse->setSizePolicy(bannerPolicy);
  frame2Layout->addWidget(lblVeltrasse);
  layout->addWidget(frame2);
  QObject::connect(frame2, &ui::Frame::mouseMoved, w, [this] { Frame2_MouseMove(); });
  QObject::connect(lblVeltrasse, &ui::Label::mouseMoved, w, [this] { lblVeltrasse_MouseMove(); });
  // The banner and the promotion labels open their pages by themselves.

  auto* label1 = new ui::Label(QString::fromUtf8(kWelcome), central);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setLook(QColor(0x20, 0x20, 0x40), false, false, 2);
  layout->addWidget(label1);

  auto* grid = new QGridLayout();
  grid->setSpacing(10);
  // Runs over shell::kToolCount entries of kFrames, so both must keep the same count; i / 2 and i
  // % 2 lay the frames out two to a row.
  for (int i = 0; i < shell::kToolCount; ++i) {
    const ToolFrame& t = kFrames[i];
    const int index = shell::ToolIndex(t.tool);
    auto* frame = new ui::Frame(QString::fromUtf8(t.caption), central);
    frame->setObjectName(QString::fromUtf8(t.frame));
    auto* row = new QHBoxLayout(frame);
    for (int variant = 0; variant < 2; ++variant) {
      auto* picture = ui::Label::Picture(frame);
      picture->setObjectName(QStringLiteral("picIcon"));
      // Pictures are numbered two per tool from the tool's own index, whatever its place in
      // kFrames: tool 3 has pictures 6 and 7.
      picture->setProperty("Index", index * 2 + variant);
      picture->setPixmap(ui::ToolPicture(index, variant));
      picture->setFixedSize(44, 44);
      picture->setAlignment(Qt::AlignCenter);
      if (variant == 0) {
        row->addWidget(picture);
        auto* button = new QPushButton(QString::fromUtf8(t.caption), frame);
        button->setObjectName(QStringLiteral("cmdSelectOption"));
        button->setProperty("Index", index);
        button->setMinimumHeight(36);
        const Tool tool = t.tool;
        QObject::connect(button, &QPushButton::clicked, w, [this, tool] { cmdSelectOption_Click(tool); });
        row->addWidget(button, 1);
      } else {
        row->addWidget(picture);
      }
    }
    grid->addWidget(frame, i / 2, i % 2);
    if (t.tool == Tool::Chinese) QObject::connect(frame, &ui::Frame::mouseMoved, w, [this] { Frame1_MouseMove(); });
    if (t.tool == Tool::IChing) QObject::connect(frame, &ui::Frame::mouseMoved, w, [this] { Frame3_MouseMove(); });
  }
  layout->addLayout(grid);

  promotion = shell::PromotionLabels(central, shell::PromoFront::CoBrand, true);
  promotion->setMinimumHeight(56);
  layout->addWidget(promotion);

  Timer1 = new ui::Timer(1000, w);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  QObject::connect(Timer1, &ui::Timer::timeout, w, [this] { Timer1_Timer(); });
  Timer2 = new ui::Timer(2000, w);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  QObject::connect(Timer2, &ui::Timer::timeout, w, [this] { Timer2_Timer(); });
  Timer1->start();
  Timer2->start();

  central->setMinimumWidth(640);
}

// Finds a tool's button again by its object name and the Index property set in CreateControls;
// nullptr when no button carries that tool's index.
QPushButton* frmMain::cmdSelectOption(shell::Tool tool) {
  for (QPushButton* b : window()->findChildren<QPushButton*>(QStringLiteral("cmdSelectOption")))
    if (b->property("Index").toInt() == shell::ToolIndex(tool)) return b;
  return nullptr;
}

void frmMain::CoBrand_Randomize() {
  Load();
  // An even draw brings the fully branded promotion forward, and an odd one brings the co-brand
  // one forward. A draw of 7 leaves the order as it stands.
  const int n = CoBrandDraw(platform::Rnd());
  if (n == 2 || n == 4 || n == 6) shell::BringToFront(promotion, shell::PromoFront::FullBrand);
  else if (n == 1 || n == 3 || n == 5) shell::BringToFront(promotion, shell::PromoFront::CoBrand);
}

void frmMain::cmdSelectOption_Click(shell::Tool tool) {
  // When ShowTool reports failure, this window stays shown and nothing else changes.
  if (!shell::ShowTool(tool)) return;
  Hide();
  frmNagScreen2::instance().Hide();
}

void frmMain::Timer1_Timer() { lblVeltrasse->setVisible(true); }
void frmMain::Timer2_Timer() {
  lblVeltrasse->setVisible(false);
  // Every second tick of Timer1 falls due with this one; served in the same pass, its show
  // would undo the hide before the banner is ever painted hidden. Timer1 counts its second
  // afresh from the hide, so the banner stays hidden until Timer1's next tick.
  if (Timer1->isActive()) Timer1->start();
}

// Shared by the three frame handlers: moving over any of these frames turns both timers back on
// after the banner's handler has stopped them.
void frmMain::frames_MouseMove() {
  ui::SetTimerEnabled(Timer1, true);
  ui::SetTimerEnabled(Timer2, true);
}
void frmMain::Frame1_MouseMove() { frames_MouseMove(); }
void frmMain::Frame2_MouseMove() { frames_MouseMove(); }
void frmMain::Frame3_MouseMove() { frames_MouseMove(); }

// Hovering the banner freezes the blink with the banner shown, so it cannot vanish under the
// pointer. It stays frozen until the mouse crosses one of the three frames.
void frmMain::lblVeltrasse_MouseMove() {
  ui::SetTimerEnabled(Timer1, false);
  ui::SetTimerEnabled(Timer2, false);
  lblVeltrasse->setVisible(true);
}

// Closing the launcher hands over to the nag screen, whose own unload ends the program.
void frmMain::Form_Unload() { frmNagScreen2::instance().Show(); }

void StartSuite() {
  // A second copy only shows the message and ends; nothing below runs, so no window is shown.
  if (ClaimSingleInstance() == InstanceClaim::AlreadyRunning) {
    ui::MsgBox(QStringLiteral("Application is already running"), ui::MsgStyle::Information);
    UnloadAllAndEnd();
    return;
  }
  // Seeded before CoBrand_Randomize makes the first draw. That call runs Load() before it reads
  // promotion, which only CreateControls assigns.
  platform::Randomize();
  RemindToCheckForUpdate();
  frmMain::instance().Show();
  frmMain::instance().CoBrand_Randomize();
}
