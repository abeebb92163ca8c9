/*
 * Helpers that give Qt widgets the manners the forms rely on: captions with their & access-key
 * marks handled, labels that report clicks and pointer moves, timers that run either on Qt's clock
 * or on a manual clock a test advances, and event hooks on controls for keys, focus, resizes,
 * edits and typed text. Every Timer registers itself in one list that ManualClock walks, so
 * switching the manual clock or advancing it reaches each live timer. Each hook is a QObject
 * parented to the watched widget, so it is deleted with that widget. KeepTextBoxManners and
 * YieldAccessKeysToMenuBar walk a window's children once, so they reach only controls that exist
 * at the call.
 */
#include "ui/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPicture>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/seams.h"

namespace ui {
// Drops each single & and turns && into one &: "Save && &Exit" becomes "Save & Exit"; a lone & at
// the end is dropped too.
QString LabelText(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);  // a name or a file's text shows as written
  setCaption(caption);
  setWordWrap(true);
  // Tracking makes moves with no button held arrive, so mouseMoved fires while the pointer hovers.
  setMouseTracking(true);
}

// A picture label neither wraps nor tracks the pointer, and its mouseMoveEvent neither accepts nor
// emits mouseMoved.
Label* Label::Picture(QWidget* parent) {
  auto* label = new Label(QString(), parent);
  label->picture_ = true;
  label->setWordWrap(false);
  label->setMouseTracking(false);
  return label;
}

// A label without a buddy shows & as written, so the marks are stripped here.
void Label::setCaption(const QString& caption) { setText(LabelText(caption)); }

void Label::setCaption(const QString& caption, QWidget* buddy) {
  setBuddy(buddy);
  setText(caption);  // with a buddy, QLabel draws the marks as access keys
}

// Only the pointer changes; colour and underline are set apart through setLook.
void Label::setLinkStyle(bool on) {
  setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// pointSizeDelta is added to the current size, so 8 points with a delta of 2 gives 10; a font
// sized in pixels reports a point size of -1 and keeps its size.
void Label::setLook(const QColor& colour, bool bold, bool underline, int pointSizeDelta) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, colour);
  setPalette(pal);
  QFont f = font();
  f.setBold(bold);
  f.setUnderline(underline);
  if (pointSizeDelta != 0 && f.pointSize() > 0) f.setPointSize(f.pointSize() + pointSizeDelta);
  setFont(f);
}

// Gathers every input that can change QLabel's wrapped height, so heightForWidth can tell when its
// kept heights went stale.
Label::Measure Label::measure() const {
  Measure m;
  m.text = text();
  m.font = font();
  m.dpi = logicalDpiY();
  m.alignment = alignment();
  m.wordWrap = wordWrap();
  m.interaction = textInteractionFlags();
  m.direction = layoutDirection();
  m.margin = margin();
  m.indent = indent();
  m.frameWidth = frameWidth();
  m.contents = contentsMargins();
  m.minimum = minimumSize();
  m.maximumWidth = maximumWidth();
  m.buddy = buddy() != nullptr;
  return m;
}

int Label::heightForWidth(int width) const {
  // Plain text only: a picture, or rich text with its own document, is measured by QLabel.
  if (textFormat() != Qt::PlainText || !pixmap().isNull() || !picture().isNull() || movie())
    return QLabel::heightForWidth(width);
  // A change in text, font, margins, size limits or any other measured input empties the kept
  // heights before they are read.
  Measure now = measure();
  if (!(now == measured_)) {
    measured_ = std::move(now);
    heights_.clear();
  }
  for (const auto& [w, h] : std::as_const(heights_))
    if (w == width) return h;
  const int height = QLabel::heightForWidth(width);
  // At most four widths are kept, newest at the front; a hit does not move its entry. Asking 100,
  // 200, 300 and 400, then 500, drops 100.
  constexpr qsizetype kHeightsKept = 4;
  if (heights_.size() == kHeightsKept) heights_.removeLast();
  heights_.prepend({width, height});
  return height;
}

void Label::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms the click; the release must also be the left button and fall inside the
  // label, so pressing inside and releasing outside gives no click.
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // pressed_ is cleared before clicked is emitted, so a handler that runs a nested event loop
  // finds the label idle.
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

