// The dictionary frame (without the web view) and the exit dialog's referral form under bad input.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include "common/test_support.h"
#include "dictionary/core/web_address.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/frm_mdi.h"
#include "dictionary/frm_numerology_dictionary_pb.h"
#include "shell/shell_windows.h"
#include "sweep/sweep_support.h"
#include "ui/seams.h"

using qztest::seams;

namespace {
// Prefix of the message expected when an unreadable dictionary is searched; the checks use
// startsWith, so the message may go on after it.
const QString kCannotOpen = QStringLiteral("The numerology dictionary could not be opened.");

// Shares the dictionary test base and adds a manual clock and a hook that runs whenever a form is
// shown modally.
class DictionarySweep : public dicttest::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // The clock is advanced by hand in the onModal hook below, so a modal form that waits on time
    // closes without real waiting.
    ui::seams().manualClock.setOn(true);
    // Only the dictionary's own modal form is driven: the clock moves in steps of 100 while it
    // stays loaded, at most 100 steps (10000 in all), so a form that never unloads cannot hang the
    // test.
    seams().onModal = [](ui::Form& form) {
      auto& pb = frmNumerologyDictionaryPB::instance();
      if (&form != &pb) return;
      for (int tick = 0; tick < 100 && pb.IsLoaded(); ++tick) ui::seams().manualClock.advance(100);
    };
  }
  void TearDown() override {
    // The immutable flag comes off first: while it is set, the bad-file cleanup and later tests
    // could not remove or replace the program dictionary.
    sweep::SetImmutable(programDictionary(), false);
    sweep::CleanUpBadFiles();
    ui::seams().manualClock.setOn(false);
    DictionaryTest::TearDown();
  }
  MDI& frame() { return MDI::instance(); }
  QLineEdit* box() { return frame().control<QLineEdit>("txtKey"); }

  // The dictionaries the program folder may hold; each is written in place of the last.
  struct Dict {
    const char* what;
    std::function<void(const QString&)> make;
    // True when the frame is expected to list keys and search without the cannot-open message; the
    // read-only case counts as readable.
    bool readable;
  };
  std::vector<Dict> dictionaries() {
    return {
        {"sound", [](const QString& p) { dicttest::WriteDictionary(p, dicttest::SampleRows()); }, true},
        {"missing", [](const QString& p) { QFile::remove(p); }, false},
        {"empty", [](const QString& p) { qztest::WriteAll(p, QByteArray()); }, false},
        {"corrupt",
         [](const QString& p) {
           QByteArray bytes;
           // A fixed pattern of 8192 bytes, the same on every run, so a failure can be repeated.
           for (int i = 0; i < 8192; ++i) bytes.append(char((i * 131 + 7) & 0xFF));
           qztest::WriteAll(p, bytes);
         },
         false},
        {"truncated",
         [](const QString& p) {
           dicttest::WriteDictionary(p, dicttest::SampleRows());
           // Cut to 1500 bytes after a sound write.
           QFile(p).resize(1500);
         },
         false},
        {"of another key", [](const QString& p) { dicttest::WriteWithOtherKey(p, dicttest::SampleRows()); }, false},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, false},
        {"read-only (mode 444 and immutable)",
         [](const QString& p) {
           dicttest::WriteDictionary(p, dicttest::SampleRows());
           QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
           // Both TearDown and place clear this flag again before touching the file.
           sweep::SetImmutable(p, true);
         },
         true},
    };
  }
  // Replaces whatever the last case left: the flag is cleared, then both a folder and a file at
  // that path are removed, and the user's copy is deleted so the frame cannot fall back on it.
  void place(const Dict& d) {
    const QString p = programDictionary();
    sweep::SetImmutable(p, false);
    QDir(p).removeRecursively();
    QFile::remove(p);
    QFile::remove(userDictionary());
    d.make(p);
  }
};
}  // namespace

