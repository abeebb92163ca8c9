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

// Qt WebEngine's context dump (its GL type and some twenty start parameters) and a page's
// console are for developers: off by default, while a user's own QT_LOGGING_RULES still bring
// each back.
TEST(DictionaryWebViewLog, TheContextDumpAndThePagesConsoleShowOnlyWhenTheUserAsks) {
  struct Case {
    const char* userRules;
    bool dumped;
    bool console;
  };
  for (const Case& c : {Case{nullptr, false, false}, Case{"qt.webenginecontext.info=true", true, false},
                        Case{"qt.webenginecontext=true", true, false}, Case{"js=true", false, true},
                        Case{"qt.qpa.*=false", false, false}}) {
    const std::string name = c.userRules ? c.userRules : "(no rules of the user's)";
    const Said said = ShowAWebView(c.userRules);
    ASSERT_TRUE(said.finished) << name;
    ASSERT_EQ(said.out, QStringLiteral("LOADED\n")) << name << "\n" << said.err.toStdString();
    EXPECT_EQ(said.exitCode, 0) << name;
    const std::string err = said.err.toStdString();
    EXPECT_EQ(said.err.contains(QStringLiteral("qt.webenginecontext")), c.dumped) << name << "\n" << err;
    EXPECT_EQ(said.err.contains(QStringLiteral("Init Parameters")), c.dumped) << name << "\n" << err;
    EXPECT_EQ(said.err.contains(QStringLiteral("js: the page's own message")), c.console) << name << "\n" << err;
  }
}
