#pragma once
// Text from a file, a setting or the user is shown as written, never taken for rich text.
#include <QString>

class QWidget;

namespace ui {
// The text as rich text that shows it as written, for a view that takes any text Qt::mightBeRichText
// accepts for rich text (a tool tip): such a text is escaped, any other text is returned as it is.
QString AsWrittenInRichView(const QString& text);

// Every tool tip of a window is set here: the widget's tip shows the text as written, markup and
// all, without the guard below (a text that looks like rich text is kept escaped). An empty text
// takes the tip away.
void SetToolTip(QWidget* widget, const QString& text);
// Whether the widget's tool tip is the one SetToolTip gave it (true too when it has none).
bool ToolTipSetPlain(const QWidget* widget);

// Installs, once for the application, the guard that keeps every window's text plain, a backstop
// for text shown without the window layer's labels and SetToolTip:
// - a tool tip (a widget's own, or an item's in a view) shows as written, markup and all;
// - a label of a loaded window left at Qt::AutoText shows plain text from its first polish on.
// A window that means a label's text to be rich text gives that label Qt::RichText.
void KeepShownTextPlain();
}  // namespace ui
