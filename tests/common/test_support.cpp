/*
 * Test helpers shared by the whole suite. One process-wide Seams object records what the program
 * asks of message boxes, file dialogs, printers, the shell and process exit, and holds queued
 * answers for them. SeamEnvironment::SetUp installs handlers into ui::seams() and
 * platform::seams() that write to that record. PutBackProcessState runs before each test: it
 * clears forms and seams, puts the handlers back, empties the settings and data folders, then runs
 * every registered put-back. The remaining helpers act as a user would (activate, click, type,
 * paste, choose), wait on window geometry, and read printouts through pdftotext.
 */
#include "common/test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QPrinter>
#include <QRegularExpression>
#include <QProcess>
#include <QScreen>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

#include "services/file_io.h"
#include "services/seams.h"
#include "ui/form.h"
#include "ui/seams.h"

#include <sys/resource.h>

namespace ui {
// Lets gtest name a MsgStyle in failure output; a value outside the listed cases prints as its
// number.
void PrintTo(MsgStyle style, std::ostream* os) {
  switch (style) {
    case MsgStyle::OkOnly: *os << "MsgStyle::OkOnly"; return;
    case MsgStyle::Critical: *os << "MsgStyle::Critical"; return;
    case MsgStyle::Information: *os << "MsgStyle::Information"; return;
    case MsgStyle::YesNoInformation: *os << "MsgStyle::YesNoInformation"; return;
  }
  *os << "MsgStyle(" << static_cast<int>(style) << ")";
}
// Same as for MsgStyle: a value outside the cases prints as MsgAnswer(n).
void PrintTo(MsgAnswer answer, std::ostream* os) {
  switch (answer) {
    case MsgAnswer::Ok: *os << "MsgAnswer::Ok"; return;
    case MsgAnswer::Yes: *os << "MsgAnswer::Yes"; return;
    case MsgAnswer::No: *os << "MsgAnswer::No"; return;
  }
  *os << "MsgAnswer(" << static_cast<int>(answer) << ")";
}
// Prints both flags so a failed comparison of recorded print options shows which one differs.
void PrintTo(const PrintOptions& options, std::ostream* os) {
  *os << "{selection " << (options.selection ? "true" : "false") << ", pageNumbers "
      << (options.pageNumbers ? "true" : "false") << "}";
}
}  // namespace ui