// A move over a control is that control's own: it does not go on to the container behind it.
void Label::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  // A picture label skips the accept and the signal, so its moves go on as QLabel leaves them.
  if (picture_) return;
  event->accept();
  emit mouseMoved();
}

Frame::Frame(const QString& title, QWidget* parent) : QGroupBox(title, parent) { setMouseTracking(true); }

void Frame::mouseMoveEvent(QMouseEvent* event) {
  QGroupBox::mouseMoveEvent(event);
  event->accept();
  emit mouseMoved();
}

// Enabling a running timer leaves it running, so its countdown does not restart as QTimer::start
// would make it.
void SetTimerEnabled(QTimer* timer, bool enabled) {
  if (!enabled) timer->stop();
  else if (!timer->isActive()) timer->start();
}

namespace {
// Every timer made, to move them between Qt's clock and the manual one.
std::vector<Timer*>& allTimers() {
  // Timers add themselves on construction and remove themselves on destruction, so ManualClock
  // never reaches a deleted timer.
  static std::vector<Timer*> timers;
  return timers;
}
}  // namespace

// The QTimer is a child and its timeout is forwarded, so both clocks end in the one timeout
// signal; interval_ is kept for the manual clock.
Timer::Timer(int interval, QObject* parent) : QObject(parent), qtimer_(new QTimer(this)), interval_(interval) {
  qtimer_->setInterval(interval);
  connect(qtimer_, &QTimer::timeout, this, &Timer::timeout);
  allTimers().push_back(this);
}

Timer::~Timer() { std::erase(allTimers(), this); }

void Timer::setInterval(int ms) {
  interval_ = ms;
  qtimer_->setInterval(ms);
}

// due_ is -1 when there is no manual countdown, otherwise the manual clock time at which the timer
// fires.
bool Timer::isActive() const { return due_ >= 0 || qtimer_->isActive(); }

void Timer::start() {
  // With the manual clock on, the Qt timer is stopped and the timer is due at least 1 ms later:
  // now_ 500 with interval 0 gives due_ 501.
  ManualClock& clock = seams().manualClock;
  if (!clock.on_) {
    qtimer_->start();
    return;
  }
  qtimer_->stop();
  due_ = clock.now_ + std::max(interval_, 1);
  // A fresh sequence number per start breaks ties between timers due at the same moment, earlier
  // start first.
  order_ = ++clock.order_;
}

// Stops the timer on both clocks, whichever one is running it.
void Timer::stop() {
  qtimer_->stop();
  due_ = -1;
}

int Timer::remainingTime() const {
  // Under the manual clock, due_ 1200 with now_ 1000 gives 200.
  if (due_ >= 0) return int(due_ - seams().manualClock.now_);
  return qtimer_->remainingTime();
}

void SetTimerEnabled(Timer* timer, bool enabled) {
  if (!enabled) timer->stop();
  else if (!timer->isActive()) timer->start();
}

// Turning the clock off hands every pending manual countdown to its QTimer, which starts a full
// interval afresh; turning it on moves nothing, so QTimers already running keep running until
// restarted.
void ManualClock::setOn(bool on) {
  on_ = on;
  if (on) return;
  for (Timer* t : allTimers()) {
    if (t->due_ < 0) continue;
    t->due_ = -1;
    t->qtimer_->start();
  }
}

// Fires due timers one at a time by due time, then by order_, moving now_ to each firing; a fired
// timer is due again one interval on, so a 100 ms timer started at 0 and advanced 350 fires at
// 100, 200 and 300.
void ManualClock::advance(int ms) {
  const qint64 end = now_ + ms;
  for (;;) {
    Timer* next = nullptr;
    // The list is searched afresh after each timeout, since a handler may start, stop or delete
    // timers, and a timer started there can fire within the same advance.
    for (Timer* t : allTimers()) {
      if (t->due_ < 0 || t->due_ > end) continue;
      if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_)) next = t;
    }
    if (!next) break;
    now_ = next->due_;
    next->due_ += std::max(next->interval_, 1);
    next->order_ = ++order_;
    emit next->timeout();
  }
  // now_ lands on the end even when the last timer fired earlier.
  now_ = end;
}

namespace {
// Parented to its target, so it dies with it; the handler's return decides whether the event stops
// here.
class EventHook : public QObject {
 public:
  using Handler = std::function<bool(QEvent*)>;
  EventHook(QObject* target, Handler handler) : QObject(target), handler_(std::move(handler)) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

