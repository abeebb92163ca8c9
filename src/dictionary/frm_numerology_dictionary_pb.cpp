/*
 * Shows a fixed-size window with a caption and a progress bar that fills on a timer and then
 * unloads its own form. Form_Load sets the step to 0 and the limit to 50 and starts Timer1. Each
 * 100 ms tick moves the bar one step, and the tick after the bar reaches the limit stops the
 * timer, hides the bar and unloads the form. The window refuses close requests and swallows Esc,
 * so the user cannot dismiss it.
 */
#include "dictionary/frm_numerology_dictionary_pb.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/screen_fit.h"

namespace {
// The window closes itself when the bar is full: no close box, and Esc does nothing.
class ProgressWindow : public QMainWindow {
 public:
  ProgressWindow() : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
  // Esc is accepted here so it does nothing and goes no further; every other key gets the normal
  // handling.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      event->accept();
      return;
    }
    QMainWindow::keyPressEvent(event);
  }
};
}  // namespace

QMainWindow* frmNumerologyDictionaryPB::CreateWindow() { return new ProgressWindow; }

void frmNumerologyDictionaryPB::CreateControls(QMainWindow* w) {
  w->setWindowTitle(QStringLiteral("QZ Numerology Dictionary"));
  auto* central = new QWidget(w);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(13, 16, 13, 16);
  layout->setSpacing(14);
  auto* Label1 = new ui::Label(QStringLiteral("Please wait while Dictionary is Updating ...."), central);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(false);
  Label1->setAlignment(Qt::AlignCenter);
  PB = new QProgressBar(central);
  PB->setObjectName(QStringLiteral("PB"));
  PB->setTextVisible(false);
  // This range only holds until the first load: InitProgressBar replaces the maximum with
  // ProgressLimit.
  PB->setRange(0, 100);
  PB->setValue(0);
  PB->setFixedHeight(20);
  layout->addWidget(Label1);
  layout->addWidget(PB);
  w->setCentralWidget(central);
  w->setFixedSize(ui::TwipsToPixels(w, 5925), ui::TwipsToPixels(w, 1305));
  Timer1 = new ui::Timer(100, w);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  QObject::connect(Timer1, &ui::Timer::timeout, [this] { Timer1_Timer(); });
}

void frmNumerologyDictionaryPB::InitProgressBar() {
  PB->setMaximum(ProgressLimit);
  PB->hide();
}

void frmNumerologyDictionaryPB::Form_Load() {
  // The bar always starts empty, whatever the last showing left behind.
  ProgressStep = 0;
  ProgressLimit = 50;
  InitProgressBar();
  PB->setValue(0);
  // The timer is stopped while the step, the bar and the interval are reset, and it is started
  // again only after the bar is shown.
  ui::SetTimerEnabled(Timer1, false);
  Timer1->setInterval(100);
  PB->show();
  ui::SetTimerEnabled(Timer1, true);
}

void frmNumerologyDictionaryPB::Timer1_Timer() {
  // Ignores a tick that arrives after the form is unloaded or after the bar is gone.
  if (!IsLoaded() || !PB) return;
  // With the limit 50 and 100 ms ticks, ticks 1 to 50 fill the bar and tick 51 closes the form,
  // about 5.1 s after the load.
  if (ProgressStep != ProgressLimit) {
    ++ProgressStep;
    PB->setValue(ProgressStep);
    return;
  }
  ui::SetTimerEnabled(Timer1, false);
  ProgressStep = 0;
  PB->hide();
  Unload();
}
