// The desktop manners of the suite's windows: modal windows are dialogs of the window that
// opened them, the about box closes on Esc, file dialogs name each pattern once, print jobs
// carry a name, and every tool says the same when there is no printer; fixed windows keep their
// size, tooltips look like the desktop's, and a message box shows its whole title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include <xcb/xcb.h>

#include "chinese/frm_chinese_numerology_display.h"
#include "chinese/frm_chinese_numerology_main.h"
#include "chinese/frm_chinese_numerology_save.h"
#include "common/test_support.h"
#include "dictionary/frm_mdi.h"
#include "dictionary/frm_numerology_dictionary_main.h"
#include "dictionary/frm_numerology_dictionary_pb.h"
#include "fit/all_windows.h"
#include "iching/frm_iching_numerology_main.h"
#include "kabbalah/frm_kabbalah_numerology_display.h"
#include "kabbalah/frm_kabbalah_numerology_main.h"
#include "kabbalah/frm_kabbalah_numerology_save.h"
#include "namebirth/frm_numerology_software_one.h"
#include "reading/frm_numerology_pro_disp.h"
#include "reading/frm_numerology_pro_main.h"
#include "reading/frm_numerology_pro_result.h"
#include "reading/frm_numerology_pro_save.h"
#include "services/web_pages.h"
#include "shell/shell_windows.h"
#include "ui/common_dialog.h"
#include "ui/msgbox.h"

using qztest::seams;

namespace {
using namespace fittest;

// A menu item by its access keys: Alt and the menu's key, then the item's key.
void menuItem(ui::Form& form, Qt::Key menuKey, Qt::Key itemKey) {
  // The window is made active first, because the menu bar's Alt shortcuts act only in the active
  // window; without this the key could land on a window that has no such menu.
  QWidget* w = form.window();
  qztest::Activate(w);
  QTest::keyClick(w, menuKey, Qt::AltModifier);
  // The menu that Alt and the menu's key opened is now the active popup, so the item's key is sent
  // straight to it.
  QWidget* menu = QApplication::activePopupWidget();
  // An ASSERT in a helper ends only the helper, so the calling test goes on after the failure is
  // recorded.
  ASSERT_NE(menu, nullptr) << "no menu opened";
  QTest::keyClick(menu, itemKey);
}
// The about box through Alt+H, then A, in any window whose menu bar has that menu.
void aboutFromMenu(ui::Form& form) { menuItem(form, Qt::Key_H, Qt::Key_A); }

// Alt+O, for Open buttons placed out of sight; waits for the dialog it asks for.
void pressAltO(ui::Form& form) {
  // As in menuItem, the window must be active for the Alt+O shortcut to reach a button that cannot
  // be clicked where it lies.
  qztest::Activate(form.window());
  QTest::keyClick(form.window(), Qt::Key_O, Qt::AltModifier);
  // Each file dialog the program asks for is recorded in seams().fileRequests, so a non-empty list
  // means Open was pressed.
  EXPECT_TRUE(qztest::WaitFor([] { return !seams().fileRequests.empty(); })) << "Alt+O did not press Open";
}

// The title a PDF printer gave the job.
QString PdfTitle(const QString& path) {
  // The title comes from pdfinfo's output. A line such as "Title:   LifePath Number" gives
  // "LifePath Number", since the six characters of "Title:" are dropped and the spaces trimmed. An
  // empty string comes back when there is no Title line or no output.
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  // This waits at most 30 s for pdfinfo to finish; whatever it has written by then is read.
  p.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Title:"))) return line.mid(6).trimmed();
  return QString();
}

using qztest::RealDisplay;

// The owner the X server holds for a window (its WM_TRANSIENT_FOR), what the window manager
// reads; 0 for none. Asked on the program's own connection, after everything it sent before.
quint32 OwnerOnTheDesktop(QWidget* window) {
  // On a platform other than X11 there is no X11 interface, and 0 comes back as if the window had
  // no owner.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return 0;
  // The request asks for at most one 32-bit unit of WM_TRANSIENT_FOR, of type WINDOW, without
  // deleting the property.
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                       XCB_ATOM_WINDOW, 0, 1);
  // The reply is awaited on the same connection the program drew with, so the server has handled
  // every request the program sent before this one.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (!reply) return 0;
  quint32 owner = 0;
  // Only a 32-bit value exactly 4 bytes long is read as a window id; a missing or other-shaped
  // property leaves 0.
  if (reply->format == 32 && xcb_get_property_value_length(reply) == 4)
    owner = *static_cast<const quint32*>(xcb_get_property_value(reply));
  // XCB replies are allocated for the caller, who frees them with free.
  std::free(reply);
  return owner;
}

