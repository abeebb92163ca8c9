// The application object: an exception that escapes the handler of an event is reported once and
// the program goes on.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <new>
#include <stdexcept>

#include "common/test_support.h"
#include "ui/msgbox.h"
#include "ui/seams.h"

namespace {
const QString kUnexpected = QStringLiteral(
    "The last action could not be finished because of an unexpected error.\rPlease save your work, then try again.");
const QString kNoMemory = QStringLiteral(
    "There is not enough memory to finish the last action.\rPlease close other programs or windows, then try again.");

// Throws from the handling of a key press in the widgets it watches, while it has something to throw.
class KeyThrower : public QObject {
 public:
  std::function<void()> throwIt;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && throwIt) throwIt();
    return false;
  }
};

class EscapedException : public qztest::SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    auto* layout = new QVBoxLayout(&window);
    box = new QLineEdit(&window);
    other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    box->installEventFilter(&thrower);
    qztest::Activate(&window);
  }
  QStringList prompts() const {
    QStringList out;
    for (const auto& m : qztest::seams().messages) out.append(m.prompt);
    return out;
  }
  QWidget window;
  QLineEdit* box = nullptr;
  QLineEdit* other = nullptr;
  KeyThrower thrower;
};

TEST_F(EscapedException, FromAKeyIsReportedOnceAndTheWindowGoesOn) {
  const struct {
    const char* name;
    std::function<void()> throwIt;
    QString prompt;
    ui::MsgStyle style;
  } cases[] = {
      {"an error", [] { throw std::runtime_error("a handler failed"); }, kUnexpected, ui::MsgStyle::Critical},
      {"no memory", [] { throw std::bad_alloc(); }, kNoMemory, ui::MsgStyle::Information},
      {"not a standard exception", [] { throw 7; }, kUnexpected, ui::MsgStyle::Critical},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::seams().messages.clear();
    box->clear();
    thrower.throwIt = c.throwIt;
    QTest::keyClick(box, Qt::Key_A);
    ASSERT_EQ(qztest::seams().messages.size(), 1u) << prompts().join(" | ").toStdString();
    EXPECT_EQ(qztest::seams().messages[0].prompt, c.prompt);
    EXPECT_EQ(qztest::seams().messages[0].style, c.style);
    // The key that failed typed nothing; the next one, handled without a fault, types.
    EXPECT_EQ(box->text(), "");
    thrower.throwIt = nullptr;
    QTest::keyClicks(box, "b");
    EXPECT_EQ(box->text(), "b");
    EXPECT_EQ(qztest::seams().messages.size(), 1u);
  }
}

TEST_F(EscapedException, FromATimerOfTheEventLoopIsReported) {
  QTimer::singleShot(0, &window, [] { throw std::runtime_error("a timer's handler failed"); });
  ASSERT_TRUE(qztest::WaitFor([] { return !qztest::seams().messages.empty(); }));
  EXPECT_EQ(prompts(), QStringList{kUnexpected});
  QTest::keyClicks(other, "still here");
  EXPECT_EQ(other->text(), "still here");
}

// While the message is up, the box's own events go on; one of them failing as well is not told again.
TEST_F(EscapedException, ThatRecursAWhileTheMessageIsUpIsToldOnce) {
  QStringList told;
  ui::seams().msgBoxHandler = [&](const ui::MsgBoxCall& call) {
    told.append(call.prompt);
    QTest::keyClick(box, Qt::Key_A);  // fails again while the message shows
    return ui::MsgAnswer::Ok;
  };
  thrower.throwIt = [] { throw std::runtime_error("a handler failed"); };
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(told, QStringList{kUnexpected});
  // Once the message is gone, the next fault is told again.
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(told, (QStringList{kUnexpected, kUnexpected}));
}
}  // namespace
