#include "ui/application.h"

#include <unistd.h>

#include <QMetaObject>
#include <QThread>
#include <cxxabi.h>
#include <exception>
#include <new>

#include "ui/msgbox.h"

namespace ui {
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const abi::__forced_unwind&) {
    throw;  // a thread being cancelled
  } catch (const std::bad_alloc&) {
    reportUnfinished(true, "out of memory");
  } catch (const std::exception& e) {
    reportUnfinished(false, e.what());
  } catch (...) {
    reportUnfinished(false, "an exception of unknown type");
  }
  return false;
}

void Application::reportUnfinished(bool outOfMemory, const char* what) {
  static const char kNoMessage[] = "QZ Orbalinth: the last action could not be finished.\n";
  try {
    qWarning("The last action could not be finished: %s", what);
    // The message of an event handled on another thread is shown by the window thread.
    if (QThread::currentThread() != thread()) {
      QMetaObject::invokeMethod(this, [this, outOfMemory] { tellUser(outOfMemory); }, Qt::QueuedConnection);
      return;
    }
    tellUser(outOfMemory);
  } catch (...) {
    // No memory even for the message: the standard error alone says it.
    (void)!::write(STDERR_FILENO, kNoMessage, sizeof kNoMessage - 1);
  }
}

void Application::tellUser(bool outOfMemory) {
  // One message at a time: what fails while it shows (its own painting, say) is not reported again.
  if (reporting_) return;
  reporting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{reporting_};
  if (outOfMemory)
    MsgBox(QStringLiteral("There is not enough memory to finish the last action.\r"
                          "Please close other programs or windows, then try again."),
           MsgStyle::Information);
  else
    MsgBox(QStringLiteral("The last action could not be finished because of an unexpected error.\r"
                          "Please save your work, then try again."),
           MsgStyle::Critical);
}
}  // namespace ui