class WindowManners : public fittest::AllWindowsTest {};

// Each launcher button's index is also its shell::Tool, so tools[i].index picks both the button
// and the tool.
TEST_F(WindowManners, EachLauncherButtonOpensItsTool) {
  struct ToolCase {
    int index;
    const char* caption;
    std::function<ui::Form&()> first;  // the window the tool opens with
  };
  const ToolCase tools[] = {
      {0, "Chinese Numerology", []() -> ui::Form& { return frmChineseNumerologyMain::instance(); }},
      {1, "IChing Numerology", []() -> ui::Form& { return frmIChingNumerologyMain::instance(); }},
      {2, "Kabbalah Numerology", []() -> ui::Form& { return frmKabbalahNumerologyMain::instance(); }},
      {3, "Numerology Dictionary", []() -> ui::Form& { return MDI::instance(); }},
      {4, "Vidovuzovo Zed Software", []() -> ui::Form& { return frmNumerologyProMain::instance(); }},
      {5, "Numerology Software", []() -> ui::Form& { return frmNumerologySoftwareOne::instance(); }},
  };
  for (const ToolCase& t : tools) {
    SCOPED_TRACE(t.caption);
    // Windows, recorded calls and browser requests are cleared for each tool, so nothing left by
    // the previous tool's window can satisfy the checks.
    qztest::UnloadAllWindows();
    seams().reset();
    browser.requests.clear();
    frmMain& launcher = frmMain::instance();
    launcher.Show();
    QPushButton* button = launcher.cmdSelectOption(shell::Tool(t.index));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(t.caption));
    EXPECT_TRUE(qztest::Click(button));
    // t.first names the window the tool must open with; the launcher must be hidden and no message
    // box recorded.
    EXPECT_TRUE(t.first().IsVisible());
    EXPECT_FALSE(launcher.IsVisible());
    EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
    if (t.index == 3) {
      // The dictionary opens its web view inside the frame, on the site's page.
      EXPECT_TRUE(frmNumerologyDictionaryMain::instance().IsVisible());
      // The dictionary's browser must be asked for exactly one thing: to navigate to SiteAddress.
      EXPECT_EQ(browser.requests, QStringList({"navigate " + SiteAddress}));
    }
  }
}

// One case of a modal window: reachOwner brings up the window that will own it, owner names that
// window, openModal opens the modal window from it, and modal names the window expected to appear.
struct ModalCase {
  const char* name;
  std::function<void()> reachOwner;
  std::function<ui::Form&()> owner;
  std::function<void()> openModal;
  std::function<ui::Form&()> modal;
};

