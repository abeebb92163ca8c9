/*
 * Wait cursor and an application-wide close guard last from construction to destruction; Step()
 * runs queued events but holds back user input.
 */
#include "ui/busy_wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>

namespace ui {
BusyWait::BusyWait() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(&guard_);
}

BusyWait::~BusyWait() {
  qApp->removeEventFilter(&guard_);
  QApplication::restoreOverrideCursor();
}

void BusyWait::Step() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool BusyWait::CloseGuard::eventFilter(QObject*, QEvent* event) {
  // Closes the program asks for itself are not spontaneous and still pass.
  if (event->type() != QEvent::Close || !event->spontaneous()) return false;
  event->ignore();
  return true;
}
}  // namespace ui
