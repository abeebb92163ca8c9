// What a test leaves in the process is put back before the next test: every window unloaded
// and made afresh, the clock, the program folder, the environment's settings and data
// folders, every seam of the window layer and services_core, and what a library's test support
// put up for putting back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <memory>
#include <vector>

#include "common/test_support.h"
#include "services/platform.h"
#include "services/seams.h"
#include "services/settings_store.h"
#include "ui/common_dialog.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "ui/seams.h"

namespace {
int keeperUnloads = 0;

class frmKeeper : public ui::FormOf<frmKeeper> {
 public:
  frmKeeper() : FormOf("frmKeeper") {}
  QString Remembered = QStringLiteral("as made");  // a class variable: survives an unload

 protected:
  void CreateControls(QMainWindow*) override {}
  void Form_Unload() override { ++keeperUnloads; }
};

int libraryPutBacks = 0;
const qztest::PutBackBeforeEachTest kCounted([] { ++libraryPutBacks; });

TEST(ProcessState, WhatATestChangesIsPutBackBeforeTheNext) {
  frmKeeper::instance().Show();
  frmKeeper::instance().Remembered = QStringLiteral("left by a test");
  qztest::SetToday(QDate(2001, 2, 3));
  platform::seams().programFolder = QStringLiteral("/nowhere");
  platform::seams().randomQueue.push_back(2.0f);  // no draw of the generator's
  const auto openedByTheTest = std::make_shared<QStringList>();
  platform::seams().shellOpener = [openedByTheTest](const QString& address) { *openedByTheTest << address; };
  settings::WriteDuration(QStringLiteral("2/3/2001"));
  ASSERT_EQ(settings::ReadDuration(), QStringLiteral("2/3/2001"));
  const QString dataFile =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/left.txt");
  QDir().mkpath(QFileInfo(dataFile).absolutePath());
  qztest::WriteAll(dataFile, "left by a test");
  const QByteArray config = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/elsewhere");
  qztest::seams().answers.push_back(ui::MsgAnswer::Yes);
  const int unloadsBefore = keeperUnloads, putBacksBefore = libraryPutBacks;

  qztest::PutBackProcessState();

  EXPECT_EQ(keeperUnloads, unloadsBefore + 1);
  EXPECT_FALSE(frmKeeper::instance().IsLoaded());
  EXPECT_EQ(frmKeeper::instance().Remembered, QStringLiteral("as made"));
  EXPECT_EQ(platform::Today(), QDate::currentDate());
  EXPECT_EQ(platform::ProgramFolder(), qztest::BuiltProgramFolder());
  EXPECT_LT(platform::Rnd(), 1.0f);
  platform::ShellOpen(QStringLiteral("http://example.com/"));
  EXPECT_EQ(*openedByTheTest, QStringList());
  EXPECT_EQ(qztest::seams().opened, QStringList{QStringLiteral("http://example.com/")});
  EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), config);
  EXPECT_EQ(settings::ReadDuration(), QString());
  EXPECT_FALSE(QFile::exists(dataFile));
  EXPECT_TRUE(qztest::seams().answers.empty());
  EXPECT_EQ(libraryPutBacks, putBacksBefore + 1);
}

TEST(ProcessState, EveryWindowLayerSeamIsPutBack) {
  ui::seams().manualClock.setOn(true);
  ui::Timer timer(10, nullptr);
  int ticks = 0;
  QObject::connect(&timer, &ui::Timer::timeout, [&ticks] { ++ticks; });
  timer.start();  // on the manual clock: it ticks only as the test moves the clock on
  ui::seams().msgBoxHandler = [](const ui::MsgBoxCall&) { return ui::MsgAnswer::Yes; };
  ui::seams().fileDialogHandler = [](const ui::FileDialogRequest&) { return QStringLiteral("/left/by/a/test"); };
  ui::seams().dialogDriver = [](QDialog&) {};
  ui::seams().defaultPrinterHandler = [](QPrinter&) { return true; };
  ui::seams().desktopOpener = [](const QUrl&) {};
  ui::seams().endProcessHandler = [](int) {};

  qztest::PutBackProcessState();

  EXPECT_FALSE(ui::seams().manualClock.isOn());
  EXPECT_TRUE(qztest::WaitFor([&ticks] { return ticks > 0; })) << "the timer is not back on Qt's clock";
  EXPECT_EQ(ui::MsgBox(QStringLiteral("Put back?"), ui::MsgStyle::YesNoInformation), ui::MsgAnswer::No);
  EXPECT_EQ(qztest::seams().lastPrompt(), QStringLiteral("Put back?"));
  EXPECT_EQ(ui::AskOpenFile(ui::FileKind::Reading), std::nullopt);  // answered by the recording handler
  EXPECT_EQ(qztest::seams().fileRequests.size(), 1u);
  EXPECT_FALSE(ui::seams().dialogDriver);
  EXPECT_EQ(ui::DefaultPrinter(), nullptr);
  EXPECT_FALSE(ui::seams().desktopOpener);
  ui::EndProcess(3);
  EXPECT_EQ(qztest::seams().endCalls, std::vector<int>{3});
}
}  // namespace