TEST_F(WindowManners, ModalWindowsAreDialogsOfTheWindowThatOpenedThem) {
  // The six cases other than the dictionary use the shared helpers (launch, readingWindow,
  // kabbalahResult, chineseResult) to reach their owner, and a button or the about menu item to
  // open the modal window.
  const std::vector<ModalCase> cases = {
      {"about box over the launcher", [] { frmMain::instance().Show(); }, []() -> ui::Form& { return frmMain::instance(); },
       [] { aboutFromMenu(frmMain::instance()); }, []() -> ui::Form& { return frmAbout::instance(); }},
      {"about box over the Chinese input", [] { launch(Tool::Chinese); },
       []() -> ui::Form& { return frmChineseNumerologyMain::instance(); },
       [] { aboutFromMenu(frmChineseNumerologyMain::instance()); }, []() -> ui::Form& { return frmAbout::instance(); }},
      {"reading display", readingWindow, []() -> ui::Form& { return frmNumerologyProResult::instance(); },
       [] { click(frmNumerologyProResult::instance(), "cmdLifePath"); },
       []() -> ui::Form& { return frmNumerologyProDisp::instance(); }},
      {"comprehensive reading", readingWindow, []() -> ui::Form& { return frmNumerologyProResult::instance(); },
       [] { click(frmNumerologyProResult::instance(), "cmdComprehensiveReading"); },
       []() -> ui::Form& { return frmNumerologyProsave::instance(); }},
      {"Kabbalah report", kabbalahResult, []() -> ui::Form& { return frmKabbalahNumerologyDisplay::instance(); },
       [] { click(frmKabbalahNumerologyDisplay::instance(), "cmdPrint"); },
       []() -> ui::Form& { return frmKabbalahNumerologySave::instance(); }},
      {"Chinese report", chineseResult, []() -> ui::Form& { return frmChineseNumerologyDisplay::instance(); },
       [] { click(frmChineseNumerologyDisplay::instance(), "cmdSave"); },
       []() -> ui::Form& { return frmChineseNumerologySave::instance(); }},
      {"dictionary progress",
       [this] {
         launch(Tool::Dictionary);
         // The update file holds one dictionary entry. It is queued in seams().fileAnswers as the
         // answer to the file dialog that the menu item (Alt+F, then U) asks for, so the progress
         // window can open over the frame.
         const QString update = tempFile("update.any");
         dicttest::WriteDictionary(update, {{"Zodiac", "https://example.org/zodiac", "astro"}});
         seams().fileAnswers.push_back(update);
       },
       []() -> ui::Form& { return MDI::instance(); }, [] { menuItem(MDI::instance(), Qt::Key_F, Qt::Key_U); },
       []() -> ui::Form& { return frmNumerologyDictionaryPB::instance(); }},
  };
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::UnloadAllWindows();
    seams().reset();
    c.reachOwner();
    ui::Form& owner = c.owner();
    ASSERT_TRUE(owner.IsVisible());
    ui::Form& expected = c.modal();
    QWindow* parent = nullptr;
    quint32 desktopOwner = 0;
    bool shown = false;
    // The hook runs when a form is shown modally. Forms other than the expected one are ignored.
    // The owner is read while the modal window is still shown: its QWindow's transient parent, or
    // null when it has no native window, and on a real display also the X property.
    seams().onModal = [&](ui::Form& form) {
      if (&form != &expected) return;
      shown = true;
      parent = form.window()->windowHandle() ? form.window()->windowHandle()->transientParent() : nullptr;
      if (RealDisplay()) desktopOwner = OwnerOnTheDesktop(form.window());
      EXPECT_TRUE(form.window()->isVisible());
    };
    c.openModal();
    // If the hook never saw the expected form, the last prompt tells what was shown instead, for
    // example a message box.
    ASSERT_TRUE(shown) << seams().lastPrompt().toStdString();
    ASSERT_NE(parent, nullptr);
    // Qt's owner must be the QWindow of the window the case started from, not merely some window.
    EXPECT_EQ(parent, owner.window()->windowHandle());
    // The window manager knows the owner too (X11).
    if (RealDisplay()) {
      // WM_TRANSIENT_FOR holds the owner's X window id, which is the owner's winId.
      EXPECT_EQ(desktopOwner, owner.window()->winId()) << "WM_TRANSIENT_FOR";
    }
  }
}

TEST_F(WindowManners, ModelessWindowsHaveNoOwner) {
  // A modal window is shown and left with Back. After that, no visible window may keep a transient
  // parent, whether it was the modal one or the window shown again.
  readingWindow();
  click(frmNumerologyProResult::instance(), "cmdLifePath");  // a modal show first
  ASSERT_TRUE(frmNumerologyProDisp::instance().IsVisible());
  click(frmNumerologyProDisp::instance(), "cmdBack");
  for (ui::Form* form : ui::Form::LoadedForms()) {
    // Forms without a native window have no QWindow to ask, and hidden forms are skipped.
    if (!form->IsVisible() || !form->window()->windowHandle()) continue;
    EXPECT_EQ(form->window()->windowHandle()->transientParent(), nullptr) << form->className().toStdString();
  }
}

TEST_F(WindowManners, EscAndEnterCloseTheAboutBox) {
  // Both keys are tried in turn, each on a new about box over the launcher.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    frmMain::instance().Show();
    bool closed = false;
    // The key is sent from inside the hook while the about box is modal; closed records whether
    // the form was unloaded by the time the key was handled.
    seams().onModal = [&](ui::Form& form) {
      qztest::Activate(form.window());
      // The key goes to the focused control as the keyboard would send it, or to the window when
      // nothing has focus.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.window(), key);
      closed = !form.IsLoaded();
    };
    aboutFromMenu(frmMain::instance());
    EXPECT_TRUE(closed) << key;
  }
}

