// The floor for the start-up benchmark: a bare Qt program that shows what the launcher shows, in
// as many widgets and with the same texts, fonts and pictures (the pictures drawn by the same code,
// the one file compiled in), laid out as the launcher lays them out: a menu bar, the forum banner
// in a frame, the word-wrapped welcome, six captioned frames of a picture, a button and a picture,
// and the two promotion texts on one spot in a frame. What the suite takes beyond it is its own cost.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "bench/startup/startup_probe.h"
#include "ui/app_icon.h"

namespace {
// Builds a word-wrapped label in the given colour. Plain text format keeps a text such as the
// promotion's "&" from being taken for rich text. A non-zero pointSizeDelta changes the inherited
// point size, so +2 turns a 9-point font into 11 points.
QLabel* WrappedText(const QString& text, QWidget* parent, const QColor& colour, bool bold = false,
                    int pointSizeDelta = 0) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(bold);
  if (pointSizeDelta != 0) font.setPointSize(font.pointSize() + pointSizeDelta);
  label->setFont(font);
  return label;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The application icon is the one every window inherits, so the window gets it without setting
  // its own.
  QApplication::setWindowIcon(ui::AppIcon());
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("QZ Orbalinth v1.30"));

  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  // The Next action is hidden rather than left out, so the File menu holds the same actions.
  file->addAction(QStringLiteral("&Next"))->setVisible(false);
  file->addAction(QStringLiteral("E&xit"));
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Online Help"));
  help->addAction(QStringLiteral("&Visit Us Online"));
  help->addSeparator();
  help->addAction(QStringLiteral("&Check for Software Update"));
  help->addSeparator();
  help->addAction(QStringLiteral("&About Software"));
  window.menuBar()->addAction(QStringLiteral("&Donate"));

  // Every widget is made with a parent, so the window owns it and the probe's count of the
  // window's children includes it.
  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setSpacing(8);

  auto* bannerFrame = new QGroupBox(central);
  bannerFrame->setMinimumHeight(44);
  auto* bannerRow = new QHBoxLayout(bannerFrame);
  QLabel* banner = WrappedText(
      QStringLiteral("Join the friendliest numerology forum on the web: free discussions of numbers, names and "
                     "destinies. Visit www.qzorbalinth.com"),
      bannerFrame, QColor(0x8b, 0, 0), true);
  banner->setAlignment(Qt::AlignCenter);
  bannerRow->addWidget(banner);
  layout->addWidget(bannerFrame);

  layout->addWidget(WrappedText(
      QStringLiteral("Welcome to the interesting world of numbers. Know more about how numerology can affect your "
                     "lives with this software. Be it a normal Numerology Reading or one based on I Ching, Kabbalah "
                     "or Gematria, this tool can help you understand yourself better. Get to use more such tools in "
                     "QZ Orbalint."),
      central, QColor(0x20, 0x20, 0x40), false, 2));

  // Each entry pairs a ToolPicture number with a caption. Its place in the list sets its cell:
  // entry i goes to row i / 2, column i % 2, so entry 4 sits at row 2, column 0.
  const struct {
    int picture;
    const char* caption;
  } tools[] = {{4, "Vidovuzovo Zed Software"}, {5, "Numerology Software"}, {2, "Kabbalah Numerology"},
               {1, "IChing Numerology"},       {0, "Chinese Numerology"},  {3, "Numerology Dictionary"}};
  auto* grid = new QGridLayout();
  grid->setSpacing(10);
  for (int i = 0; i < 6; ++i) {
    auto* frame = new QGroupBox(QString::fromUtf8(tools[i].caption), central);
    auto* row = new QHBoxLayout(frame);
    // Variant 0 is added before the button and variant 1 after it, so each frame reads picture,
    // button, picture. The button's stretch of 1 gives it all the room the fixed 44 by 44 pictures
    // leave.
    for (int variant = 0; variant < 2; ++variant) {
      auto* picture = new QLabel(frame);
      picture->setPixmap(ui::ToolPicture(tools[i].picture, variant));
      picture->setFixedSize(44, 44);
      picture->setAlignment(Qt::AlignCenter);
      row->addWidget(picture);
      if (variant == 0) {
        auto* button = new QPushButton(QString::fromUtf8(tools[i].caption), frame);
        button->setMinimumHeight(36);
        row->addWidget(button, 1);
      }
    }
    grid->addWidget(frame, i / 2, i % 2);
  }
  layout->addLayout(grid);

  auto* promotion = new QFrame(central);
  promotion->setFrameShape(QFrame::StyledPanel);
  promotion->setMinimumHeight(56);
  auto* promotionRow = new QHBoxLayout(promotion);
  promotionRow->setContentsMargins(6, 4, 6, 4);
  auto* holder = new QWidget(promotion);
  promotionRow->addWidget(holder);
  // StackAll keeps both labels visible on the same spot, and each label's filled background stops
  // one text from showing through the other.
  auto* stack = new QStackedLayout(holder);
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->setContentsMargins(0, 0, 0, 0);
  for (const QString& text :
       {QStringLiteral("Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your "
                       "site's name &  link here. See \"Help\" for details.    Click Here for more info on co-branding."),
        QStringLiteral("Home Business Opportunity. Start your own Internet business and make money online. Get this "
                       "software fully branded for your website. Click here for more details.")}) {
    QLabel* label = WrappedText(text, holder, QColor(0x1a, 0x3c, 0x8c));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignCenter);
    stack->addWidget(label);
  }
  layout->addWidget(promotion);
  // The minimum width keeps the word-wrapped texts from being laid out narrow and tall.
  central->setMinimumWidth(640);

  window.show();
  // The probe is set up after show(), and its zero-delay timer fires only once exec() runs the
  // event loop. Unless QZ_STARTUP_KEEP_OPEN is set, the probe ends the process, so exec() does not
  // return normally.
  ReportStartup(&window);
  return app.exec();
}