namespace qztest {
// A function-local static, so there is one Seams for the process, built on first use.
Seams& seams() {
  static Seams s;
  return s;
}

// Clears recorded calls and queued answers but leaves the installed handlers in place; SetToday
// with an invalid date drops the fixed clock.
void Seams::reset() {
  messages.clear();
  answers.clear();
  fileRequests.clear();
  fileAnswers.clear();
  defaultPrinterPdf.clear();
  dialogPrinterPdf.clear();
  dialogPrintSelection = false;
  printerDialog.reset();
  opened.clear();
  endCalls.clear();
  onModal = nullptr;
  ui::seams().dialogDriver = nullptr;
  platform::seams().randomQueue.clear();
  SetToday(QDate());
}

// An empty QZ_PROGRAM_DIR counts as unset and falls back to the folder fixed at build time.
QString BuiltProgramFolder() {
  const QString given = qEnvironmentVariable("QZ_PROGRAM_DIR");
  return given.isEmpty() ? QStringLiteral(QZ_BUILT_PROGRAM_DIR) : given;
}
void RestoreProgramFolder() { platform::seams().programFolder = BuiltProgramFolder(); }

// A default QDate is invalid, so SetToday(QDate()) removes the clock seam instead of fixing one.
void SetToday(const QDate& date, const QTime& time) {
  if (!date.isValid()) {
    platform::seams().clock = nullptr;
    return;
  }
  const QDateTime fixed(date, time);
  // The time is captured by value, so every call returns the same moment.
  platform::seams().clock = [fixed] { return fixed; };
}

// One temporary folder serves the whole process, so the same name gives the same path in every
// test, and a file can outlive the test that wrote it.
QString TempPath(const QString& name) {
  static QTemporaryDir dir;
  return QDir(dir.path()).filePath(name);
}

::testing::AssertionResult WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  // qWaitFor keeps processing events while it polls, so queued signals and repaints can make the
  // condition true.
  if (QTest::qWaitFor(condition, timeoutMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the condition did not hold within " << timeoutMs << " ms";
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, the same result as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // ASSERT_TRUE only returns from this void function; the calling test goes on, with the failure
  // recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

namespace {
// Put-backs registered through PutBackBeforeEachTest, run in the order they were added.
std::vector<std::function<void()>>& libraryPutBacks() {
  static std::vector<std::function<void()>> putBacks;
  return putBacks;
}

// The environment's folders for settings and data, as the test's main set them.
struct StartingFolders {
  // qgetenv returns a null array for an unset variable, which putBackFolder uses to unset it
  // again.
  QByteArray config = qgetenv("XDG_CONFIG_HOME");
  QByteArray data = qgetenv("XDG_DATA_HOME");
  QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
};
const StartingFolders& startingFolders() {
  static const StartingFolders folders;
  return folders;
}

// With empty set, the folder is removed and created again empty. The runtime folder is only
// re-pointed, so the owner-only permissions that main gave it stay.
void putBackFolder(const char* name, const QByteArray& value, bool empty) {
  if (value.isNull()) {
    qunsetenv(name);
    return;
  }
  qputenv(name, value);
  if (!empty) return;
  QDir folder(QString::fromLocal8Bit(value));
  if (folder.exists()) folder.removeRecursively();
  folder.mkpath(QStringLiteral("."));
}
}  // namespace

void SeamEnvironment::SetUp() {
  (void)startingFolders();  // taken before the first test changes any
  // Every call is recorded first; with no queued answer a Yes/No box answers No and any other
  // style answers Ok.
  ui::seams().msgBoxHandler = [](const ui::MsgBoxCall& call) {
    seams().messages.push_back(call);
    if (!seams().answers.empty()) {
      const ui::MsgAnswer a = seams().answers.front();
      seams().answers.pop_front();
      return a;
    }
    return call.style == ui::MsgStyle::YesNoInformation ? ui::MsgAnswer::No : ui::MsgAnswer::Ok;
  };
  // With no queued answer the dialog counts as cancelled (nullopt).
  ui::seams().fileDialogHandler = [](const ui::FileDialogRequest& request) -> std::optional<QString> {
    seams().fileRequests.push_back(request);
    if (seams().fileAnswers.empty()) return std::nullopt;
    auto a = seams().fileAnswers.front();
    seams().fileAnswers.pop_front();
    return a;
  };
  // An empty defaultPrinterPdf means no default printer; otherwise output goes to that PDF file.
  ui::seams().defaultPrinterHandler = [](QPrinter& printer) {
    if (seams().defaultPrinterPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(seams().defaultPrinterPdf);
    return true;
  };
  // The options are recorded even when the dialog is then refused, so a test can check what was
  // offered.
  ui::seams().printerDialogHandler = [](QPrinter& printer, const ui::PrintOptions& options) {
    seams().printerDialog = options;
    if (seams().dialogPrinterPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(seams().dialogPrinterPdf);
    // dialogPrintSelection picks the range as if the user had chosen "selection" in the dialog.
    printer.setPrintRange(seams().dialogPrintSelection ? QPrinter::Selection : QPrinter::AllPages);
    return true;
  };
  ui::seams().modalHandler = [](ui::Form& form) {
    if (seams().onModal) seams().onModal(form);
  };
  // Exit requests are recorded instead of ending the test process.
  ui::seams().endProcessHandler = [](int code) { seams().endCalls.push_back(code); };
  platform::seams().shellOpener = [](const QString& address) { seams().opened << address; };
  RestoreProgramFolder();
  // Runs after the handlers are installed, because reset clears only the recorded data and the
  // queues.
  seams().reset();
}

// Each object adds its put-back to the list that PutBackProcessState runs after the folders are
// restored.
PutBackBeforeEachTest::PutBackBeforeEachTest(std::function<void()> putBack) {
  libraryPutBacks().push_back(std::move(putBack));
}

// Order matters: forms are forgotten before the seams are reset, and resetting both seam sets
// removes their handlers, so a fresh SeamEnvironment installs them again before the folders and
// library put-backs run.
void PutBackProcessState() {
  ui::ForgetAllForms();
  ui::seams().reset();
  platform::seams().reset();
  SeamEnvironment().SetUp();
  const StartingFolders& folders = startingFolders();
  putBackFolder("XDG_CONFIG_HOME", folders.config, true);
  putBackFolder("XDG_DATA_HOME", folders.data, true);
  putBackFolder("XDG_RUNTIME_DIR", folders.runtime, false);
  for (const auto& putBack : libraryPutBacks()) putBack();
}

// Lowers only the soft RLIMIT_FSIZE and keeps the old one for the destructor; ok_ says whether
// setrlimit accepted the new value.
FileSizeLimit::FileSizeLimit(long bytes) {
  IgnoreFileSizeLimitSignal();
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  old_ = static_cast<long>(limit.rlim_cur);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Puts back the soft limit saved by the constructor, leaving the hard limit as it is.
FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(old_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

void Activate(QWidget* window) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  // Gives up after 10 s with a non-fatal failure, so the test goes on and later steps report their
  // own faults.
  if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window && window->isActiveWindow(); }, 10000))
    ADD_FAILURE() << window->objectName().toStdString() << " did not become the active window within 10 s";
}

// True only on the X11 (xcb) platform; offscreen has no window manager to frame or place windows.
bool RealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

::testing::AssertionResult WaitForAskedSize(QWidget* window, int timeoutMs) {
  // At a fractional scale (1.25, 1.5) a size in Qt's pixels comes back rounded: a pixel off.
  const qreal ratio = window->devicePixelRatioF();
  // For example, a ratio of 1.5 gives a slack of 1 pixel and a ratio of 2 gives none.
  const int slack = ratio == std::floor(ratio) ? 0 : 1;
  const auto asked = [window, slack] {
    const QSize size = window->size();
    // bounded is the size clamped into the minimum and maximum; for example, a minimum of 400x300
    // and a size of 399x300 at ratio 1.25 still passes, being 1 pixel off.
    const QSize bounded = size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    return std::abs(bounded.width() - size.width()) <= slack && std::abs(bounded.height() - size.height()) <= slack;
  };
  if (QTest::qWaitFor(asked, timeoutMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << window->objectName().toStdString() << " is " << window->width() << "x"
                                       << window->height() << " after " << timeoutMs << " ms, outside its minimum "
                                       << window->minimumWidth() << "x" << window->minimumHeight() << " and maximum "
                                       << window->maximumWidth() << "x" << window->maximumHeight();
}

::testing::AssertionResult WaitForPlaced(QWidget* window, int timeoutMs) {
  if (!QTest::qWaitForWindowExposed(window, timeoutMs))
    return ::testing::AssertionFailure() << window->objectName().toStdString() << " was not exposed";
  // Without a real display exposure is enough, since nothing frames or moves the window.
  if (!RealDisplay()) return ::testing::AssertionSuccess();
  QWindow* handle = window->windowHandle();
  // Frame margins stay null until a window manager has framed the window.
  if (!QTest::qWaitFor([handle] { return !handle->frameMargins().isNull(); }, timeoutMs))
    return ::testing::AssertionFailure() << window->objectName().toStdString() << " got no frame within " << timeoutMs
                                         << " ms (no window manager?)";
  const QRect area = window->screen()->availableGeometry();
  const auto placed = [&] {
    const QRect frame = handle->frameGeometry();
    // kept is the frame's top-left pushed inside the free area. For example, an area 1920 wide and
    // a frame 800 wide at x 1500 give x = min(1500, 1120) = 1120, so the frame is not yet placed.
    const QPoint kept(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
                      std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return frame.topLeft() == kept;
  };
  if (QTest::qWaitFor(placed, timeoutMs)) return ::testing::AssertionSuccess();
  const QRect frame = handle->frameGeometry();
  return ::testing::AssertionFailure() << window->objectName().toStdString() << "'s frame stands at " << frame.x() << ","
                                       << frame.y() << " " << frame.width() << "x" << frame.height() << " after "
                                       << timeoutMs << " ms, off the free area " << area.x() << "," << area.y() << " "
                                       << area.width() << "x" << area.height();
}

void UnloadAllWindows() {
  // Up to three passes, since unloading one form may leave others loaded; the deferred deletes
  // then destroy windows that were only scheduled for deletion.
  for (int pass = 0; pass < 3 && !ui::Form::LoadedForms().isEmpty(); ++pass)
    for (ui::Form* form : ui::Form::LoadedForms()) form->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PdfText(const QString& path) {
  QProcess p;
  // Needs pdftotext on the PATH; if it is missing or fails, the result is an empty string.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList MessageBoxLines(const ui::MsgBoxCall& call) {
  // The real box is built and shown so that its label has the width it lays out to.
  const std::unique_ptr<QMessageBox> box = ui::MakeMessageBox(call);
  box->show();
  if (!QTest::qWaitForWindowExposed(box.get())) return {};
  const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return {};
  // A plain-text label breaks its lines as QPainter::drawText with Qt::TextWordWrap does.
  QTextOption option;
  // Each paragraph of the label is laid out on its own at the label's content width, giving the
  // lines as the box shows them.
  option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  QStringList lines;
  for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, label->font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
      line.setLineWidth(label->contentsRect().width());
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
      QString shown = paragraph.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
      while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);  // the blank a line breaks at
      lines << shown;
    }
  }
  return lines;
}

QStringList PdfPages(const QString& path) {
  // pdftotext ends each page with a form feed, the last one included, which leaves a blank piece
  // after the last page.
  QStringList pages = PdfText(path).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();  // after the last page
  return pages;
}

// Returns an empty string when nothing is wrong; otherwise every fault, joined by "; ".
QString PrintoutFaults(const QString& pdf, const QString& text) {
  const QStringList pages = PdfPages(pdf);
  if (pages.isEmpty()) return QStringLiteral("nothing was printed");
  QStringList faults;
  static const QRegularExpression number(QStringLiteral("^\\d+$"));
  for (int i = 0; i < pages.size(); ++i) {
    QStringList lines = pages[i].split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    // A page whose last non-blank line is only digits counts as a fault, such as a page number
    // printed at its foot.
    if (!lines.isEmpty() && number.match(lines.last().trimmed()).hasMatch())
      faults << QStringLiteral("page %1 ends in the line \"%2\"").arg(i + 1).arg(lines.last().trimmed());
  }
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // Compatibility forms aside: a PDF font draws "fi" as its ligature.
  const QStringList printed =
      pages.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC).split(blanks, Qt::SkipEmptyParts);
  // Both sides are split into words after NFKC, so line breaks, spacing and ligatures do not count
  // as differences.
  const QStringList wanted = text.normalized(QString::NormalizationForm_KC).split(blanks, Qt::SkipEmptyParts);
  // same becomes the length of the common run of words at the start.
  qsizetype same = 0;
  while (same < printed.size() && same < wanted.size() && printed[same] == wanted[same]) ++same;
  if (same < printed.size() || same < wanted.size()) {
    // Shows six words from the first difference. For example, printed "a b c" against wanted "a b
    // d" gives same 2, then "c" against "d".
    const auto near = [same](const QStringList& words) { return words.mid(same, 6).join(QLatin1Char(' ')); };
    faults << QStringLiteral("after %1 of %2 words, printed \"%3\" where the text has \"%4\" (%5 pages)")
                  .arg(same)
                  .arg(wanted.size())
                  .arg(near(printed), near(wanted))
                  .arg(pages.size());
  }
  return faults.join(QStringLiteral("; "));
}

void CommitInputMethodText(const QString& commit, const QString& preedit) {
  // The preedit text is sent first, then the commit with no preedit; both go to the focused
  // widget, so one must have focus.
  QInputMethodEvent composing(preedit, {});
  QCoreApplication::sendEvent(QApplication::focusWidget(), &composing);
  QInputMethodEvent done;
  done.setCommitString(commit);
  QCoreApplication::sendEvent(QApplication::focusWidget(), &done);
}

bool OfferTextDrop(QWidget* widget, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = widget->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(widget, &enter);
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(widget, &move);
  // The drop is offered as a copy; the result is true if any of the three events was accepted.
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(widget, &drop);
  return enter.isAccepted() || move.isAccepted() || drop.isAccepted();
}

::testing::AssertionResult PasteFromContextMenu(QWidget* widget) {
  const QPoint at = widget->rect().center();
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QCoreApplication::sendEvent(widget, &menuEvent);
  // The menu is looked up as the active popup once the context-menu event has been handled.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return ::testing::AssertionFailure() << "no context menu opened";
  QAction* paste = nullptr;
  // If more than one item starts with "&Paste", the last one is clicked.
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLatin1String("&Paste"))) paste = a;
  if (!paste) return ::testing::AssertionFailure() << "the context menu has no Paste item";
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  return ::testing::AssertionSuccess();
}
}  // namespace qztest