// Each case opens exactly one file dialog, and its filter, split by ui::QtFilters into the entries
// the dialog lists, must match the list given, with no pattern repeated.
TEST_F(WindowManners, FileDialogsNameEachPatternOnce) {
  struct Case {
    const char* name;
    std::function<void()> open;
    QStringList filters;  // as the dialog shows them
  };
  const std::vector<Case> cases = {
      {"reading input Open", [] { launch(Tool::Reading); click(frmNumerologyProMain::instance(), "cmdOpen"); },
       {"RI Voze Ravudevede Rod (*.num)"}},
      {"reading Save",
       [] {
         // The save dialog is reached through the life path display, which is opened from the
         // reading result.
         readingWindow();
         click(frmNumerologyProResult::instance(), "cmdLifePath");
         click(frmNumerologyProDisp::instance(), "cmdSave");
       },
       {"Rich Text Format (*.num)"}},
      {"I Ching Open",
       [] {
         launch(Tool::IChing);
         pressAltO(frmIChingNumerologyMain::instance());
       },
       {"RI Voze Ravudevede Rod (*.num)"}},
      {"Chinese input Open", [] { launch(Tool::Chinese); click(frmChineseNumerologyMain::instance(), "cmdOpen"); },
       {"QZ Chinese Numerology (*.cnu)"}},
      {"Chinese report Save",
       [] {
         chineseResult();
         click(frmChineseNumerologyDisplay::instance(), "cmdSave");
         click(frmChineseNumerologySave::instance(), "cmdSave");
       },
       {"QZ Chinese Numerology (*.cnu)"}},
      {"Chinese report Open",
       [] {
         chineseResult();
         click(frmChineseNumerologyDisplay::instance(), "cmdSave");
         pressAltO(frmChineseNumerologySave::instance());
       },
       {"QZ Saved Reading (*.qzs)"}},
      {"Kabbalah report Save",
       [] {
         kabbalahResult();
         click(frmKabbalahNumerologyDisplay::instance(), "cmdPrint");
         click(frmKabbalahNumerologySave::instance(), "cmdSave");
       },
       {"Rich Text Format (*.rtf)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::UnloadAllWindows();
    seams().reset();
    c.open();
    // A second request, as from a dialog asked for twice, fails here just as none does.
    ASSERT_EQ(seams().fileRequests.size(), 1u);
    EXPECT_EQ(ui::QtFilters(seams().fileRequests[0].filter), c.filters);
  }
}

TEST_F(WindowManners, PrintJobsAreNamedAfterTheirWindow) {
  struct Case {
    const char* name;
    std::function<void()> print;
    QString title;
  };
  const std::vector<Case> cases = {
      {"reading display",
       [] {
         readingWindow();
         click(frmNumerologyProResult::instance(), "cmdLifePath");
         click(frmNumerologyProDisp::instance(), "cmdPrint");
       },
       "LifePath Number"},
      {"Chinese report",
       [] {
         chineseResult();
         click(frmChineseNumerologyDisplay::instance(), "cmdSave");
         click(frmChineseNumerologySave::instance(), "cmdPrint");
       },
       "QZ Chinese Numerology"},
      {"Kabbalah report",
       [] {
         kabbalahResult();
         click(frmKabbalahNumerologyDisplay::instance(), "cmdPrint");
         click(frmKabbalahNumerologySave::instance(), "cmdPrint");
       },
       "QZ Kabbalah Numerology"},
  };
  // Each case prints to its own file (job1.pdf, job2.pdf, …), so the title read cannot come from
  // an earlier case's job.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::UnloadAllWindows();
    seams().reset();
    const QString pdf = qztest::TempPath(QStringLiteral("job%1.pdf").arg(++n));
    // The default printer and the printer from the print dialog both write to the same file, so
    // the job lands in it whichever path the window takes.
    seams().defaultPrinterPdf = pdf;
    seams().dialogPrinterPdf = pdf;
    c.print();
    EXPECT_TRUE(seams().messages.empty()) << seams().lastPrompt().toStdString();
    // The title a PDF printer records is the print job's name, which must match the window's own
    // name.
    EXPECT_EQ(PdfTitle(pdf), c.title);
  }
}

// Nothing here sets defaultPrinterPdf or dialogPrinterPdf. Each print must record exactly one
// message: the shared ui::NoPrinterMessage in Information style, the same for every tool.
TEST_F(WindowManners, EveryToolSaysTheSameWhenThereIsNoPrinter) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"reading display",
       [] {
         readingWindow();
         click(frmNumerologyProResult::instance(), "cmdLifePath");
         click(frmNumerologyProDisp::instance(), "cmdPrint");
       }},
      {"comprehensive reading",
       [] {
         readingWindow();
         click(frmNumerologyProResult::instance(), "cmdComprehensiveReading");
         click(frmNumerologyProsave::instance(), "cmdPrint");
       }},
      {"Chinese report",
       [] {
         chineseResult();
         click(frmChineseNumerologyDisplay::instance(), "cmdSave");
         click(frmChineseNumerologySave::instance(), "cmdPrint");
       }},
  };
  for (const auto& [name, print] : cases) {
    SCOPED_TRACE(name);
    qztest::UnloadAllWindows();
    seams().reset();
    print();
    ASSERT_EQ(seams().messages.size(), 1u);
    EXPECT_EQ(seams().messages[0].prompt, ui::NoPrinterMessage());
    EXPECT_EQ(seams().messages[0].style, ui::MsgStyle::Information);
  }
}

