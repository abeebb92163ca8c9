// The window layer's label as a caption with an access key, and as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "common/test_support.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {
// A caption with the access key of the box below it, and a picture and a text in a frame.
class frmLabels : public ui::FormOf<frmLabels> {
 public:
  frmLabels() : FormOf("frmLabels") {}
  QString caption = QStringLiteral("Type in the Key&word to find:");
  ui::Label* keyCaption = nullptr;
  QLineEdit* other = nullptr;
  QLineEdit* box = nullptr;
  ui::Frame* frame = nullptr;
  ui::Label* picture = nullptr;
  ui::Label* text = nullptr;

 protected:
  void CreateControls(QMainWindow* w) override {
    auto* central = new QWidget(w);
    w->setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    other = new QLineEdit(central);
    keyCaption = new ui::Label(QString(), central);
    keyCaption->setWordWrap(false);
    box = new QLineEdit(central);
    keyCaption->setCaption(caption, box);
    frame = new ui::Frame(QStringLiteral("Frame"), central);
    auto* inFrame = new QVBoxLayout(frame);
    picture = ui::Label::Picture(frame);
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::darkBlue);
    picture->setPixmap(pixmap);
    text = new ui::Label(QStringLiteral("Numbers"), frame);
    inFrame->addWidget(picture);
    inFrame->addWidget(text);
    for (QWidget* c : std::initializer_list<QWidget*>{other, keyCaption, box, frame}) layout->addWidget(c);
  }
};

class Labels : public qztest::SeamTest {
 protected:
  frmLabels& form() { return frmLabels::instance(); }
  void TearDown() override {
    form().Unload();
    form().caption = QStringLiteral("Type in the Key&word to find:");
    SeamTest::TearDown();
  }
};
}  // namespace

TEST_F(Labels, ACaptionsAccessKeyPutsTheFocusInItsBoxAndItsMarksDoNotShow) {
  const struct {
    const char* caption;
    Qt::Key key;
    const char* shown;  // the caption as a label without access keys shows it
  } cases[] = {
      {"Type in the Key&word to find:", Qt::Key_W, "Type in the Keyword to find:"},
      {"&Name && date", Qt::Key_N, "Name & date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    form().Unload();
    form().caption = QString::fromUtf8(c.caption);
    form().Show();
    qztest::Activate(form().window());
    QTest::mouseClick(form().other, Qt::LeftButton);
    ASSERT_TRUE(qztest::WaitFor([&] { return form().other->hasFocus(); }, 3000));
    QTest::keyClick(form().other, c.key, Qt::AltModifier);
    EXPECT_TRUE(form().box->hasFocus());
    EXPECT_TRUE(form().box->text().isEmpty()) << "the access key typed into the box";
    // As wide as the caption without its marks.
    ui::Label plain(QString(), form().window()->centralWidget());
    plain.setWordWrap(false);
    plain.setText(QString::fromUtf8(c.shown));
    EXPECT_EQ(form().keyCaption->sizeHint(), plain.sizeHint());
  }
}

TEST_F(Labels, APictureIsAsTallAsItsPictureAndLeavesTheMouseToItsFrame) {
  form().Show();
  qztest::Activate(form().window());
  EXPECT_EQ(form().picture->height(), 44);
  QSignalSpy frameMoves(form().frame, &ui::Frame::mouseMoved);
  QSignalSpy pictureMoves(form().picture, &ui::Label::mouseMoved);
  QSignalSpy textMoves(form().text, &ui::Label::mouseMoved);
  // Dragged over the picture, the frame has the moves; over the text, the text has them.
  for (ui::Label* label : {form().picture, form().text}) {
    const QPoint centre = label->rect().center();
    QTest::mousePress(label, Qt::LeftButton, {}, centre);
    QTest::mouseMove(label, centre + QPoint(2, 0));
    QTest::mouseMove(label, centre + QPoint(4, 0));
    QTest::mouseRelease(label, Qt::LeftButton, {}, centre + QPoint(4, 0));
  }
  EXPECT_EQ(pictureMoves.count(), 0);
  EXPECT_GE(frameMoves.count(), 2);
  EXPECT_GE(textMoves.count(), 2);
}