TEST_F(DictionarySweep, EveryDictionaryWithOddSearchTermsInEachMode) {
  for (const Dict& d : dictionaries()) {
    place(d);
    // Kept to check after all searches that nothing wrote to the program dictionary.
    const QByteArray before = qztest::ReadAll(programDictionary());
    // Unloading and delivering the deferred deletes makes the next Show build a fresh frame that
    // reads the newly placed dictionary.
    frame().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    seams().messages.clear();
    frame().Show();
    EXPECT_EQ(frame().ListedKeys().isEmpty(), !d.readable) << d.what;
    for (const char* mode : {"optExact", "optWildCard"}) {
      // Clicked only when the frame has this option.
      if (auto* option = frame().control<QRadioButton>(mode)) {
        EXPECT_TRUE(sweep::Click(option)) << mode;
      }
      for (const sweep::NameCase& c : sweep::NameCases()) {
        const std::string what = std::string(d.what) + ", " + mode + ", " + c.what;
        seams().messages.clear();
        EXPECT_TRUE(sweep::Enter(box(), c.text)) << what;
        // Search, Return and Display together must finish within 5000 ms for each odd term.
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(sweep::Click(frame().control<QPushButton>("cmdSearch"))) << what;
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_TRUE(sweep::Click(frame().control<QPushButton>("cmdDisplay"))) << what;
        EXPECT_LT(clock.elapsed(), 5000) << what;
        for (const ui::MsgBoxCall& m : seams().messages) EXPECT_FALSE(m.prompt.isEmpty()) << what;
        // Blank or all-space terms may give no message; any other term against an unreadable
        // dictionary must first give the cannot-open message.
        if (!d.readable && !c.text.trimmed().isEmpty()) {
          ASSERT_FALSE(seams().messages.empty()) << what;
          EXPECT_TRUE(seams().messages[0].prompt.startsWith(kCannotOpen)) << what << ": "
                                                                         << seams().messages[0].prompt.toStdString();
        }
      }
    }
    EXPECT_EQ(qztest::ReadAll(programDictionary()), before) << d.what;
  }
}

TEST_F(DictionarySweep, MergesOfBadUpdatesChangeNothing) {
  dicttest::WriteDictionary(programDictionary(), dicttest::SampleRows());
  dictionary::SetProgramFolderWritable(true);
  frame().Show();
  // The bad updates from the sweep support; two more cases are added below: a dictionary of
  // another key, and the program dictionary merged into itself.
  std::vector<sweep::BadFile> updates = sweep::BadFiles("dll", QByteArray("SQLite format 3"));
  const QString otherKey = tempFile("other-key.dll");
  dicttest::WriteWithOtherKey(otherKey, {{"N", "https://n", "astro"}});
  updates.push_back({"of another key", otherKey});
  const QString same = tempFile("same.dll");
  QFile::copy(programDictionary(), same);
  updates.push_back({"the dictionary itself", programDictionary()});
  const QByteArray before = qztest::ReadAll(programDictionary());
  for (const sweep::BadFile& u : updates) {
    seams().messages.clear();
    // The queued path is what the file dialog answers for the next merge.
    seams().fileAnswers.push_back(u.path);
    const sweep::FifoWatch watch(u.path);
    QElapsedTimer clock;
    clock.start();
    // Opens the menu by key F and its item by key U, which starts a merge of the queued file.
    EXPECT_TRUE(sweep::MenuItem(frame().window(), Qt::Key_F, Qt::Key_U));
    EXPECT_LT(clock.elapsed(), 10000) << u.what;
    // Exactly one message per update, and never the success one.
    ASSERT_EQ(seams().messages.size(), 1u) << u.what;
    EXPECT_FALSE(seams().messages[0].prompt.startsWith("Numerology Dictionary Successfully Updated")) << u.what;
    EXPECT_EQ(qztest::ReadAll(programDictionary()), before) << u.what;
  }
  // Into a dictionary that is missing, corrupt or of another key: it says so and changes nothing.
  const QString update = tempFile("good-update.dll");
  dicttest::WriteDictionary(update, {{"Zodiac", "https://example.org/zodiac", "astro"}});
  for (const Dict& d : dictionaries()) {
    // Only the dictionaries the frame cannot read; a good update is merged into each.
    if (d.readable) continue;
    place(d);
    const QByteArray target = qztest::ReadAll(programDictionary());
    seams().messages.clear();
    seams().fileAnswers.push_back(update);
    EXPECT_TRUE(sweep::MenuItem(frame().window(), Qt::Key_F, Qt::Key_U));
    ASSERT_EQ(seams().messages.size(), 1u) << d.what;
    EXPECT_FALSE(seams().messages[0].prompt.startsWith("Numerology Dictionary Successfully Updated")) << d.what;
    EXPECT_EQ(qztest::ReadAll(programDictionary()), target) << d.what;
  }
  // Into a dictionary nobody may write, root included: the program's copy keeps its bytes and
  // the message tells the truth (a success means the user's own copy holds the new row).
  for (std::optional<bool> writable : {std::optional<bool>(true), std::optional<bool>()}) {
    // The last dictionary in the list is the read-only, immutable one.
    place(dictionaries().back());
    dictionary::SetProgramFolderWritable(writable);
    const QByteArray target = qztest::ReadAll(programDictionary());
    seams().messages.clear();
    seams().fileAnswers.push_back(update);
    EXPECT_TRUE(sweep::MenuItem(frame().window(), Qt::Key_F, Qt::Key_U));
    ASSERT_EQ(seams().messages.size(), 1u);
    EXPECT_EQ(qztest::ReadAll(programDictionary()), target);
    // A success message is accepted only when the user's copy exists and ends with the merged row.
    if (seams().messages[0].prompt.startsWith("Numerology Dictionary Successfully Updated")) {
      ASSERT_TRUE(QFile::exists(userDictionary())) << writable.has_value();
      EXPECT_EQ(dicttest::ReadRows(userDictionary()).last().Key, "Zodiac");
    }
  }
}

