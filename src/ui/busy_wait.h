#pragma once
// A handler that waits for something outside the program.
#include <QObject>

namespace ui {
// While it lives, the wait cursor shows. Step() lets the windows paint and timers and other
// events run, while the user's keys and clicks wait until the handler has finished; a request of
// the window manager to close a window is refused meanwhile, so that no window goes away under the
// waiting handler.
class BusyWait {
 public:
  BusyWait();
  ~BusyWait();
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;
  void Step();

 private:
  class CloseGuard : public QObject {
   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
  };
  CloseGuard guard_;
};
}  // namespace ui