// The name and birth numbers window after a calculation, with every result shown.
// A name and a birth date typed into the name and birth window, then Calculate.
void calculateNameAndBirth() {
  ui::Form& form = frmNumerologySoftwareOne::instance();
  enter(form, "Text1", "JOHN SMITH");
  // The day, month and year boxes are editable combo boxes, so the text is typed into their line
  // edits key by key, as a user types it: "06", "August", "1979".
  for (const auto& [box, text] : {std::pair{"myday", "06"}, {"Combo1", "August"}, {"myyear", "1979"}}) {
    auto* combo = form.control<QComboBox>(QString::fromLatin1(box));
    ASSERT_NE(combo, nullptr) << box;
    QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(text));
  }
  // option1 is the button that runs the calculation, after which the window grows to show every
  // result.
  click(form, "option1");
}

// The name and birth window with its results shown, for the tests that need the grown window.
void nameWindowExpanded() {
  launch(Tool::NameBirth);
  calculateNameAndBirth();
}

// Counts the size reports of the window system that reach a window, and the last one's size.
class SizeReports : public QObject {
 public:
  // The filter is installed on construction and is removed by Qt when this object is destroyed at
  // the end of its scope.
  explicit SizeReports(QWidget* window) { window->installEventFilter(this); }
  int count = 0;
  QSize last;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Only spontaneous resizes count, which are those the window system reported; a resize() made
    // by the program itself leaves count unchanged.
    if (event->type() == QEvent::Resize && event->spontaneous()) {
      ++count;
      last = static_cast<QResizeEvent*>(event)->size();
    }
    // Returning false lets the event go on to the window, so the window still handles the report
    // as usual.
    return false;
  }
};

