#pragma once
// Saves made by another process (tests/services/save_harness): killed part way under strace,
// or as another user under setpriv.
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace qztest {
struct HarnessSave {
  bool ran = false;     // the process started and ended within the time allowed
  bool killed = false;  // it ended by a signal
  bool saved = false;
  QString output;  // "SAVED", or "REFUSED" and the reason
};

// Runs the harness saving text to path, after the words of `before` (a program and its
// arguments that run the harness, such as strace or setpriv).
inline HarnessSave RunHarness(const QStringList& before, const QString& path, const QByteArray& text) {
  QStringList words = before;
  words << QStringLiteral(QZ_SAVE_HARNESS) << path << QString::fromLatin1(text);
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(words.takeFirst(), words);
  HarnessSave save;
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return save;
  }
  save.ran = true;
  save.output = QString::fromUtf8(process.readAll());
  // strace ends itself with the signal that ended the program it ran.
  save.killed = process.exitStatus() == QProcess::CrashExit;
  save.saved = !save.killed && process.exitCode() == 0 && save.output.startsWith(QStringLiteral("SAVED"));
  return save;
}

// The words that run the harness under strace, which sends the signal `signal` (KILL, STOP) at its
// first call of the system call `call` (or of any of several, separated by commas).
inline QStringList SignalledAt(const QString& call, const QString& signal) {
  return {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
          QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=") + call, QStringLiteral("-e"),
          QStringLiteral("inject=%1:signal=%2:when=1").arg(call, signal)};
}

// The words that run the harness killed (SIGKILL) at its first call of the system call `call`.
inline QStringList KilledAt(const QString& call) { return SignalledAt(call, QStringLiteral("KILL")); }

// The words that run the harness as the user `user` with the group `group` and the other groups
// `groups`.
inline QStringList AsUser(uid_t user, gid_t group, const QList<gid_t>& groups = {}) {
  QStringList words{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(user),
                    QStringLiteral("--regid=%1").arg(group)};
  if (groups.isEmpty()) {
    words << QStringLiteral("--clear-groups");
  } else {
    QStringList numbers;
    for (const gid_t g : groups) numbers << QString::number(g);
    words << QStringLiteral("--groups=") + numbers.join(QLatin1Char(','));
  }
  return words;
}

// Every entry of a folder, hidden ones included, by name.
inline QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace qztest
