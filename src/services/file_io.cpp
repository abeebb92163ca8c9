#include "services/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

QString systemReason(int error) { return QString::fromLocal8Bit(::strerror(error)); }

bool statPath(const QString& path, struct stat* st) {
  const QByteArray name = QFile::encodeName(path);
  return !name.isEmpty() && ::stat(name.constData(), st) == 0;
}

// Opens path for reading without waiting for a writer, and only when the opened file is a
// regular one (the type is checked again on the open file, so a file swapped in between
// is caught too).
bool openRegularForReading(const QString& path, QFile& file) {
  struct stat st;
  if (!statPath(path, &st) || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

Descriptor openFolder(int at, const char* name) {
  return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Where a save lands: a name in a folder held open, reached by following the path's links one
// name at a time, as the kernel does. Every name on the way is looked up in the folder
// reached so far (no path is resolved twice), so a link planted after the walk is never
// followed: the save writes and renames relative to `folder`.
struct SaveTarget {
  Descriptor folder;
  QByteArray name;
  bool exists = false;
  struct stat st {};  // the file found under name (never a link), when exists
};

enum class Walk { Reached, Refused, Failed };

struct WalkResult {
  Walk walk = Walk::Failed;
  QString reason;  // why a link is refused
  int error = 0;   // errno of a failure
};

WalkResult refused(const QString& reason) { return {Walk::Refused, reason, 0}; }
WalkResult failed(int error) { return {Walk::Failed, QString(), error}; }

WalkResult walkToSaveTarget(const QString& path, SaveTarget* target) {
  if (path.isEmpty()) return failed(ENOENT);
  const bool absolute = QDir::isAbsolutePath(path);
  Descriptor folder = openFolder(AT_FDCWD, absolute ? "/" : ".");
  if (!folder.ok()) return failed(errno);
  // `shown` names the folder reached so far, for the messages.
  QString shown = absolute ? QStringLiteral("/") : QDir::currentPath();
  std::deque<QString> names;
  for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) names.push_back(name);
  bool nameIsLink = false;  // the file's own name led to a link
  int links = 0;
  while (!names.empty()) {
    const QString name = names.front();
    names.pop_front();
    if (name == QLatin1String(".")) continue;
    if (name == QLatin1String("..")) {
      folder = openFolder(folder.get(), "..");
      if (!folder.ok()) return failed(errno);
      shown = QFileInfo(shown).path();
      continue;
    }
    const bool last = names.empty();
    const QString next = shown == QLatin1String("/") ? shown + name : shown + QLatin1Char('/') + name;
    const QByteArray encoded = QFile::encodeName(name);
    struct stat st;
    if (::fstatat(folder.get(), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      // A missing file is created, but not where a link to nothing points.
      if (error == ENOENT && last) {
        if (nameIsLink)
          return refused(QStringLiteral("%1 is a link to a file that does not exist; no file is created through it.")
                             .arg(path));
        *target = SaveTarget{std::move(folder), encoded, false, {}};
        return {Walk::Reached, QString(), 0};
      }
      return failed(error);
    }
    if (!S_ISLNK(st.st_mode)) {
      if (last) {
        *target = SaveTarget{std::move(folder), encoded, true, st};
        return {Walk::Reached, QString(), 0};
      }
      folder = openFolder(folder.get(), encoded.constData());
      if (!folder.ok()) return failed(errno);
      shown = next;
      continue;
    }
    // Only the user's own links and root's are followed: another user's link may lead anywhere
    // the user may write, wherever it lies.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
      return refused(last && !nameIsLink
                         ? QStringLiteral("%1 is a link that belongs to another user; it is not followed.").arg(path)
                         : QStringLiteral("%1 leads through %2, a link that belongs to another user; "
                                          "it is not followed.")
                               .arg(path, next));
    if (++links > 40) return failed(ELOOP);
    if (last) nameIsLink = true;
    QByteArray text(st.st_size > 0 ? st.st_size + 1 : 4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(folder.get(), encoded.constData(), text.data(), static_cast<size_t>(text.size()));
    if (length < 0) return failed(errno);
    if (length == 0 || length >= text.size()) return failed(ENOENT);
    text.truncate(length);
    const QString linked = QFile::decodeName(text);
    if (linked.startsWith(QLatin1Char('/'))) {
      folder = openFolder(AT_FDCWD, "/");
      if (!folder.ok()) return failed(errno);
      shown = QStringLiteral("/");
    }
    const QStringList parts = linked.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) names.push_front(*part);
  }
  return failed(EISDIR);  // the path ends in a folder ("/", "x/..")
}

// The permissions a new file gets: 0666 less the process's umask, read without changing it.
mode_t newFileMode() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok) return 0666 & ~static_cast<mode_t>(mask);
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray& data) {
  const char* at = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    at += n;
    left -= n;
  }
  return true;
}

