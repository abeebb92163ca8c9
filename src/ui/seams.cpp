#include "ui/seams.h"

namespace ui {
Seams& seams() {
  static Seams s;
  return s;
}

void Seams::reset() {
  manualClock.setOn(false);  // running timers go back to Qt's clock before the clock is made afresh
  *this = Seams();
}
}  // namespace ui
