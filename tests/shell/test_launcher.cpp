/*
 * Tests for the launcher window: the rounding behind the co-brand draw, its captions and tool
 * buttons, which promotion label is in front, the banner blinking on Timer1 and Timer2, mouse
 * moves that stop and restart the blink, what a tool button does, closing the window into the exit
 * dialog, the menu bar, and the About box links. Timers run on the manual clock, which the fixture
 * switches on for each test, so time passes only when a test advances it. Opened pages and end
 * calls are read from the seams.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

#include "common/test_support.h"
#include "services/seams.h"
#include "services/web_pages.h"
#include "shell/common_menu.h"
#include "shell/shell_windows.h"
#include "shell/unload_all.h"
#include "ui/controls.h"
#include "ui/seams.h"

using qztest::seams;

TEST(CoBrand, RoundsHalfToEven) {
  const struct {
    double x;
    int n;
  } cases[] = {{1.5, 2}, {2.5, 2}, {3.5, 4}, {4.5, 4}, {5.5, 6}, {6.5, 6}, {1.0, 1}, {1.49, 1}, {6.51, 7}, {7.0, 7}};
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while values off the half round
  // normally.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.n) << c.x;
  // The expected values fit RoundHalfEven(6·r + 1): 0.25 gives 2.5, which rounds to 2, and 0.75
  // gives 5.5, which rounds to 6, so 1 and 7 have half-width ranges.
  EXPECT_EQ(CoBrandDraw(0.0f), 1);
  EXPECT_EQ(CoBrandDraw(0.08f), 1);     // below 1/12
  EXPECT_EQ(CoBrandDraw(0.25f), 2);     // x = 2.5 exactly
  EXPECT_EQ(CoBrandDraw(0.75f), 6);     // x = 5.5 exactly
  EXPECT_EQ(CoBrandDraw(0.92f), 7);     // above 11/12
  // The largest float below 1 gives 6.9999996, which rounds to 7, never 8.
  EXPECT_EQ(CoBrandDraw(0.99999994f), 7);
}

// The launcher's timers run on the test's clock.
class Launcher : public qztest::SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // Switched on after the base set-up and off after the base tear-down, so it is on for the
    // whole test.
    ui::seams().manualClock.setOn(true);
  }
  void TearDown() override {
    SeamTest::TearDown();
    ui::seams().manualClock.setOn(false);
  }
  frmMain& launcher = frmMain::instance();
  // The frame holding both promotion labels; FrontOf tells which one is in front.
  QWidget* promotion() { return launcher.control<QWidget>(QStringLiteral("fraFullBrand")); }
  ui::Timer* timer(const char* name) { return launcher.control<ui::Timer>(QString::fromLatin1(name)); }
  ui::Label* banner() { return launcher.control<ui::Label>(QStringLiteral("lblVeltrasse")); }
};

TEST_F(Launcher, WindowAndButtons) {
  launcher.Show();
  EXPECT_EQ(launcher.window()->windowTitle(), QStringLiteral("QZ Orbalinth v1.30"));
  const char* captions[] = {"Chinese Numerology",    "IChing Numerology",       "Kabbalah Numerology",
                            "Numerology Dictionary", "Vidovuzovo Zed Software", "Numerology Software"};
  for (int i = 0; i < 6; ++i) {
    // The six tool buttons, indexed by shell::Tool values 0 to 5.
    ASSERT_NE(launcher.cmdSelectOption(shell::Tool(i)), nullptr);
    EXPECT_EQ(launcher.cmdSelectOption(shell::Tool(i))->text(), QString::fromLatin1(captions[i]));
  }
  EXPECT_TRUE(launcher.control<QWidget>(QStringLiteral("Label1"))
                  ->property("text").toString().endsWith(QStringLiteral("QZ Orbalint.")));
  // Before any draw, the co-brand label is in front.
  EXPECT_EQ(shell::FrontOf(promotion()), shell::PromoFront::CoBrand);
  // The co-brand caption shows one ampersand.
  EXPECT_TRUE(launcher.control<QLabel>(QStringLiteral("lblCobrand"))->text().contains(QStringLiteral("name &  link")));
}

TEST_F(Launcher, PromotionDrawPicksTheFrontLabel) {
  const struct {
    float r;
    shell::PromoFront front;
  } cases[] = {{0.2f, shell::PromoFront::FullBrand},  // n = 2
               {0.3f, shell::PromoFront::CoBrand},    // n = 3
               {0.55f, shell::PromoFront::FullBrand}, // n = 4
               {0.7f, shell::PromoFront::CoBrand}};   // n = 5
  for (const auto& c : cases) {
    platform::seams().randomQueue.push_back(c.r);
    launcher.CoBrand_Randomize();
    EXPECT_EQ(shell::FrontOf(promotion()), c.front) << c.r;
  }
  // n = 7 changes nothing.
  for (float r : {0.2f, 0.95f}) platform::seams().randomQueue.push_back(r);
  launcher.CoBrand_Randomize();
  launcher.CoBrand_Randomize();
  EXPECT_EQ(shell::FrontOf(promotion()), shell::PromoFront::FullBrand);
  // A click on the pair reaches the label in front only.
  launcher.Show();
  // Shown first so the click is delivered; it opens the full-brand page, and the hidden co-brand
  // label opens nothing.
  QTest::mouseClick(promotion()->findChild<QWidget*>(QStringLiteral("lblFullBrand")), Qt::LeftButton);
  EXPECT_EQ(seams().opened, QStringList{PageAddress(QStringLiteral("fully-branded"))});
}

namespace {
// Counts the mouse moves a widget receives.
class MoveCounter : public QObject {
 public:
  // Parented to the target, so it is deleted with it; it only counts and never consumes the event.
  explicit MoveCounter(QWidget* target) : QObject(target) { target->installEventFilter(this); }
  int moves = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) ++moves;
    return false;
  }
};

// A point of the frame itself, over none of its children.
QPoint bareSpot(QWidget* frame) {
  // Scans rows from the middle upward in steps of 3 until a point hits no child; returns (0,0) if
  // none is found.
  for (int y = frame->height() / 2; y > 0; y -= 3)
    for (int x = 1; x < frame->width() - 1; ++x)
      if (!frame->childAt(x, y)) return {x, y};
  return {};
}

// The banner's visibility after each 10 ms of the clock, for `ms` milliseconds.
std::vector<bool> sampleBanner(QWidget* banner, int ms) {
  std::vector<bool> shown;
  // Entry i is the visibility after (i + 1) × 10 ms.
  for (int t = 0; t < ms; t += 10) {
    ui::seams().manualClock.advance(10);
    shown.push_back(banner->isVisible());
  }
  return shown;
}
}  // namespace

TEST_F(Launcher, BannerBlinksHiddenOneSecondInTwo) {
  launcher.Show();
  EXPECT_TRUE(timer("Timer1")->isActive());
  EXPECT_TRUE(timer("Timer2")->isActive());
  EXPECT_EQ(timer("Timer1")->interval(), 1000);
  EXPECT_EQ(timer("Timer2")->interval(), 2000);
  // Timer2's tick (every 2 s) hides it; Timer1's tick that falls due with it must not show it
  // again at once, so it stays hidden for the second up to Timer1's next tick.
  const std::vector<bool> shown = sampleBanner(banner(), 6000);
  for (size_t i = 0; i < shown.size(); ++i) {
    const int ms = int(i + 1) * 10;
    // Hidden during each even second from 2 s on: 2000–2990 ms hidden, 3000–3990 ms shown,
    // 4000–4990 ms hidden.
    const bool hidden = ms >= 2000 && (ms / 1000) % 2 == 0;
    EXPECT_EQ(shown[i], !hidden) << "at " << ms << " ms";
  }
}

TEST_F(Launcher, MovingOverTheBannerStopsTheBlinkAndOnlyThreeFramesRestartIt) {
  launcher.Show();
  qztest::Activate(launcher.window());
  auto frame = [&](const char* name) { return launcher.control<ui::Frame>(QString::fromLatin1(name)); };
  // The counters count moves on the banner and on Frame2, the frame under it.
  auto* received = new MoveCounter(banner());
  auto* frame2Received = new MoveCounter(frame("Frame2"));
  // A move reaches the banner only while it shows; a hidden banner leaves the move to Frame2.
  ASSERT_TRUE(banner()->isVisible());
  QTest::mouseMove(banner(), banner()->rect().center());
  ASSERT_GE(received->moves, 1);
  EXPECT_EQ(frame2Received->moves, 0);  // the move stays with the banner
  // Moving over the banner stops both timers and leaves it shown.
  EXPECT_FALSE(timer("Timer1")->isActive());
  EXPECT_FALSE(timer("Timer2")->isActive());
  EXPECT_TRUE(banner()->isVisible());
  // A second move, to a new point, keeps the timers stopped.
  QTest::mouseMove(banner(), banner()->rect().center() + QPoint(7, 1));
  EXPECT_FALSE(timer("Timer1")->isActive());
  // Stopped, it stays visible.
  const std::vector<bool> stopped = sampleBanner(banner(), 4000);
  EXPECT_EQ(std::count(stopped.begin(), stopped.end(), false), 0);

  // Moves over Frames 4 to 7 do not restart the blink.
  for (const char* name : {"Frame4", "Frame5", "Frame6", "Frame7"}) {
    auto* counter = new MoveCounter(frame(name));
    QTest::mouseMove(frame(name), bareSpot(frame(name)));
    EXPECT_GE(counter->moves, 1) << name;
    EXPECT_FALSE(timer("Timer1")->isActive()) << name;
    EXPECT_FALSE(timer("Timer2")->isActive()) << name;
  }
  int step = 0;
  for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
    // Each banner move uses a new point so that a move event is sent and the timers are stopped
    // again before the next frame.
    QTest::mouseMove(banner(), banner()->rect().center() + QPoint(++step, 0));
    ASSERT_FALSE(timer("Timer1")->isActive()) << name;
    QTest::mouseMove(frame(name), bareSpot(frame(name)));
    EXPECT_TRUE(timer("Timer1")->isActive()) << name;
    EXPECT_TRUE(timer("Timer2")->isActive()) << name;
  }
  // Moving on over a frame does not restart a running timer.
  ui::seams().manualClock.advance(60);
  // Timer2 has counted 60 ms since Frame3 restarted it.
  EXPECT_EQ(timer("Timer2")->remainingTime(), 2000 - 60);
  // Shifted by 2 px so that a real move happens; Timer2's remaining time is unchanged, so it was
  // not restarted.
  QTest::mouseMove(frame("Frame1"), bareSpot(frame("Frame1")) + QPoint(0, 2));
  EXPECT_EQ(timer("Timer2")->remainingTime(), 2000 - 60);
}

TEST_F(Launcher, ToolButtonShowsTheToolThenHidesLauncherAndLoadsTheExitDialogHidden) {
  bool launcherVisibleAtShow = false;
  bool dialogLoadedAtShow = true;
  // The registered action records the state at the moment the tool is shown.
  shell::RegisterTool(shell::Tool::Chinese, [&] {
    launcherVisibleAtShow = launcher.IsVisible();
    dialogLoadedAtShow = frmNagScreen2::instance().IsLoaded();
  });
  launcher.Show();
  // Queued before the click, because the exit dialog loads and draws its text then.
  platform::seams().randomQueue.push_back(0.6f);  // the exit dialog's support text: index 2
  EXPECT_TRUE(qztest::Click(launcher.cmdSelectOption(shell::Tool::Chinese)));
  EXPECT_TRUE(launcherVisibleAtShow);
  // The exit dialog is loaded only after the tool is shown.
  EXPECT_FALSE(dialogLoadedAtShow);
  EXPECT_FALSE(launcher.IsVisible());
  // Hidden, not unloaded.
  EXPECT_TRUE(launcher.IsLoaded());
  ASSERT_TRUE(frmNagScreen2::instance().IsLoaded());
  EXPECT_FALSE(frmNagScreen2::instance().IsVisible());
  EXPECT_EQ(frmNagScreen2::instance().control<QLabel>(QStringLiteral("Label2"))->text(),
            frmNagScreen2::SupportTexts()[2]);

  // Shown again: the promotion label and the timers as they were.
  launcher.Show();
  EXPECT_TRUE(timer("Timer1")->isActive());
  // Closing it shows the exit dialog with the text drawn at that first load.
  launcher.window()->close();
  EXPECT_FALSE(launcher.IsLoaded());
  EXPECT_TRUE(frmNagScreen2::instance().IsVisible());
  EXPECT_EQ(frmNagScreen2::instance().control<QLabel>(QStringLiteral("Label2"))->text(),
            frmNagScreen2::SupportTexts()[2]);
  // Showing the exit dialog does not end the program.
  EXPECT_TRUE(seams().endCalls.empty());
}

TEST_F(Launcher, ClosingWithNoToolOpenedLoadsAndShowsTheExitDialog) {
  launcher.Show();
  launcher.window()->close();
  EXPECT_TRUE(frmNagScreen2::instance().IsVisible());
  // The exit dialog stays on top of other windows.
  EXPECT_TRUE(frmNagScreen2::instance().window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(frmNagScreen2::instance().window()->windowTitle(), QStringLiteral("QZ Orbalinth v1.30"));
}

namespace {
QStringList visibleCaptions(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions())
    if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}
}  // namespace

TEST_F(Launcher, MenuBarCaptionsAndActions) {
  launcher.Show();
  QMenuBar* bar = launcher.window()->menuBar();
  QStringList top;
  for (QAction* a : bar->actions())
    if (a->isVisible()) top << a->text();
  EXPECT_EQ(top, (QStringList{"&File", "&Help", "&Donate"}));
  auto* makeMoney = launcher.window()->findChild<QAction*>(QStringLiteral("mnumakemoney"));
  ASSERT_NE(makeMoney, nullptr);
  // The action exists but is hidden.
  EXPECT_FALSE(makeMoney->isVisible());
  EXPECT_EQ(makeMoney->text(), QStringLiteral("Make Money &Online"));
  // The object name "nuFile" is used as it stands.
  EXPECT_EQ(visibleCaptions(launcher.window()->findChild<QMenu*>(QStringLiteral("nuFile"))),
            QStringList{"E&xit"});
  EXPECT_EQ(visibleCaptions(launcher.window()->findChild<QMenu*>(QStringLiteral("mnuHelp"))),
            (QStringList{"&Online Help", "&Visit Us Online", "-", "&Check for Software Update", "-", "&About Software"}));

  const struct {
    const char* item;
    const char* page;
  } links[] = {{"mnuOnline", "help-web-page"}, {"mnuVisit", "home-page"}, {"mnuUpdate", "download-web-page"},
               {"mnuDonate", "donate"}};
  for (const auto& l : links) {
    // Cleared before each trigger, so each item must open exactly its one page.
    seams().opened.clear();
    launcher.window()->findChild<QAction*>(QString::fromLatin1(l.item))->trigger();
    EXPECT_EQ(seams().opened, QStringList{PageAddress(QString::fromLatin1(l.page))}) << l.item;
  }

  bool aboutShownModally = false;
  // Called with the form being shown modally; clicking OK inside closes it, so trigger() returns
  // afterwards.
  seams().onModal = [&](ui::Form& form) {
    aboutShownModally = &form == &frmAbout::instance();
    EXPECT_EQ(form.window()->windowTitle(), QStringLiteral("QZ Orbalinth v1.30"));
    EXPECT_TRUE(qztest::Click(form.control<QPushButton>(QStringLiteral("cmdOK"))));
  };
  launcher.window()->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
  EXPECT_TRUE(aboutShownModally);
  // OK unloads the About box.
  EXPECT_FALSE(frmAbout::instance().IsLoaded());

  // Exit acts like closing the window: the launcher is unloaded and the exit dialog is shown.
  launcher.window()->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
  EXPECT_FALSE(launcher.IsLoaded());
  EXPECT_TRUE(frmNagScreen2::instance().IsVisible());
}

TEST_F(Launcher, AboutBoxLinks) {
  frmAbout& about = frmAbout::instance();
  about.Show();
  // The two labels open the full-brand page and the home page, in that order.
  QTest::mouseClick(about.control<QWidget>(QStringLiteral("lblCobrand")), Qt::LeftButton);
  QTest::mouseClick(about.control<QWidget>(QStringLiteral("lblHomePage")), Qt::LeftButton);
  EXPECT_EQ(seams().opened,
            (QStringList{PageAddress(QStringLiteral("fully-branded")), PageAddress(QStringLiteral("home-page"))}));
  EXPECT_EQ(about.control<QLabel>(QStringLiteral("lblHomePage"))->text(),
            QStringLiteral("Click here to visit ") + SiteAddress);
  // Unloaded, so the About box is left not loaded.
  about.Unload();
}
