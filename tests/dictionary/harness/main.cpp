// The dictionary's browser started as the program starts it, for the tests of what it writes to
// the terminal: the program's log rules, the application, then one web view showing a page of
// text whose script writes to the page's console. Prints LOADED (or FAILED) when the page's load
// ends, then ends.
//   qz_webview_harness PROGRAM_FOLDER
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "dictionary/web_view_loader.h"
#include "dictionary/webview/web_view_interface.h"
#include "ui/platform_qt.h"

int main(int argc, char** argv) {
  ui::InstallLogRules();
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  dictionary::SetWebViewPluginFolder(QString::fromLocal8Bit(argv[1]));
  QString error;
  IWebViewFactory* factory = dictionary::WebViewFactory(&error);
  if (!factory) {
    std::fprintf(stderr, "no web view: %s\n", qPrintable(error));
    return 3;
  }
  QWidget window;
  IWebView* view = factory->CreateWebView(&window);
  view->SetLoadFinishedHandler([](bool ok) {
    std::printf(ok ? "LOADED\n" : "FAILED\n");
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  window.resize(400, 300);
  window.show();
  view->SetHtml(QStringLiteral("<p>A page of text</p><script>console.error('the page\\'s own message')</script>"), QUrl());
  QTimer::singleShot(30000, [] { QCoreApplication::exit(4); });
  return app.exec();
}
