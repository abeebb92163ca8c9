/*
 * Implements the platform services on Qt. Each one first asks the shared Seams object whether a
 * test has set its member, and falls back to the system clock, the generator or the executable's
 * folder only when that member is empty. One generator, seeded from the clock at first use and
 * again by each Randomize, serves every Rnd draw once the test queue is empty.
 */
#include "services/platform.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include "services/seams.h"

namespace platform {
namespace {
// Built on first call and seeded from the clock, so draws differ from run to run even if Randomize
// is never called.
QRandomGenerator& generator() {
  static QRandomGenerator g(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
  return g;
}
}  // namespace

Seams& seams() {
  static Seams s;
  return s;
}

QDateTime Now() { return seams().clock ? seams().clock() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }

void Randomize() { generator().seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())); }

float Rnd() {
  std::deque<float>& queued = seams().randomQueue;
  if (!queued.empty()) {
    const float r = queued.front();
    queued.pop_front();
    return r;
  }
  // 24 random bits: every value is exact in single precision and below 1.
  return static_cast<float>(generator().bounded(1u << 24)) / static_cast<float>(1u << 24);
}

void ShellOpen(const QString& address) {
  if (seams().shellOpener) seams().shellOpener(address);
}
QUrl WebPageUrl(const QString& address) {
  const QString trimmed = address.trimmed();
  const QString text = trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                           ? QStringLiteral("http://") + trimmed
                           : trimmed;
  const QUrl url(text, QUrl::TolerantMode);
  // Example: a text that begins "mailto:" or "file:", or an "http:" text with no host, ends here
  // as an empty QUrl.
  const QString scheme = url.scheme();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty())
    return QUrl();
  return url;
}

QString ProgramFolder() {
  const QString& folder = seams().programFolder;
  return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}
}  // namespace platform