// A window manager slow to answer reports a window's size from before Calculate grew it, after
// the window has grown (as when Calculate comes before the window was framed): the window keeps
// the size it fixed. The report is sent as a window manager sends one, a synthetic
// ConfigureNotify.
TEST_F(WindowManners, AFixedWindowKeepsItsSizeWhenAStaleSizeIsReported) {
  if (!RealDisplay()) GTEST_SKIP() << "needs a real screen with a window manager (xcb)";
  launch(Tool::NameBirth);
  QWidget* w = frmNumerologySoftwareOne::instance().window();
  ASSERT_TRUE(qztest::WaitForPlaced(w));
  ASSERT_TRUE(qztest::WaitForAskedSize(w));
  // The size before Calculate; it is later sent back as the stale report.
  const QSize collapsed = w->size();
  SizeReports reports(w);
  calculateNameAndBirth();
  const QSize expanded = w->minimumSize();
  // The window must grow by more than a pixel, or the stale size would pass as the grown one
  // within near's one-pixel tolerance and the test would prove nothing.
  ASSERT_GT(expanded.width(), collapsed.width() + 1);
  const auto near = [](QSize a, QSize b) {
    return std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
  };
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  // X works in device pixels and Qt in logical ones, so sizes are divided by this ratio when read
  // and multiplied when sent. With a ratio of 1.5, a logical 400x300 is sent as 600x450.
  const qreal ratio = w->devicePixelRatioF();
  const auto window = static_cast<xcb_window_t>(w->winId());
  // The window has grown on the X server.
  const auto serverSize = [&] {
    xcb_connection_t* connection = x11->connection();
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!reply) return QSize();
    const QSize size(qRound(reply->width / ratio), qRound(reply->height / ratio));
    std::free(reply);
    return size;
  };
  // The stale report must come after the server holds the grown size, as it would from a slow
  // window manager.
  ASSERT_TRUE(QTest::qWaitFor([&] { return near(serverSize(), expanded); }))
      << "the window did not grow to " << expanded.width() << "x" << expanded.height();
  // Events already queued are handled before the count is taken, so only the report sent below can
  // raise it.
  QCoreApplication::processEvents();
  // The synthetic ConfigureNotify keeps the window's current position and gives the collapsed size
  // in device pixels.
  xcb_configure_notify_event_t stale{};
  stale.response_type = XCB_CONFIGURE_NOTIFY;
  stale.event = window;
  stale.window = window;
  stale.x = static_cast<int16_t>(qRound(w->geometry().x() * ratio));
  stale.y = static_cast<int16_t>(qRound(w->geometry().y() * ratio));
  stale.width = static_cast<uint16_t>(qRound(collapsed.width() * ratio));
  stale.height = static_cast<uint16_t>(qRound(collapsed.height() * ratio));
  const int before = reports.count;
  // With propagate 0 the event goes only to this window, to clients that selected StructureNotify
  // on it, which include the program itself. The server marks it as sent, as a window manager's
  // synthetic report is.
  xcb_send_event(x11->connection(), 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&stale));
  // The flush puts the request on the wire now rather than when the buffer next fills.
  xcb_flush(x11->connection());
  // The wait ends once a spontaneous resize of the collapsed size has arrived, meaning the window
  // has handled the stale report.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.count > before && near(reports.last, collapsed); }))
      << "the stale report did not arrive";
  // Both the widget and its QWindow must still have the grown size; the stale report must not
  // shrink either one.
  EXPECT_TRUE(near(w->size(), expanded)) << w->width() << "x" << w->height();
  EXPECT_TRUE(near(w->windowHandle()->size(), expanded))
      << w->windowHandle()->width() << "x" << w->windowHandle()->height();
}

TEST_F(WindowManners, FixedWindowsCannotBeMaximisedOrResized) {
  const std::vector<std::pair<const char*, std::function<ui::Form&()>>> cases = {
      {"about box",
       []() -> ui::Form& {
         frmMain::instance().Show();
         frmAbout::instance().ShowModal();
         return frmAbout::instance();
       }},
      {"exit dialog", []() -> ui::Form& { frmNagScreen2::instance().Show(); return frmNagScreen2::instance(); }},
      {"Chinese result", []() -> ui::Form& { chineseResult(); return frmChineseNumerologyDisplay::instance(); }},
      {"Chinese report",
       []() -> ui::Form& {
         chineseResult();
         click(frmChineseNumerologyDisplay::instance(), "cmdSave");
         return frmChineseNumerologySave::instance();
       }},
      {"name and birth numbers", []() -> ui::Form& { nameWindowExpanded(); return frmNumerologySoftwareOne::instance(); }},
      {"I Ching", []() -> ui::Form& { launch(Tool::IChing); return frmIChingNumerologyMain::instance(); }},
  };
  // Each case starts from unloaded windows and reset seams, so a window fixed by one case cannot
  // carry into the next.
  for (const auto& [name, open] : cases) {
    SCOPED_TRACE(name);
    qztest::UnloadAllWindows();
    seams().reset();
    QWidget* w = open().window();
    ASSERT_TRUE(w->isVisible()) << seams().lastPrompt().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // No maximise button: none asked for, or a fixed size, for which window managers offer none.
    EXPECT_TRUE(!(w->windowFlags() & Qt::WindowMaximizeButtonHint) || w->minimumSize() == w->maximumSize());
    // A fixed size reaches the window once the window system has answered.
    EXPECT_TRUE(qztest::WaitForAskedSize(w));
    // Sizes differ by a pixel at most, where a fractional scale rounds them.
    const QSize size = w->size();
    const auto same = [&] { return std::abs(w->width() - size.width()) <= 1 && std::abs(w->height() - size.height()) <= 1; };
    // What dragging an edge of the frame asks for.
    w->resize(size + QSize(120, 90));
    QCoreApplication::processEvents();
    EXPECT_TRUE(same()) << w->width() << "x" << w->height();
    // Maximising needs a window manager, so this part runs only on a real display.
    if (RealDisplay()) {
      // The window manager's maximise, asked for as its title bar's menu does.
      w->showMaximized();
      (void)QTest::qWaitFor([&] { return !same(); }, 500);
      EXPECT_TRUE(same()) << w->width() << "x" << w->height();
      // The normal state is restored before the next case, which opens its own window.
      w->showNormal();
    }
  }
}

