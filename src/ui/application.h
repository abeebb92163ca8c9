#pragma once
// The program's application object.
#include <QApplication>

namespace ui {
// An exception that escapes the handler of an event (a click, a key, a timer, a paint) is caught
// here: the user is told once that the last action could not be finished, and the program goes on
// with its next event. main and the tests' main make one of these in place of a QApplication.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void reportUnfinished(bool outOfMemory, const char* what);
  void tellUser(bool outOfMemory);
  bool reporting_ = false;
};
}  // namespace ui