 private:
  Handler handler_;
};

// Sees only drags and input-method commits, passing each committed character through the rule,
// which keeps it, changes it or refuses it with nullopt.
class TypedTextFilter : public QObject {
 public:
  TypedTextFilter(QLineEdit* box, TypedCharRule rule, std::function<void()> refused)
      : QObject(box), box_(box), rule_(std::move(rule)), refused_(std::move(refused)) {
    box->setAcceptDrops(false);
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      // Drops are refused here as well as by setAcceptDrops(false), so no dropped text comes in
      // past the rule.
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        event->ignore();
        return true;
      case QEvent::InputMethod:
        // While the filtered copy is resent it passes unfiltered; otherwise the filter would
        // handle its own output again.
        return !resending_ && inputMethod(static_cast<QInputMethodEvent*>(event));
      default:
        return false;
    }
  }

 private:
  bool inputMethod(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) return false;  // still composing: nothing is typed yet
    QString kept;
    bool refused = false;
    // If the rule maps 'a' to 'A' and refuses '1', committing "a1" resends "A" and calls refused
    // once.
    for (const char32_t code : commit.toUcs4()) {
      if (const std::optional<char32_t> typed = rule_(code)) kept += QString::fromUcs4(&*typed, 1);
      else refused = true;
    }
    if (!refused && kept == commit) return false;
    // The copy keeps the preedit, attributes and replacement range, so only the committed text
    // differs.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    resending_ = true;
    QCoreApplication::sendEvent(box_, &filtered);
    resending_ = false;
    // refused runs after the kept text is already in the box.
    if (refused) refused_();
    return true;
  }

  QLineEdit* box_;
  TypedCharRule rule_;
  std::function<void()> refused_;
  bool resending_ = false;
};

// Focus gained because the window was activated or a popup closed is not a move between controls,
// so the got- and lost-focus handlers skip it.
bool betweenControls(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
}  // namespace

// The handler sees only key presses; returning true consumes the key before the widget gets it.
void OnKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler) {
  new EventHook(widget, [handler = std::move(handler)](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    return handler(static_cast<QKeyEvent*>(e));
  });
}

char32_t KeyCharacterCode(const QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
  }
  // Alt and Meta chords type nothing.
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return 0;
  if (mods & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return char32_t(key - Qt::Key_A + 1);
    if (key == Qt::Key_BracketLeft) return 27;
    if (key == Qt::Key_Backslash) return 28;
    if (key == Qt::Key_BracketRight) return 29;
    return 0;
  }
  const QList<uint> text = event->text().toUcs4();
  if (text.isEmpty() || text.first() == 0x7f) return 0;  // 0x7f: Delete's text on X11
  // Only the first character of the key's text counts.
  return char32_t(text.first());
}

void FilterTypedText(QLineEdit* box, TypedCharRule rule, std::function<void()> refused) {
  new TypedTextFilter(box, std::move(rule), std::move(refused));
}

void OnTextEdited(QLineEdit* box, std::function<void()> handler) {
  // The handler may set the text itself; that change does not call it again.
  auto busy = std::make_shared<bool>(false);
  // textChanged also fires when code sets the text, not only on the user's edits; the shared flag
  // lives as long as the connection.
  QObject::connect(box, &QLineEdit::textChanged, box, [busy, handler = std::move(handler)] {
    if (*busy) return;
    *busy = true;
    handler();
    *busy = false;
  });
}

void OnGotFocus(QWidget* widget, std::function<void()> handler) {
  new EventHook(widget, [handler = std::move(handler)](QEvent* e) {
    // Returns false in each case, so the widget still handles its own focus events.
    if (e->type() == QEvent::FocusIn && betweenControls(static_cast<QFocusEvent*>(e)->reason())) handler();
    return false;
  });
}

