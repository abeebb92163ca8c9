#include "dictionary/web_view_loader.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QSurfaceFormat>
#include <private/qopenglcontext_p.h>

#include "dictionary/webview/web_view_interface.h"
#include "services/platform.h"

namespace dictionary {
const QString kWebViewPluginName = QStringLiteral("qz_dictionary_webview.so");

namespace {
// The web view shares OpenGL contexts with the application. The context every other shares
// with is made here, before the web engine loads, and not at start-up: made there (as Qt does for
// Qt::AA_ShareOpenGLContexts set before the application exists), it would load OpenGL and its
// drivers into every start, for a view that shows only in the dictionary.
void ShareOpenGLContexts() {
  if (qt_gl_global_share_context()) return;
  auto* context = new QOpenGLContext(qApp);
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
  QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

QString& pluginFolder() {
  static QString s;
  return s;
}
IWebViewFactory*& factoryOverride() {
  static IWebViewFactory* f = nullptr;
  return f;
}
}  // namespace

void SetWebViewPluginFolder(const QString& folder) { pluginFolder() = folder; }
void SetWebViewFactory(IWebViewFactory* factory) { factoryOverride() = factory; }

IWebViewFactory* WebViewFactory(QString* error) {
  if (factoryOverride()) return factoryOverride();
  static IWebViewFactory* loaded = nullptr;
  static QString loadError;
  if (loaded) return loaded;
  // The browser's sandbox refuses to run as root; it reads this before its first view.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  const QString folder = pluginFolder().isEmpty() ? platform::ProgramFolder() : pluginFolder();
  const QString path = QDir(folder).filePath(kWebViewPluginName);
  if (QFileInfo::exists(path)) ShareOpenGLContexts();
  QPluginLoader loader(path);
  QObject* instance = loader.instance();
  loaded = instance ? qobject_cast<IWebViewFactory*>(instance) : nullptr;
  if (!loaded) loadError = loader.errorString();
  if (!loaded && error) *error = loadError;
  return loaded;
}
}  // namespace dictionary