// A device (a terminal, /dev/null, /dev/full) is written in place. Opened without waiting and
// without following a link, so that a FIFO or link put there in the meantime is refused.
// False with *replace set when a regular file took the device's place.
bool writeInPlace(const SaveTarget& target, const QString& path, const QByteArray& data, QString* error,
                  bool* replace) {
  *replace = false;
  Descriptor fd(::openat(target.folder.get(), target.name.constData(),
                         O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.ok()) return fail(error, systemReason(errno));
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return fail(error, systemReason(errno));
  if (S_ISREG(st.st_mode)) {
    *replace = true;
    return false;
  }
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISDIR(st.st_mode))
    return fail(error, QStringLiteral("%1 is not a file that can be written").arg(path));
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  if (!writeAll(fd.get(), data)) return fail(error, systemReason(errno));
  if (::close(fd.release()) != 0) return fail(error, systemReason(errno));
  return true;
}

// A save's temporary file of `name`: ".<name>.<random>.part", the random part in digits and
// lower-case letters.
QByteArray temporaryPrefix(const QByteArray& name) { return '.' + name.left(200) + '.'; }

QByteArray temporaryName(const QByteArray& name) {
  return temporaryPrefix(name) + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".part";
}

bool isTemporaryOf(const QByteArray& entry, const QByteArray& prefix) {
  static constexpr char kSuffix[] = ".part";
  const qsizetype suffix = sizeof kSuffix - 1;
  if (entry.size() <= prefix.size() + suffix || !entry.startsWith(prefix) || !entry.endsWith(kSuffix)) return false;
  for (qsizetype i = prefix.size(); i < entry.size() - suffix; ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A save holds a write lock on its temporary file until the file has its name. Only a process
// that may write the file can take one, so a stranger who may only read a stale temporary
// cannot make it look like one in use. `type` is F_WRLCK to hold the lock, F_RDLCK to see
// whether a writer holds one. False when the lock is held; a file system without locks counts
// as granting it.
bool lockTemporary(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES);
}

// Removes the temporaries of `name` that earlier saves left in the folder when they were killed:
// the user's own regular files with no other name, never a link, a folder or another user's
// file, nor the temporary of a save in progress (it holds its lock).
void removeStaleTemporaries(int folder, const QByteArray& name) {
  Descriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing.ok()) return;  // a folder the user may not list keeps its entries
  DIR* dir = ::fdopendir(listing.get());
  if (!dir) return;
  listing.release();
  const QByteArray prefix = temporaryPrefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryOf(QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name)), prefix)) continue;
    struct stat listed, opened, now;
    if (::fstatat(folder, entry->d_name, &listed, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(listed.st_mode) ||
        listed.st_uid != ::geteuid() || listed.st_nlink != 1)
      continue;
    // A temporary the user may not read (it has the permissions of the file it was to replace)
    // is taken for stale without asking for its lock.
    Descriptor file(::openat(folder, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    const bool readable = file.ok();
    if (!readable) file = Descriptor(::openat(folder, entry->d_name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!file.ok() || ::fstat(file.get(), &opened) != 0 || !sameFile(opened, listed) ||
        (readable && !lockTemporary(file.get(), F_RDLCK)))
      continue;
    if (::fstatat(folder, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, opened))
      ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(dir);
}

// /proc's name of a file held open by fd: the way to the extended attributes of a file opened
// without reading it (O_PATH), and to a name for a file made without one.
QByteArray procName(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

constexpr char kAccessList[] = "system.posix_acl_access";

// What a replaced file keeps: its owner, group, permissions, access list (ACL) and the user's
// extended attributes.
struct Kept {
  struct stat st {};
  std::optional<QByteArray> accessList;
  QList<std::pair<QByteArray, QByteArray>> attributes;  // user.*
};

// An extended attribute call that tells the size it needs: repeated with a buffer that large.
template <typename Call>
std::optional<QByteArray> readGrowing(const Call& call) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t needed = call(nullptr, 0);
    if (needed < 0) return std::nullopt;
    QByteArray bytes(needed, Qt::Uninitialized);
    const ssize_t got = call(bytes.data(), static_cast<size_t>(bytes.size()));
    if (got >= 0) return bytes.left(got);
    if (errno != ERANGE) return std::nullopt;
  }
  errno = ERANGE;
  return std::nullopt;
}

// Reads what the existing file under the target's name keeps. The file is held without being
// opened for reading (its attributes reached through /proc), or opened for reading where there
// is no /proc. False with errno when it cannot be read; ENOENT when the name is gone, EAGAIN
// when something other than a regular file took its place.
bool readKept(const SaveTarget& target, Kept* kept) {
  const int folder = target.folder.get();
  Descriptor file(::openat(folder, target.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!file.ok() || ::fstat(file.get(), &kept->st) != 0) return false;
  if (!S_ISREG(kept->st.st_mode)) {
    errno = EAGAIN;
    return false;
  }
  const QByteArray proc = procName(file.get());
  const bool byPath = ::access(proc.constData(), F_OK) == 0;
  if (!byPath) {
    struct stat opened;
    file = Descriptor(::openat(folder, target.name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.ok()) {
      if (errno == ELOOP) errno = EAGAIN;
      return false;
    }
    if (::fstat(file.get(), &opened) != 0) return false;
    if (!sameFile(opened, kept->st)) {
      errno = EAGAIN;
      return false;
    }
  }
  const int fd = file.get();
  const std::optional<QByteArray> names = readGrowing([&](char* buffer, size_t size) {
    return byPath ? ::listxattr(proc.constData(), buffer, size) : ::flistxattr(fd, buffer, size);
  });
  if (!names) return errno == ENOTSUP;  // a file system without extended attributes
  for (const QByteArray& attribute : names->split('\0')) {
    if (attribute != kAccessList && !attribute.startsWith("user.")) continue;
    const std::optional<QByteArray> value = readGrowing([&](char* buffer, size_t size) {
      return byPath ? ::getxattr(proc.constData(), attribute.constData(), buffer, size)
                    : ::fgetxattr(fd, attribute.constData(), buffer, size);
    });
    if (!value) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    if (attribute == kAccessList)
      kept->accessList = *value;
    else
      kept->attributes.append({attribute, *value});
  }
  return true;
}

// Why a replaced file could not keep its owner, group or attributes, for the message.
enum class NotKept { Nothing, Owner, Group, Attributes };

// Gives the new file (fd) the kept file's owner, group, access list and user attributes, changing
// only what differs (a file system without Unix owners gives every file the mount's). *error
// receives errno when the attributes cannot be copied.
NotKept giveKept(int fd, const Kept& kept, int* error) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return *error = errno, NotKept::Attributes;
  const bool owner = st.st_uid != kept.st.st_uid, group = st.st_gid != kept.st.st_gid;
  if (owner || group) {
    // Only root gives a file another owner; a user gives it one of the user's own groups.
    const int changed = ::fchown(fd, owner ? kept.st.st_uid : uid_t(-1), group ? kept.st.st_gid : gid_t(-1));
    if (changed != 0 || ::fstat(fd, &st) != 0 || st.st_uid != kept.st.st_uid || st.st_gid != kept.st.st_gid)
      return owner && st.st_uid != kept.st.st_uid ? NotKept::Owner : NotKept::Group;
  }
  // The folder's default access list, which the new file took, gives way to the file's own.
  if (kept.accessList) {
    if (::fsetxattr(fd, kAccessList, kept.accessList->constData(), static_cast<size_t>(kept.accessList->size()), 0) !=
        0)
      return *error = errno, NotKept::Attributes;
  } else if (::fgetxattr(fd, kAccessList, nullptr, 0) > 0 && ::fremovexattr(fd, kAccessList) != 0 &&
             errno != ENODATA) {
    return *error = errno, NotKept::Attributes;
  }
  for (const auto& [name, value] : kept.attributes)
    if (::fsetxattr(fd, name.constData(), value.constData(), static_cast<size_t>(value.size()), 0) != 0)
      return *error = errno, NotKept::Attributes;
  return NotKept::Nothing;
}

// Sets the new file's permissions (after its owner: a change of owner clears the set-user and
// set-group bits, and so does a write). A file system without Unix permissions (a FAT stick)
// gives every file the mount's and refuses the change; the file is saved all the same.
void giveMode(int fd, mode_t mode) {
  struct stat st;
  if (::fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode) return;
  (void)::fchmod(fd, mode);
}

QString notKeptReason(NotKept what, const QString& path, int error) {
  switch (what) {
    case NotKept::Owner:
      return QStringLiteral("%1 belongs to another user, and a save would make it yours; it is left as it was. "
                            "Save under another name.")
          .arg(path);
    case NotKept::Group:
      return QStringLiteral("%1 belongs to a group you cannot give your files, and a save would change its group; "
                            "it is left as it was. Save under another name.")
          .arg(path);
    case NotKept::Attributes:
      return QStringLiteral("The access list or extended attributes of %1 cannot be given to the saved file (%2); "
                            "it is left as it was. Save under another name.")
          .arg(path, systemReason(error));
    case NotKept::Nothing:
      break;
  }
  return QString();
}

// A new file in the target's folder, readable by the user alone, locked until it has its name
// (so that no other save takes it for a stale one).
struct Temporary {
  Descriptor fd;
  QByteArray name;  // empty while the file has none
};

// Made without a name when unnamed (a kill then leaves nothing of it), else under a temporary
// name. False with errno; EOPNOTSUPP when the file system cannot make a file without a name.
bool createTemporary(int folder, const QByteArray& name, bool unnamed, Temporary* temporary) {
  if (unnamed) {
    temporary->fd = Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!temporary->fd.ok()) {
      // A kernel without O_TMPFILE takes the open for a folder's.
      if (errno == EISDIR || errno == EINVAL) errno = EOPNOTSUPP;
      return false;
    }
    if (lockTemporary(temporary->fd.get(), F_WRLCK)) return true;
    errno = EEXIST;  // no other process reaches a file without a name
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary->name = temporaryName(name);
    temporary->fd = Descriptor(::openat(folder, temporary->name.constData(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!temporary->fd.ok()) {
      if (errno == EEXIST) continue;
      temporary->name.clear();
      return false;
    }
    // Another save of the user may have taken the file for a stale one before the lock: then
    // it is gone, and another is made.
    struct stat st;
    if (lockTemporary(temporary->fd.get(), F_WRLCK) && ::fstat(temporary->fd.get(), &st) == 0 && st.st_nlink > 0)
      return true;
    ::unlinkat(folder, temporary->name.constData(), 0);
  }
  temporary->name.clear();
  errno = EEXIST;
  return false;
}

// Gives an unnamed temporary a temporary name in the folder, through /proc. False with errno.
bool nameTemporary(int folder, const QByteArray& name, Temporary* temporary) {
  const QByteArray proc = procName(temporary->fd.get());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray candidate = temporaryName(name);
    if (::linkat(AT_FDCWD, proc.constData(), folder, candidate.constData(), AT_SYMLINK_FOLLOW) == 0) {
      temporary->name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

enum class Replaced { Done, Failed, Unnamed };

// Writes data to a new file in the target's folder, gives it what the old file keeps (or, for
// a new file, the permissions the umask leaves), flushes it and only then names it and renames
// it onto the target's name. A rename replaces whatever the name is by then, a link included,
// and never follows it. Unnamed when a file made without a name could not be named: the
// caller then saves under a temporary name from the start.
Replaced replaceWhole(const SaveTarget& target, const Kept* kept, const QString& path, const QByteArray& data,
                      bool unnamed, QString* error) {
  const int folder = target.folder.get();
  Temporary temporary;
  const auto discard = [&](const QString& reason) {
    if (!temporary.name.isEmpty()) ::unlinkat(folder, temporary.name.constData(), 0);
    temporary.fd.reset();
    fail(error, reason);
    return Replaced::Failed;
  };
  if (!createTemporary(folder, target.name, unnamed, &temporary)) {
    if (unnamed && errno == EOPNOTSUPP) return Replaced::Unnamed;
    return discard(systemReason(errno));
  }
  const int fd = temporary.fd.get();
  if (kept) {
    int reason = 0;
    const NotKept notKept = giveKept(fd, *kept, &reason);
    if (notKept != NotKept::Nothing) return discard(notKeptReason(notKept, path, reason));
  }
  // A file-size limit or a full disk stops a write, or the flush to the disk, with its reason.
  if (!writeAll(fd, data)) return discard(systemReason(errno));
  giveMode(fd, kept ? kept->st.st_mode & 07777 : newFileMode());
  // A file system that cannot flush on request (EINVAL, ENOTSUP) has the data all the same.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return discard(systemReason(errno));
  // Without /proc, or where the file system links no such file, the save starts again named.
  if (temporary.name.isEmpty() && !nameTemporary(folder, target.name, &temporary)) return Replaced::Unnamed;
  // Closed before the rename, for a file system that reports a failed write only then; a copy
  // of the descriptor holds the lock until the file has its name.
  const Descriptor lock(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (!lock.ok() || ::close(temporary.fd.release()) != 0) return discard(systemReason(errno));
  // A name that was free is taken only while it still is: a file another user made there
  // meanwhile is not replaced.
  if (!kept) {
    if (::renameat2(folder, temporary.name.constData(), folder, target.name.constData(), RENAME_NOREPLACE) == 0)
      return Replaced::Done;
    if (errno == EEXIST)
      return discard(QStringLiteral("%1 was made by another program while it was being saved; it is left as it "
                                    "was. Save again.")
                         .arg(path));
    if (errno != EINVAL && errno != ENOSYS) return discard(systemReason(errno));
  }
  if (::renameat(folder, temporary.name.constData(), folder, target.name.constData()) != 0)
    return discard(systemReason(errno));
  return Replaced::Done;
}

// Replaces the target's file, or makes it. An existing file is replaced only when the new one
// can keep its owner, group, permissions, access list and user attributes, and the file has no
// other name (a hard link) that would keep the old text.
bool saveWhole(const SaveTarget& target, const QString& path, const QByteArray& data, QString* error) {
  removeStaleTemporaries(target.folder.get(), target.name);
  Kept kept;
  bool exists = target.exists;
  if (exists && !readKept(target, &kept)) {
    if (errno == ENOENT)
      exists = false;
    else if (errno == EAGAIN)
      return fail(error, QStringLiteral("%1 changed while it was being saved; it is left as it was. Save again.")
                             .arg(path));
    else
      return fail(error, systemReason(errno));
  }
  if (exists && kept.st.st_nlink > 1)
    return fail(error, QStringLiteral("%1 has other names (hard links) that a save would leave with the old text; "
                                      "it is left as it was. Save under another name.")
                           .arg(path));
  const Kept* keeps = exists ? &kept : nullptr;
  // A file without a name is named through /proc.
  const bool unnamed = ::access("/proc/self/fd", F_OK) == 0;
  const Replaced replaced = unnamed ? replaceWhole(target, keeps, path, data, true, error) : Replaced::Unnamed;
  if (replaced != Replaced::Unnamed) return replaced == Replaced::Done;
  return replaceWhole(target, keeps, path, data, false, error) == Replaced::Done;
}
}  // namespace

QString UnsafeLinkReason(const QString& path) {
  SaveTarget target;
  const WalkResult result = walkToSaveTarget(path, &target);
  return result.walk == Walk::Refused ? result.reason : QString();
}

bool IsRegularFile(const QString& path, qint64* size) {
  struct stat st;
  if (!statPath(path, &st) || !S_ISREG(st.st_mode)) return false;
  if (size) *size = static_cast<qint64>(st.st_size);
  return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error) {
  SaveTarget target;
  const WalkResult result = walkToSaveTarget(path, &target);
  if (result.walk == Walk::Refused) return fail(error, result.reason);
  if (result.walk == Walk::Failed)
    return fail(error, result.error == EISDIR ? QStringLiteral("%1 is a folder").arg(path) : systemReason(result.error));
  if (target.exists) {
    const mode_t type = target.st.st_mode;
    if (S_ISDIR(type)) return fail(error, QStringLiteral("%1 is a folder").arg(path));
    // A file the user may not write is not replaced either, though its folder would allow it.
    if (S_ISREG(type) && ::faccessat(target.folder.get(), target.name.constData(), W_OK, AT_EACCESS) != 0)
      return fail(error, QStringLiteral("Existing file %1 is not writable").arg(path));
    if (S_ISFIFO(type) || S_ISSOCK(type))
      return fail(error, QStringLiteral("%1 is not a file that can be written").arg(path));
    if (!S_ISREG(type)) {
      bool replace = false;
      if (writeInPlace(target, path, data, error, &replace)) return true;
      if (!replace) return false;
      if (::fstatat(target.folder.get(), target.name.constData(), &target.st, AT_SYMLINK_NOFOLLOW) != 0)
        target.exists = false;
    }
  }
  return saveWhole(target, path, data, error);
}

QList<QByteArray> SplitLines(const QByteArray& bytes, int maxLines) {
  QList<QByteArray> lines;
  QByteArray line;
  bool open = false;
  for (qsizetype i = 0; i < bytes.size() && lines.size() < maxLines; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.append(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
    open = true;
  }
  if (open && lines.size() < maxLines) lines.append(line);
  return lines;
}

std::optional<QByteArray> ReadFileHead(const QString& path, qint64 limit) {
  QFile file;
  if (!openRegularForReading(path, file)) return std::nullopt;
  const QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> ReadSmallFile(const QString& path, qint64 maxSize) {
  QFile file;
  if (!openRegularForReading(path, file) || file.size() > maxSize) return std::nullopt;
  // One byte more than allowed tells a file that grew after the check.
  const QByteArray bytes = file.read(maxSize + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > maxSize) return std::nullopt;
  return bytes;
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }
