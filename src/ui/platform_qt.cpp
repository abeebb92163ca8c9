#include "ui/platform_qt.h"

#include <QDesktopServices>
#include <QLoggingCategory>

#include "services/platform.h"
#include "services/seams.h"

namespace ui {
namespace {
std::function<void(const QUrl&)>& desktop() {
  static std::function<void(const QUrl&)> open;
  return open;
}
}  // namespace

void SetDesktopOpener(std::function<void(const QUrl&)> open) { desktop() = std::move(open); }

void InstallLogRules() {
  // Rules set here rank below the environment's (QT_LOGGING_CONF, QT_LOGGING_RULES).
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
}

void InstallRealPlatform() {
  platform::seams().shellOpener = [](const QString& address) {
    const QUrl url = platform::WebPageUrl(address);
    if (url.isEmpty()) return;
    if (desktop()) desktop()(url);
    else QDesktopServices::openUrl(url);
  };
}
}  // namespace ui