// --- What a user does ----------------------------------------------------------------------

namespace qztest {
namespace {
::testing::AssertionResult reachable(QWidget* widget) {
  // A null widget and a hidden one both fail before any event is sent.
  if (!widget) return ::testing::AssertionFailure() << "no such control";
  if (!widget->isVisible())
    return ::testing::AssertionFailure() << widget->objectName().toStdString() << " is not shown";
  return ::testing::AssertionSuccess();
}
void activate(QWidget* widget) {
  QWidget* window = widget->window();
  // While a popup is open the window is not activated again.
  if (!window->isActiveWindow() && !QApplication::activePopupWidget()) Activate(window);
}
// Clears the focused box with keys that type no character (name boxes refuse Ctrl+A):
// End, Shift+Home to select all, then Backspace.
void clearBox(QLineEdit* box) {
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_Backspace);
}
// Longer texts are pasted: a key a character for 10,000 characters takes minutes.
constexpr qsizetype kLongestTyped = 100;
}  // namespace

::testing::AssertionResult Click(QWidget* widget) {
  // Fails without clicking when the control is missing or hidden.
  if (auto r = reachable(widget); !r) return r;
  activate(widget);
  QTest::mouseClick(widget, Qt::LeftButton);
  return ::testing::AssertionSuccess();
}

