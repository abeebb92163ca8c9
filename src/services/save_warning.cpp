#include "services/save_warning.h"

#include <QStringList>

#include "ui/msgbox.h"

namespace {
// One character as the question names it: a combining mark on a dotted circle, and one with
// nothing of its own to see (a format or control character, a blank other than the space, a
// Hangul filler, a private or unassigned code) by its code; any other as itself.
QString Named(char32_t c) {
  const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
  if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0) return code;
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return QChar(0x25CC) + CharacterText(c);
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return code;
    default:
      return CharacterText(c);
  }
}

// Named at most: the box stays within the screen, its buttons in reach.
constexpr qsizetype kMostNamed = 40;

// Each character whole (one outside the basic plane is two UTF-16 units), a blank between two;
// past the most named, how many more there are.
QString Listed(const QString& characters) {
  const QList<char32_t> points = CodePoints(characters);
  QStringList shown;
  for (qsizetype i = 0; i < points.size() && i < kMostNamed; ++i) shown << Named(points[i]);
  if (points.size() > kMostNamed) shown << QStringLiteral("and %1 more").arg(points.size() - kMostNamed);
  return shown.join(QLatin1Char(' '));
}
}  // namespace

bool ConfirmSavingWithout(const LostCharacters& lost, const QString& fileDescription) {
  if (lost.isEmpty()) return true;
  // Each list starts a line of its own: where the box wraps a long line, it never parts a
  // character from the others before a list has filled its line.
  const QString crLf = QStringLiteral("\r\n");
  QString prompt = QStringLiteral("The %1 cannot hold some characters of the name.").arg(fileDescription);
  if (!lost.asQuestionMark.isEmpty())
    prompt += crLf + QStringLiteral("Each of these will be saved as one \"?\":") + crLf + Listed(lost.asQuestionMark);
  if (!lost.leftOut.isEmpty())
    prompt += crLf + QStringLiteral("These will be left out:") + crLf + Listed(lost.leftOut);
  prompt += crLf + QStringLiteral("The reading of the saved file may differ.") + crLf +
            QStringLiteral("Do you want to save the reading anyway?");
  return ui::MsgBox(prompt, ui::MsgStyle::YesNoInformation) == ui::MsgAnswer::Yes;
}
