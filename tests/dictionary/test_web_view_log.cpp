// What the browser writes to the terminal when the program shows its first web view.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "common/test_support.h"

namespace {
struct Said {
  bool finished = false;
  int exitCode = -1;
  QString out;
  QString err;
};

// The harness's one web view, under the given logging rules (null: none of the user's).
Said ShowAWebView(const char* userRules) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_LOGGING_RULES", "QT_LOGGING_CONF", "QT_DEBUG_PLUGINS"})
    env.remove(QString::fromLatin1(name));
  if (userRules) env.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(userRules));
  QProcess harness;
  harness.setProcessEnvironment(env);
  harness.start(QStringLiteral(QZ_WEBVIEW_HARNESS), {qztest::BuiltProgramFolder()});
  Said said;
  said.finished = harness.waitForFinished(60000);
  if (!said.finished) harness.kill();
  said.exitCode = harness.exitCode();
  said.out = QString::fromLocal8Bit(harness.readAllStandardOutput());
  said.err = QString::fromLocal8Bit(harness.readAllStandardError());
  return said;
}
}  // namespace

// Qt WebEngine's context dump (its GL type and some twenty start parameters) is for Qt's own
// developers: off by default, while a user's own QT_LOGGING_RULES still bring it back.
TEST(DictionaryWebViewLog, TheWebEnginesContextDumpShowsOnlyWhenTheUserAsks) {
  struct Case {
    const char* userRules;
    bool dumped;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"qt.webenginecontext.info=true", true},
                        Case{"qt.webenginecontext=true", true}, Case{"qt.qpa.*=false", false}}) {
    const std::string name = c.userRules ? c.userRules : "(no rules of the user's)";
    const Said said = ShowAWebView(c.userRules);
    ASSERT_TRUE(said.finished) << name;
    ASSERT_EQ(said.out, QStringLiteral("LOADED\n")) << name << "\n" << said.err.toStdString();
    EXPECT_EQ(said.exitCode, 0) << name;
    EXPECT_EQ(said.err.contains(QStringLiteral("qt.webenginecontext")), c.dumped) << name << "\n" << said.err.toStdString();
    EXPECT_EQ(said.err.contains(QStringLiteral("Init Parameters")), c.dumped) << name << "\n" << said.err.toStdString();
  }
}
