/*
 * Hooks the platform layer to Qt. It sets log filter rules and installs the shell opener, which
 * turns an address into a web page URL and hands it to a test's desktopOpener, or else to the
 * desktop's browser.
 */
#include "ui/platform_qt.h"

#include <QDesktopServices>
#include <QLoggingCategory>

#include "services/platform.h"
#include "services/seams.h"
#include "ui/seams.h"

namespace ui {
void InstallLogRules() {
  // Rules set here rank below the environment's (QT_LOGGING_CONF, QT_LOGGING_RULES).
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
}

void InstallRealPlatform() {
  platform::seams().shellOpener = [](const QString& address) {
    const QUrl url = platform::WebPageUrl(address);
    // An address that WebPageUrl turns into no URL is dropped without a message.
    if (url.isEmpty()) return;
    if (seams().desktopOpener) seams().desktopOpener(url);
    else QDesktopServices::openUrl(url);
  };
}
}  // namespace ui
