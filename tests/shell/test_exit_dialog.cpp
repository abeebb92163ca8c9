/*
 * Tests for the exit dialog, driven through its controls by object name and judged by what the
 * seams record: the prompts shown, the addresses opened and the end-of-program calls. The dialog
 * is a single instance shared by every test, so each test starts by loading or showing it. The
 * tests cover the support text drawn at load, the order of the referral checks and the address
 * they build, the placeholders, the tab order, refused spaces, the visit check box, and the two
 * ways out that end the program.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <utility>

#include "common/test_support.h"
#include "services/seams.h"
#include "services/web_pages.h"
#include "shell/common_menu.h"
#include "shell/shell_windows.h"
#include "shell/tell_a_friend.h"
#include "shell/unload_all.h"
#include "ui/seams.h"

using qztest::seams;

class ExitDialog : public qztest::SeamTest {
 protected:
  // The one instance of the dialog; tests reach its controls through control<T>() by object name.
  frmNagScreen2& dialog = frmNagScreen2::instance();
  QLineEdit* box(const char* name) { return dialog.control<QLineEdit>(QString::fromLatin1(name)); }
  // A failed ASSERT here returns only from this helper, not from the calling test.
  void submit() { ASSERT_TRUE(qztest::Click(dialog.control<QPushButton>(QStringLiteral("cmdSubmit")))); }
  void enter(const char* name, const QString& text) { ASSERT_TRUE(qztest::Enter(box(name), text)) << name; }
  // Passes every referral check; the blanks around the name test that it is trimmed before use.
  void fillValid() {
    enter("txtName", QStringLiteral("  Ann Lee  "));
    enter("txtEmail", QStringLiteral("ann@example.com"));
    enter("txtFriendName", QStringLiteral("Bo"));
    enter("txtFriendEmail", QStringLiteral("bo@example.org"));
  }
  // Presses Tab in the focused control.
  void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
};

TEST_F(ExitDialog, LoadDrawsOneSupportText) {
  for (int k = 0; k < 4; ++k) {
    // Queued before Load, which takes its random number from the queue.
    platform::seams().randomQueue.push_back(k * 0.25f + 0.1f);
    dialog.Load();
    EXPECT_EQ(dialog.control<QLabel>(QStringLiteral("Label2"))->text(), frmNagScreen2::SupportTexts()[k]);
    EXPECT_EQ(dialog.control<QLabel>(QStringLiteral("lblNagScreen2Caption"))->text(),
              QStringLiteral("QZ Orbalinth v1.30"));
    // Loading alone does not show the dialog.
    EXPECT_FALSE(dialog.IsVisible());
    dialog.window()->deleteLater();  // reload without running the unload handler (which ends the program)
    // Unload's call to end the program is recorded in endCalls instead of ending the test process.
    ui::seams().endProcessHandler = [](int code) { seams().endCalls.push_back(code); };
    dialog.Unload();
  }
  for (const QString& text : frmNagScreen2::SupportTexts()) EXPECT_TRUE(text.contains(SiteHost));
}

TEST_F(ExitDialog, ReferralChecksInTheirOrder) {
  dialog.Show();
  submit();  // untouched: the placeholders hold no "@"
  EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Please Enter Proper Email Address"));
  EXPECT_EQ(seams().messages.back().style, ui::MsgStyle::Critical);

  enter("txtEmail", QStringLiteral("a@b.c"));
  // Blanks cannot be typed into an e-mail box, but pasted ones are trimmed away.
  ASSERT_TRUE(qztest::Paste(box("txtFriendEmail"), QStringLiteral(" a@b.c ")));
  submit();
  // The friend's address is compared after trimming, so the pasted copy matches the own address.
  EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Please Enter Distinct Email Addresses"));

  enter("txtFriendEmail", QStringLiteral("A@b.c"));  // other capitals pass
  submit();
  // With distinct addresses the next failure is the untouched name.
  EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Please Enter Your Name"));

  enter("txtFriendEmail", QStringLiteral("a@bc"));
  submit();
  // "a@bc" is refused as improper, and this check comes before the name check that failed just
  // above.
  EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Please Enter Proper Email Address"));

  enter("txtFriendEmail", QStringLiteral("x@y.z"));
  enter("txtName", QStringLiteral("Ann"));
  submit();
  EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Please Enter Your Friend's Name"));
  // No check in this sequence opened an address.
  EXPECT_TRUE(seams().opened.isEmpty());
}

TEST_F(ExitDialog, ReferralAddressCarriesEncodedFields) {
  dialog.Show();
  fillValid();
  // Holds characters that are special in a query (&, =, #, +, %) and one outside ASCII, with
  // blanks to be trimmed.
  enter("txtName", QStringLiteral(" Ann & Co =#+% \u00e9 "));
  submit();
  // Exactly one address opened; on failure the message shows the prompt that blocked it.
  ASSERT_EQ(seams().opened.size(), 1) << seams().lastPrompt().toStdString();
  const QString address = seams().opened[0];
  // The opened address is also kept in TellAFriendURL.
  EXPECT_EQ(address, modTellAFriend::TellAFriendURL);
  EXPECT_TRUE(address.startsWith(PageScriptAddress + QStringLiteral("?page=qzdv-refer-a-friend&taf1=")));
  // taf6 comes last and carries the product page address.
  EXPECT_TRUE(address.endsWith(QStringLiteral("&taf6=") + ProductPageAddress));
  // The '#' in the name is percent-encoded, so the address has no fragment.
  EXPECT_FALSE(address.contains(QLatin1Char('#')));
  // The site receives every field as typed (trimmed), the untouched message with its line break.
  const QUrlQuery query(QUrl(address).query(QUrl::FullyEncoded));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), QStringLiteral("qzdv-refer-a-friend"));
  // Decoding the fully encoded item gives back the trimmed name character for character.
  EXPECT_EQ(QUrl::fromPercentEncoding(query.queryItemValue("taf1", QUrl::FullyEncoded).toLatin1()),
            QStringLiteral("Ann & Co =#+% \u00e9"));
  EXPECT_EQ(QUrl::fromPercentEncoding(query.queryItemValue("taf3", QUrl::FullyEncoded).toLatin1()),
            QStringLiteral("Your Message\r\n"));
  EXPECT_EQ(QUrl::fromPercentEncoding(query.queryItemValue("taf5", QUrl::FullyEncoded).toLatin1()),
            QStringLiteral("bo@example.org"));
  // The trimmed name is also stored for later use.
  EXPECT_EQ(modTellAFriend::TellAFriendName, QStringLiteral("Ann & Co =#+% \u00e9"));
}

// Entering a box clears its placeholder; leaving it empty puts the placeholder back.
TEST_F(ExitDialog, PlaceholdersAndTheEmptiedMessage) {
  dialog.Show();
  QLineEdit* name = box("txtName");
  ASSERT_TRUE(qztest::Click(name));
  EXPECT_EQ(name->text(), QString());
  tab();
  ASSERT_TRUE(box("txtEmail")->hasFocus());
  EXPECT_EQ(name->text(), QStringLiteral("Your Name"));
  EXPECT_EQ(box("txtEmail")->text(), QString());

  // The message box lies outside the frame's visible part: Tab is the only way into it.
  auto* message = dialog.control<QPlainTextEdit>(QStringLiteral("txtMessage"));
  // At most four Tabs, so a broken tab order fails here instead of looping.
  for (int i = 0; i < 4 && !message->hasFocus(); ++i) tab();
  ASSERT_TRUE(message->hasFocus());
  EXPECT_EQ(box("txtEmail")->text(), QStringLiteral("Your Email Address"));
  EXPECT_EQ(dialog.txtMessageText(), QStringLiteral("Your Message\r\n"));  // the line break keeps it
  // Ctrl+A selects all, so the two typed spaces replace the default text.
  QTest::keyClick(message, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(message, QStringLiteral("  "));
  EXPECT_EQ(dialog.txtMessageText(), QStringLiteral("  "));
  tab();
  EXPECT_FALSE(message->hasFocus());
  // Leaving the box with only blanks restores the placeholder without the line break.
  EXPECT_EQ(dialog.txtMessageText(), QStringLiteral("Your Message"));
  fillValid();
  submit();
  // That text without the line break counts as no message, while the default with "\r\n" passes,
  // as taf3 shows in the previous test.
  EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Please Enter Your Message"));
}

TEST_F(ExitDialog, TabWalksEveryControlThroughTheUnseenMessage) {
  dialog.Show();
  // The window must be active for focus and key clicks to reach its widgets.
  qztest::Activate(dialog.window());
  QTest::mouseClick(box("txtName"), Qt::LeftButton);
  ASSERT_TRUE(box("txtName")->hasFocus());
  auto walk = [](Qt::Key key, int steps) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key);
      names << QApplication::focusWidget()->objectName();
    }
    return names;
  };
  // The message box comes between Submit and the check box, and the walk wraps from Close back to
  // the name box.
  const QStringList cycle{"txtEmail",   "txtFriendName", "txtFriendEmail", "cmdSubmit",
                          "txtMessage", "Check1",        "cmdClose",       "txtName"};
  EXPECT_EQ(walk(Qt::Key_Tab, 8), cycle);
  // A second round gives the same order, so the cycle is stable.
  EXPECT_EQ(walk(Qt::Key_Tab, 8), cycle);
  // Backtab walks the same cycle in reverse.
  EXPECT_EQ(walk(Qt::Key_Backtab, 4), (QStringList{"cmdClose", "Check1", "txtMessage", "cmdSubmit"}));
  // Passing through the message box leaves its default text untouched.
  EXPECT_EQ(dialog.txtMessageText(), QStringLiteral("Your Message\r\n"));

  // What the user types into the boxes on the way goes into the referral; no tab character.
  for (const auto& [name, typed] : {std::pair{"txtName", "Ann"}, std::pair{"txtEmail", "ann@example.com"},
                                    std::pair{"txtFriendName", "Bo"}, std::pair{"txtFriendEmail", "bo@example.org"}}) {
    // The click clears the placeholder before the text is typed.
    QTest::mouseClick(box(name), Qt::LeftButton);
    QTest::keyClicks(box(name), QString::fromLatin1(typed));
  }
  // Tab moves focus to the next control and types no tab character into the box it leaves.
  EXPECT_EQ(walk(Qt::Key_Tab, 3), (QStringList{"cmdSubmit", "txtMessage", "Check1"}));
  submit();
  ASSERT_EQ(seams().opened.size(), 1) << seams().lastPrompt().toStdString();
  const QUrlQuery query(QUrl(seams().opened[0]).query(QUrl::FullyEncoded));
  EXPECT_EQ(QUrl::fromPercentEncoding(query.queryItemValue("taf3", QUrl::FullyEncoded).toLatin1()),
            QStringLiteral("Your Message\r\n"));
  // The friend's name arrives as typed, with nothing added.
  EXPECT_EQ(QUrl::fromPercentEncoding(query.queryItemValue("taf4", QUrl::FullyEncoded).toLatin1()),
            QStringLiteral("Bo"));
}

TEST_F(ExitDialog, SpaceInAnEmailBoxIsRefused) {
  dialog.Show();
  for (const char* name : {"txtEmail", "txtFriendEmail"}) {
    seams().messages.clear();
    QLineEdit* email = box(name);
    enter(name, QStringLiteral("ab"));
    // The key is refused: the text stays, one Critical message is shown and focus stays in the
    // box.
    QTest::keyClick(email, Qt::Key_Space);
    EXPECT_EQ(email->text(), QStringLiteral("ab")) << name;
    ASSERT_EQ(seams().messages.size(), 1u) << name;
    EXPECT_EQ(seams().lastPrompt(), QStringLiteral("Email Address Cannot Contain Space"));
    EXPECT_EQ(seams().messages.back().style, ui::MsgStyle::Critical);
    EXPECT_TRUE(email->hasFocus()) << name;
  }
  seams().messages.clear();
  // Spaces are refused only in the two e-mail boxes.
  enter("txtName", QStringLiteral("a b"));
  EXPECT_EQ(box("txtName")->text(), QStringLiteral("a b"));
  EXPECT_TRUE(seams().messages.empty());
}

// Each click opens the home page and leaves the box unchecked, so the next click opens it again.
TEST_F(ExitDialog, VisitCheckBoxOpensTheHomePageAndStaysCleared) {
  dialog.Show();
  auto* check = dialog.control<QCheckBox>(QStringLiteral("Check1"));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(qztest::Click(check));
    EXPECT_FALSE(check->isChecked());
  }
  EXPECT_EQ(seams().opened, (QStringList{PageAddress("home-page"), PageAddress("home-page")}));
  // The label opens a page of its own, not the home page.
  QTest::mouseClick(dialog.control<QWidget>(QStringLiteral("lblGoToHome")), Qt::LeftButton);
  EXPECT_EQ(seams().opened.back(), PageAddress(QStringLiteral("dunmorrow")));
}

TEST_F(ExitDialog, ExitUnloadsEveryWindowThenEndsOnce) {
  frmMain::instance().Show();
  // Loaded but not shown, so that the unload pass is seen to reach hidden windows too.
  frmAbout::instance().Load();
  dialog.Show();
  ASSERT_TRUE(qztest::Click(dialog.control<QPushButton>(QStringLiteral("cmdClose"))));
  // The program is ended once, with code 0.
  EXPECT_EQ(seams().endCalls, std::vector<int>{0});
  // The launcher's unload showed the exit dialog again during the pass; nothing else stays.
  EXPECT_FALSE(frmMain::instance().IsLoaded());
  EXPECT_FALSE(frmAbout::instance().IsLoaded());
}

TEST_F(ExitDialog, CloseBoxEndsTheProgram) {
  dialog.Show();
  // The close box ends the program with code 0, just as the Exit button does.
  dialog.window()->close();
  EXPECT_EQ(seams().endCalls, std::vector<int>{0});
  EXPECT_FALSE(dialog.IsLoaded());
}
