#pragma once
// What a test may replace in services_core, in one place. The program leaves every member at its
// default, apart from the shell opener that ui::InstallRealPlatform sets; a test assigns the
// members it needs and reset() puts every one back. Read on the window thread only.
#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>

namespace platform {
struct Seams {
  // What Now() and Today() read; empty: the system clock.
  std::function<QDateTime()> clock;
  // The next draws of Rnd(), in order; when the queue is empty the generator draws.
  std::deque<float> randomQueue;
  // What ShellOpen hands the address to; empty: nothing is opened.
  std::function<void(const QString&)> shellOpener;
  // What ProgramFolder() gives; empty: the executable's folder.
  QString programFolder;

  void reset() { *this = Seams(); }
};

Seams& seams();
}  // namespace platform
