/*
 * Builds and shows the modal message box. MsgBox fills in a missing title with AppTitle and passes
 * the call to a test's msgBoxHandler when one is set. Otherwise it builds the box with
 * MakeMessageBox, parented to the active window, runs it with exec and maps the pressed button to
 * a MsgAnswer. MakeMessageBox turns line breaks into line feeds, picks the icon and buttons from
 * the style, and widens the box so that its whole title fits.
 */
#include "ui/msgbox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <memory>

#include "ui/seams.h"

namespace ui {
QString AppTitle() { return QStringLiteral("QZ Orbalinth"); }

std::unique_ptr<QMessageBox> MakeMessageBox(const MsgBoxCall& call, QWidget* parent) {
  QString text = call.prompt;
  // CR LF pairs are replaced before lone CRs. In the other order, each pair would become two line
  // feeds and show an empty line.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(call.title);
  // Plain text, so a prompt containing markup is shown as written and never rendered.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  if (call.style == MsgStyle::Critical) box->setIcon(QMessageBox::Critical);
  else if (call.style == MsgStyle::OkOnly) box->setIcon(QMessageBox::NoIcon);
  else box->setIcon(QMessageBox::Information);
  if (call.style == MsgStyle::YesNoInformation) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
  }
  // Room for the whole title in the title bar: its text in a bold face, as title bars show it,
  // beside the window menu's icon and the buttons at the bar's ends.
  QFont titleFont = box->font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  // The title bar's height is taken as one and a half text heights; for example, a bold text
  // height of 16 gives 24.
  const int barHeight = metrics.height() + metrics.height() / 2;
  // Six bar heights leave room for the window menu's icon and the bar's buttons. For example, a
  // title advance of 200 with a bar height of 24 needs 200 + 144 = 344 pixels.
  const int titleWidth = metrics.horizontalAdvance(call.title) + 6 * barHeight;
  // A zero-height spacer in a new row spanning every column only raises the box's minimum width.
  // It is skipped when the layout is not a grid.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  return box;
}

MsgAnswer MsgBox(const QString& prompt, MsgStyle style, const QString& title) {
  // The handler receives the title as shown, so an empty title is recorded as AppTitle().
  const MsgBoxCall call{prompt, style, title.isEmpty() ? AppTitle() : title};
  if (seams().msgBoxHandler) return seams().msgBoxHandler(call);
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(call, QApplication::activeWindow());
  const int result = box->exec();
  // With Yes and No shown, any result other than Yes counts as No; every other style answers Ok.
  if (style == MsgStyle::YesNoInformation) return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
  return MsgAnswer::Ok;
}
}  // namespace ui