// The tooltip on the screen, if any.
QWidget* ShownTip() {
  // The tooltip QToolTip shows is a top-level widget named "qtooltip_label"; a hidden one left
  // over from an earlier tip is not returned.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
  return nullptr;
}

// The tooltip the mouse brings up, resting over the widget (moved a little again if none
// shows, as a user does): null when none shows.
QWidget* HoverTip(QWidget* widget) {
  QWidget* tip = nullptr;
  // At most three tries, moving the mouse to the centre, then one and two pixels down and right,
  // since a tip may not come up for a mouse that has not moved.
  for (int attempt = 0; attempt < 3 && !tip; ++attempt) {
    QTest::mouseMove(widget, widget->rect().center() + QPoint(attempt, attempt));
    const bool shown = QTest::qWaitFor(
        [&] {
          auto* label = qobject_cast<QLabel*>(ShownTip());
          // Only a tip showing this widget's own text counts, so a tip left over from another
          // control is not taken for this one.
          return label && label->text() == widget->toolTip();
        },
        1500);
    if (shown) tip = ShownTip();
  }
  return tip;
}

TEST_F(WindowManners, TooltipsLookLikeTheDesktopsWhateverControlTheyBelongTo) {
  const std::vector<std::pair<const char*, std::function<ui::Form&()>>> windows = {
      {"name and birth numbers", []() -> ui::Form& { nameWindowExpanded(); return frmNumerologySoftwareOne::instance(); }},
  };
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    QWidget* window = open().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    int tips = 0;
    // Every visible control with a tool tip is checked, each with the window active again, because
    // a tip shows only over the active window.
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (control->toolTip().isEmpty() || !control->isVisible()) continue;
      SCOPED_TRACE(control->objectName().toStdString());
      ++tips;
      qztest::Activate(window);
      QWidget* tip = HoverTip(control);
      ASSERT_NE(tip, nullptr);
      const QImage shown = tip->grab().toImage();
      const QFont font = tip->font();
      // The control's tip is hidden before the plain one is shown, so ShownTip then finds the
      // plain one.
      QToolTip::hideText();
      // The desktop's tip of the same text, belonging to no control.
      QToolTip::showText(window->geometry().center(), control->toolTip());
      QWidget* plain = ShownTip();
      ASSERT_NE(plain, nullptr);
      EXPECT_EQ(font.weight(), plain->font().weight());
      // The two tips, of the same text, must be identical pixel for pixel, font weight included.
      EXPECT_TRUE(shown == plain->grab().toImage()) << "the tip is drawn in the control's own style";
      QToolTip::hideText();
    }
    // At least ten controls with tips must be found, so the test cannot pass by checking none.
    EXPECT_GE(tips, 10);
  }
}

TEST_F(WindowManners, AMessageBoxIsAtLeastAsWideAsItsTitle) {
  // Calculate with a birth date and no name.
  launch(Tool::NameBirth);
  // Only the date is typed; with the name left empty, Calculate records a message instead of a
  // result.
  for (const auto& [box, text] : {std::pair{"myday", "06"}, {"Combo1", "August"}, {"myyear", "1979"}})
    QTest::keyClicks(frmNumerologySoftwareOne::instance().control<QComboBox>(QString::fromLatin1(box))->lineEdit(),
                     QString::fromLatin1(text));
  click(frmNumerologySoftwareOne::instance(), "option1");
  ASSERT_FALSE(seams().messages.empty());
  const ui::MsgBoxCall call = seams().messages.back();
  ASSERT_EQ(call.title, QStringLiteral("Missing Information"));
  // The recorded call is built into a real message box over the name window and shown, so that its
  // width can be measured; the unique_ptr owns it.
  const std::unique_ptr<QMessageBox> box = ui::MakeMessageBox(call, frmNumerologySoftwareOne::instance().window());
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  // Title bars show the title in bold: the box is at least as wide as that text, so the
  // title is not cut short.
  QFont bold = box->font();
  // The width is measured in the box's own font made bold. For the title "Missing Information",
  // the box must be at least as wide as that text's advance in bold.
  bold.setBold(true);
  EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(call.title));
}
}  // namespace
