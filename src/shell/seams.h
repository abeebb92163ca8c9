#pragma once
// What a test may replace in the shell, in one place. The program leaves every member at its
// default; a test, or a harness that starts the shell, assigns the members it needs and reset()
// puts every one back. Read on the window thread only.
#include <QString>

namespace shell {
struct Seams {
  // The folder of the single-instance lock; empty: DefaultInstanceLockFolder(). Only the first
  // claim reads it.
  QString instanceLockFolder;

  void reset() { *this = Seams(); }
};

Seams& seams();
}  // namespace shell
