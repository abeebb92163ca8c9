#pragma once
// Prints, once the window has been shown, the wall-clock time in nanoseconds, the peak
// resident memory in KiB and the number of widgets, then ends the process (with
// QZ_STARTUP_KEEP_OPEN set it goes on running, for a look at the window).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

inline void ReportStartup(QWidget* window) {
  QTimer::singleShot(0, [window] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto widgets = window ? window->findChildren<QWidget*>().size() + 1 : 0;
    std::printf("shown_ns=%lld maxrss_kib=%ld widgets=%lld visible=%d\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss,
                static_cast<long long>(widgets), window && window->isVisible() ? 1 : 0);
    std::fflush(stdout);
    if (!qEnvironmentVariableIsSet("QZ_STARTUP_KEEP_OPEN")) std::_Exit(0);
  });
}