// --- The exit dialog's referral form ------------------------------------------------------

namespace {
class ReferralSweep : public qztest::SeamTest {
 protected:
  // The dialog is a single shared instance; TearDown hides it so the next test starts with it
  // closed.
  frmNagScreen2& dialog = frmNagScreen2::instance();
  QLineEdit* box(const char* name) { return dialog.control<QLineEdit>(QString::fromLatin1(name)); }
  void TearDown() override {
    if (dialog.IsLoaded()) dialog.Hide();
  }
};
}  // namespace

TEST_F(ReferralSweep, OddNamesAndAddressesGiveAMessageOrAWellFormedAddress) {
  dialog.Show();
  const char* fields[] = {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"};
  for (const sweep::NameCase& c : sweep::NameCases()) {
    for (const char* field : fields) {
      const std::string what = std::string(c.what) + " in " + field;
      // All four fields are reset to sound values each time, so only the one field under test
      // carries the odd text.
      EXPECT_TRUE(sweep::Enter(box("txtName"), "Ann"));
      EXPECT_TRUE(sweep::Enter(box("txtEmail"), "ann@example.com"));
      EXPECT_TRUE(sweep::Enter(box("txtFriendName"), "Bo"));
      EXPECT_TRUE(sweep::Enter(box("txtFriendEmail"), "bo@example.org"));
      // Email fields get "@x.org" after the odd text, so the test feeds odd text ahead of a domain
      // rather than an address with no @.
      EXPECT_TRUE(sweep::Enter(box(field), QString(field).contains("Email") ? c.text + "@x.org" : c.text)) << what;
      seams().messages.clear();
      seams().opened.clear();
      EXPECT_TRUE(sweep::Click(dialog.control<QPushButton>("cmdSubmit"))) << what;
      // A message means the form refused the input: then no address may have been opened.
      if (!seams().messages.empty()) {
        EXPECT_TRUE(seams().opened.isEmpty()) << what;
        EXPECT_FALSE(seams().lastPrompt().isEmpty()) << what;
        continue;
      }
      // Without a message, exactly one address must have been opened.
      ASSERT_EQ(seams().opened.size(), 1) << what;
      const QString address = seams().opened[0];
      const QUrl url(address, QUrl::StrictMode);
      EXPECT_TRUE(url.isValid()) << what << ": " << address.left(200).toStdString();
      // Every character must lie between 0x21 and 0x7E: no space, control character or non-ASCII
      // character may reach the opened address unescaped.
      for (QChar ch : address) EXPECT_TRUE(ch.unicode() > 0x20 && ch.unicode() < 0x7F) << what;
    }
  }
}
