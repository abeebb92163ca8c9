// A word-wrapped label's height for a width: the window layer's label keeps the heights it
// measured, and gives what Qt's own label gives after every change of what it shows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <functional>
#include <memory>

#include "common/test_support.h"
#include "ui/controls.h"

namespace {
const QString kText = QStringLiteral(
    "Welcome to the interesting world of numbers. Know more about how numerology can affect your lives with "
    "this software: names, dates and the numbers they carry.");
constexpr int kWidths[] = {-1, 90, 230, 600};  // -1: the label's own choice; as many as the label keeps

struct Change {
  const char* what;
  std::function<void(QLabel&)> apply;
  bool altersHeight = true;                      // at some of the widths
  QString text = kText;                          // the label's text before the change
  std::function<void(QLabel&)> design = nullptr;  // more of the label before the change
};

// Both labels as a window makes them: plain text, wrapped.
void Design(QLabel& label, const Change& change) {
  label.setTextFormat(Qt::PlainText);
  label.setWordWrap(true);
  label.setText(change.text);
  if (change.design) change.design(label);
}

// The heights Qt's label gives at every width, for the failure message and the comparison.
QString Heights(const QLabel& label) {
  QStringList out;
  for (const int width : kWidths) out << QStringLiteral("%1:%2").arg(width).arg(label.heightForWidth(width));
  return out.join(QLatin1Char(' '));
}
}  // namespace

TEST(LabelHeight, FollowsEveryChangeOfWhatTheLabelShows) {
  QWidget owner;
  auto* buddy = new QLineEdit(&owner);
  QPixmap picture(30, 90);
  picture.fill(Qt::darkGreen);
  const Change changes[] = {
      {"longer text", [](QLabel& l) { l.setText(kText + QLatin1Char(' ') + kText); }},
      {"larger font",
       [](QLabel& l) {
         QFont f = l.font();
         f.setPointSize(f.pointSize() + 6);
         l.setFont(f);
       }},
      {"bold font",
       [](QLabel& l) {
         QFont f = l.font();
         f.setBold(true);
         l.setFont(f);
       }},
      {"no word wrap", [](QLabel& l) { l.setWordWrap(false); }},
      {"margin", [](QLabel& l) { l.setMargin(14); }},
      {"indent", [](QLabel& l) { l.setIndent(50); }},
      {"contents margins", [](QLabel& l) { l.setContentsMargins(30, 12, 30, 12); }},
      {"frame",
       [](QLabel& l) {
         l.setFrameStyle(QFrame::Box | QFrame::Plain);
         l.setLineWidth(7);
       }},
      {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); }, true, kText,
       [](QLabel& l) { l.setIndent(120); }},
      {"minimum width", [](QLabel& l) { l.setMinimumWidth(300); }},
      {"maximum width", [](QLabel& l) { l.setMaximumWidth(90); }},
      {"minimum height", [](QLabel& l) { l.setMinimumHeight(500); }},
      // With a buddy, "&&" shows one ampersand.
      {"a buddy", [buddy](QLabel& l) { l.setBuddy(buddy); }, true, QString(kText).replace(u' ', QStringLiteral(" && "))},
      {"selectable text", [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }, false},
      {"right to left", [](QLabel& l) { l.setLayoutDirection(Qt::RightToLeft); }, false},
      // The same text, now read as markup: its breaks become lines.
      {"rich text", [](QLabel& l) { l.setTextFormat(Qt::RichText); }, true,
       QString(kText).replace(QStringLiteral(". "), QStringLiteral(".<br><br>"))},
      {"picture", [picture](QLabel& l) { l.setPixmap(picture); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ui::Label label(QString(), &owner);
    QLabel qt(&owner);
    Design(label, change);
    Design(qt, change);
    const QString before = Heights(qt);
    ASSERT_EQ(Heights(label), before);  // measured, and kept
    ASSERT_EQ(Heights(label), before);
    change.apply(label);
    change.apply(qt);
    EXPECT_EQ(Heights(label), Heights(qt));
    if (change.altersHeight) {
      EXPECT_NE(Heights(qt), before) << "the case does not test what it names";
    }
  }
}
