#pragma once
// What a test may replace in the window layer, in one place. The program leaves every member at
// its default: message boxes, dialogs and modal windows shown to the user, the default printer,
// the desktop's browser, the end of the process, and timers on Qt's clock. A test assigns the
// members it needs and reset() puts every one back. Read on the window thread only.
#include <QtGlobal>
#include <functional>
#include <optional>

#include "ui/common_dialog.h"
#include "ui/msgbox.h"

class QDialog;
class QUrl;

namespace ui {
class Form;
class Timer;

// The clock of ui::Timer while a test has it on: a timer started from then on ticks only in
// advance(), each due tick in time order. Turned off, running timers go on on Qt's clock.
class ManualClock {
 public:
  bool isOn() const { return on_; }
  void setOn(bool on);
  // Moves the clock on by ms milliseconds, sending every tick that falls due on the way.
  void advance(int ms);

 private:
  friend class Timer;
  bool on_ = false;
  qint64 now_ = 0;
  quint64 order_ = 0;  // ticks due at the same time come in the order they were set
};

struct Seams {
  // Answers every message box in place of showing it.
  std::function<MsgAnswer(const MsgBoxCall&)> msgBoxHandler;
  // Answers an open or save dialog: a path, or nullopt for Cancel.
  std::function<std::optional<QString>(const FileDialogRequest&)> fileDialogHandler;
  // Answers a printer dialog by setting up the printer (for instance PDF output); false for Cancel.
  std::function<bool(QPrinter& printer, const PrintOptions& options)> printerDialogHandler;
  // When set, the real file and printer dialogs are shown (the two handlers above are not
  // asked) and the driver is called with the dialog once it shows, to answer it with keys and
  // clicks; a dialog the driver leaves open is cancelled.
  std::function<void(QDialog& dialog)> dialogDriver;
  // Sets up the printer that stands for the default one; false for "no printer".
  std::function<bool(QPrinter& printer)> defaultPrinterHandler;
  // Called by a modal show in place of waiting for the window to be hidden. It may press
  // buttons of the window; the window stays as it leaves it.
  std::function<void(Form&)> modalHandler;
  // Called by EndProcess in place of ending the process; EndProcess then returns.
  std::function<void(int code)> endProcessHandler;
  // Receives the pages the "Open" verb hands on (ui::InstallRealPlatform); empty: the
  // desktop's browser.
  std::function<void(const QUrl&)> desktopOpener;
  ManualClock manualClock;

  void reset();
};

Seams& seams();

// Unloads every window, then releases every window's instance, so that each is made afresh at
// its next use with its members as its constructor sets them.
void ForgetAllForms();
}  // namespace ui