void OnLostFocus(QWidget* widget, std::function<void()> handler) {
  new EventHook(widget, [handler = std::move(handler)](QEvent* e) {
    if (e->type() == QEvent::FocusOut && betweenControls(static_cast<QFocusEvent*>(e)->reason())) handler();
    return false;
  });
}
namespace {
class ResizeWatcher : public QObject {
 public:
  ResizeWatcher(QWidget* watched, std::function<void()> handler) : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  // The filter sees the resize before the widget handles it, so the handler runs first.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};
}  // namespace

void OnResize(QWidget* widget, std::function<void()> handler) { new ResizeWatcher(widget, std::move(handler)); }

namespace {
// A key pressed with Ctrl, Alt or Meta held reaches the box (and its key handlers) without its
// text: its command acts, nothing is typed.
class ModifiedKeysTypeNothing : public QObject {
 public:
  explicit ModifiedKeysTypeNothing(QWidget* box) : QObject(box) { box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* box, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().isEmpty() || !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return false;
    // The copy keeps key, modifiers and native codes but has no text, so shortcuts and key
    // handlers still see the key while the box inserts nothing.
    QKeyEvent bare(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                   key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(), key->device());
    QCoreApplication::sendEvent(box, &bare);  // goes on to the parents itself when the box ignores it
    // The original is accepted and consumed, so the box never receives it with its text.
    key->accept();
    return true;
  }
};

// Counts CR, LF, vertical tab, form feed, NEL and the Unicode line and paragraph separators.
bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) ||
         c == QChar(0x2029);
}
// Line breaks are listed apart because the Unicode separators are not in category Cc.
bool isControl(QChar c) { return c.category() == QChar::Other_Control || isLineBreak(c); }

// A single-line box holds no control character. An edit leaves the caret after the text it
// put in and the text after the caret as it was, so what the edit brought lies before the
// caret: its first line stays, without control characters.
class SingleLine : public QValidator {
 public:
  explicit SingleLine(QLineEdit* box) : QValidator(box), box_(box) {}

  // Pasting "ab\ncd" between X and Y gives "Xab\ncdY" with the caret at 6; before is cut at the
  // break to "Xab", after is "Y", so the box gets "XabY" with the caret at 3.
  State validate(QString& input, int& pos) const override {
    // A read-only box, or text with no control character, is left as it is.
    if (box_->isReadOnly() || std::none_of(input.cbegin(), input.cend(), isControl)) return Acceptable;
    const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
    QString before = input.left(caret);
    if (const auto br = std::find_if(before.cbegin(), before.cend(), isLineBreak); br != before.cend())
      before.truncate(br - before.cbegin());
    before.removeIf(isControl);
    QString after = input.mid(caret);
    after.removeIf(isControl);
    input = before + after;
    pos = int(before.size());
    // Always Acceptable, because the input was cleaned in place.
    return Acceptable;
  }

 private:
  QLineEdit* box_;
};
}  // namespace

void KeepTextBoxManners(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // An editable list takes the keys for its box and hands them on past the box's filters.
    auto* list = qobject_cast<QComboBox*>(w);
    if (list && list->isEditable()) new ModifiedKeysTypeNothing(list);
    auto* line = qobject_cast<QLineEdit*>(w);
    if (!line && !qobject_cast<QTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)) continue;
    new ModifiedKeysTypeNothing(w);
    // A line edit that already has a validator keeps it and gets no SingleLine.
    if (line && !line->validator()) line->setValidator(new SingleLine(line));
  }
}

// Unlike LabelText, keeps && as && so text drawn with access keys still shows one &: "Save &&
// &Exit" becomes "Save && Exit".
QString WithoutAccessKey(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      out += QStringLiteral("&&");
      ++i;
    }
  }
  return out;
}

// A control whose access key a menu title also uses loses it, so that letter goes to the menu; a
// window with no QMenuBar is left unchanged.
void YieldAccessKeysToMenuBar(QMainWindow* window) {
  auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
  if (!bar) return;
  QSet<int> menuKeys;
  for (const QAction* title : bar->actions())
    if (const QKeySequence key = QKeySequence::mnemonic(title->text()); !key.isEmpty()) menuKeys.insert(key[0].toCombined());
  const auto taken = [&](const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return !key.isEmpty() && menuKeys.contains(key[0].toCombined());
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // The menu bar and its own widgets keep their keys.
    if (w == bar || bar->isAncestorOf(w)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && taken(button->text()))
      button->setText(WithoutAccessKey(button->text()));
    else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && taken(label->text()))
      label->setText(WithoutAccessKey(label->text()));
    else if (auto* frame = qobject_cast<QGroupBox*>(w); frame && taken(frame->title()))
      frame->setTitle(WithoutAccessKey(frame->title()));
    else if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i)
        if (taken(tabs->tabText(i))) tabs->setTabText(i, WithoutAccessKey(tabs->tabText(i)));
  }
}
}  // namespace ui
