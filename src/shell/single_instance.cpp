#include "shell/single_instance.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/settings_store.h"
#include "shell/seams.h"

namespace shell {
Seams& seams() {
  static Seams s;
  return s;
}
}  // namespace shell

QString DefaultInstanceLockFolder() {
  return QStringLiteral("/tmp/qz-orbalinth-") + QString::number(static_cast<qulonglong>(::geteuid()));
}

QString InstanceLockFolder() {
  const QString& folder = shell::seams().instanceLockFolder;
  return folder.isEmpty() ? DefaultInstanceLockFolder() : folder;
}

bool PrepareLockFolder(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  if (name.isEmpty()) return false;
  // A fresh folder gets its mode whatever the umask.
  if (::mkdir(name.constData(), 0700) == 0) ::chmod(name.constData(), 0700);
  struct stat st;
  if (::lstat(name.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

InstanceClaim ClaimSingleInstance() {
  static const InstanceClaim claim = [] {
    const QString folder = InstanceLockFolder();
    if (!PrepareLockFolder(folder)) return InstanceClaim::NoLock;
    // An exclusive lock on the file, held through its descriptor until the process ends, when
    // the system lets it go: a copy that was killed leaves nothing that blocks the next start,
    // and taking the lock writes nothing to the disk. The file is opened without following a
    // link or waiting on a pipe.
    const QByteArray path =
        QFile::encodeName(folder + QLatin1Char('/') + settings::ApplicationName() + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (fd >= 0) ::close(fd);
      return InstanceClaim::NoLock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceClaim::First;  // the descriptor stays open
    const int error = errno;
    ::close(fd);
    // Only a lock held by a live copy means another copy runs; a disk that takes no lock is not
    // worth refusing the user for.
    return error == EWOULDBLOCK ? InstanceClaim::AlreadyRunning : InstanceClaim::NoLock;
  }();
  return claim;
}