namespace {
// The characters of the text, a surrogate pair as one; empty when a surrogate stands alone.
QStringList characters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      // The post-increment skips the low surrogate that was just taken.
      out << text.mid(i++, 2);
    } else if (c.isSurrogate()) {
      return {};
    } else {
      out << QString(c);
    }
  }
  return out;
}
}  // namespace

// Empty text is typeable (no keys); a lone surrogate, or any character that is not printable such
// as a newline or tab, is not.
bool Typeable(const QString& text) {
  const QStringList keys = characters(text);
  if (keys.isEmpty() && !text.isEmpty()) return false;
  for (const QString& k : keys) {
    const char32_t c = k.size() == 2 ? QChar::surrogateToUcs4(k.at(0), k.at(1)) : k.at(0).unicode();
    if (!QChar::isPrint(c)) return false;
  }
  return true;
}

::testing::AssertionResult Paste(QLineEdit* box, const QString& text) {
  // The box is cleared even when the text is empty; a non-empty text replaces the clipboard's
  // contents.
  if (auto r = Click(box); !r) return r;
  clearBox(box);
  if (text.isEmpty()) return ::testing::AssertionSuccess();
  QApplication::clipboard()->setText(text);
  return PasteFromContextMenu(box);
}

::testing::AssertionResult Enter(QLineEdit* box, const QString& text) {
  // kLongestTyped counts UTF-16 units, so 100 characters outside the basic plane already count as
  // 200.
  if (!Typeable(text) || text.size() > kLongestTyped) return Paste(box, text);
  if (auto r = Click(box); !r) return r;
  clearBox(box);
  // One key a character; a character outside the basic plane comes as one key's text.
  for (const QString& key : characters(text)) {
    const QChar first = key.at(0);
    // An ASCII character gets its matching key code; any other sends Key_unknown carrying the
    // character as text.
    const Qt::Key code = first.unicode() < 0x80 ? QTest::asciiToKey(char(first.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, box, code, key, Qt::NoModifier);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Choose(QComboBox* list, const QString& text) {
  if (auto r = reachable(list); !r) return r;
  // An editable list is typed into like a box, then checked for the text it shows.
  if (list->isEditable()) {
    if (auto r = Enter(list->lineEdit(), text); !r) return r;
    if (list->currentText() != text)
      return ::testing::AssertionFailure() << list->objectName().toStdString() << " shows \""
                                           << list->currentText().toStdString() << "\"";
    return ::testing::AssertionSuccess();
  }
  // findText matches the exact, case-sensitive text, so a near match reports "has no".
  const int target = list->findText(text);
  if (target < 0)
    return ::testing::AssertionFailure() << list->objectName().toStdString() << " has no \"" << text.toStdString()
                                         << "\"";
  if (auto r = Click(list); !r) return r;
  QAbstractItemView* view = list->view();
  if (!view->isVisible()) return ::testing::AssertionFailure() << list->objectName().toStdString() << " did not open";
  // Home, then typing the text to jump to it, then at most count arrow steps in case the jump
  // landed on another item.
  QTest::keyClick(view, Qt::Key_Home);
  QTest::keyClicks(view, text);
  for (int i = 0; i < list->count() && view->currentIndex().row() != target; ++i)
    QTest::keyClick(view, view->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Return);
  if (list->currentText() != text)
    return ::testing::AssertionFailure() << list->objectName().toStdString() << " shows \""
                                         << list->currentText().toStdString() << "\"";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickTab(QTabBar* tabs, int index) {
  if (auto r = reachable(tabs); !r) return r;
  activate(tabs);
  // Clicks the centre of the tab's rectangle, then checks the bar really switched.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  if (tabs->currentIndex() != index) return ::testing::AssertionFailure() << "tab " << index << " not taken";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MenuItem(QWidget* window, Qt::Key menuKey, Qt::Key itemKey) {
  Activate(window);
  // Alt with the menu key opens the menu by its mnemonic; the item key then acts on the open
  // popup.
  QTest::keyClick(window, menuKey, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  if (!menu) return ::testing::AssertionFailure() << "no menu opened";
  QTest::keyClick(menu, itemKey);
  return ::testing::AssertionSuccess();
}
}  // namespace qztest
