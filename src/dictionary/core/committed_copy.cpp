/*
 * Makes a private copy of the dictionary as it stood at its last commit. The file and any journal
 * beside it are read through descriptors that are checked to be regular files. Both are copied
 * into a new, uniquely named file in `folder`. If either changed during the copy, the copy is
 * deleted and made again, at most three times. Opening the copy read-write through DictionaryDb
 * then lets the engine roll the copied journal back, and only a copy whose journal is gone is
 * returned.
 */
#include "dictionary/core/committed_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "dictionary/core/dictionary_db.h"
#include "dictionary/core/dictionary_store.h"

namespace dictionary {
namespace {
// A descriptor closed when it goes.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens a file to read without waiting on a pipe; -1 unless it is a regular file. missing tells
// whether there was no file of that name at all.
int openRegular(const QString& path, int flags, bool* missing = nullptr) {
  // O_NONBLOCK keeps an open of a pipe from waiting for a writer. The type check runs on the
  // descriptor, so a name swapped after the open cannot pass it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags);
  // errno is read straight after the open, before fstat or close can overwrite it.
  if (missing) *missing = fd < 0 && errno == ENOENT;
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads from offset 0 with pread, whatever the descriptor's position, in chunks of 1 << 18 =
// 262144 bytes. The inner loop finishes short writes, and a write of 0 counts as failure so the
// loop cannot spin. At end of input the result is fsync's, so a true result means the bytes
// reached the disk.
bool copyBytes(int from, int to) {
  const std::unique_ptr<char[]> buffer(new char[1 << 18]);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buffer.get(), 1 << 18, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return ::fsync(to) == 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.get() + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
    at += n;
  }
}

// What tells that a file changed while it was copied.
bool sameState(const struct stat& a, const struct stat& b) {
  // The timestamp is compared to the nanosecond, so a rewrite of the same size within one second
  // still counts as a change.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
}  // namespace

QString CopyCommitted(const QString& from, const QString& folder, QString* error) {
  auto failWith = [&](const QString& why) {
    if (error) *error = why;
    return QString();
  };
  // The engine keeps the journal beside the file a link names.
  const QString file = QFileInfo(from).canonicalFilePath();
  // If `from` does not exist, canonicalFilePath is empty, and the open below fails.
  const QString journalName = file + QStringLiteral("-journal");
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Descriptor source(openRegular(file, 0));
    bool noJournal = false;
    // With O_NOFOLLOW a journal that is a link fails with an error other than ENOENT, so it is
    // refused below rather than taken for absent.
    const Descriptor journal(openRegular(journalName, O_NOFOLLOW, &noJournal));
    if (source.fd < 0) return failWith(QStringLiteral("the dictionary %1 cannot be read").arg(from));
    if (journal.fd < 0 && !noJournal) return failWith(QStringLiteral("%1 is not a regular file").arg(journalName));
    struct stat sourceBefore {}, journalBefore {};
    ::fstat(source.fd, &sourceBefore);
    if (journal.fd >= 0) ::fstat(journal.fd, &journalBefore);

    // mkostemp replaces XXXXXX and creates the file exclusively, so no existing file is reused.
    QByteArray copyName = QFile::encodeName(QDir(folder).filePath(kDictionaryFileName)) + ".XXXXXX";
    const Descriptor copy(::mkostemp(copyName.data(), O_CLOEXEC));
    if (copy.fd < 0) return failWith(QStringLiteral("no copy can be written in ") + folder);
    const QString copyPath = QFile::decodeName(copyName);
    const QString copyJournal = copyPath + QStringLiteral("-journal");
    auto dropCopy = [&] {
      QFile::remove(copyJournal);
      QFile::remove(copyPath);
    };
    bool ok = copyBytes(source.fd, copy.fd);
    if (ok && journal.fd >= 0) {
      // O_EXCL makes the open fail if a file already sits at the copy's journal name.
      const Descriptor copied(::open(QFile::encodeName(copyJournal).constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      ok = copied.fd >= 0 && copyBytes(journal.fd, copied.fd);
    }
    if (!ok) {
      dropCopy();
      return failWith(QStringLiteral("the dictionary could not be copied to ") + folder);
    }
    // Copied again when a writer changed the file or its journal meanwhile.
    struct stat sourceAfter {}, journalAfter {}, named {};
    ::fstat(source.fd, &sourceAfter);
    if (journal.fd >= 0) ::fstat(journal.fd, &journalAfter);
    // journalNow equal to noJournal means a journal appeared where there was none, or vanished
    // where there was one.
    const bool journalNow = ::lstat(QFile::encodeName(journalName).constData(), &named) == 0;
    // The name must still lead to the inode that was copied; a file renamed into its place fails
    // this.
    const bool fileNow = ::stat(QFile::encodeName(file).constData(), &named) == 0 && named.st_ino == sourceBefore.st_ino;
    if (!sameState(sourceBefore, sourceAfter) || (journal.fd >= 0 && !sameState(journalBefore, journalAfter)) ||
        journalNow == noJournal || !fileNow) {
      dropCopy();
      // The descriptors of this attempt close at the end of the iteration, before the next attempt
      // reopens both files.
      continue;
    }
    // The engine rolls the journal back at the copy's first open.
    DictionaryDb db;
    // The copy's folder is writable, so this read-write open can put back the pages recorded in
    // the copied journal.
    ok = db.Open(copyPath, DictionaryDb::Mode::ReadWrite);
    const QString why = db.LastError();
    db.Close();
    // A journal still beside the copy means it was not rolled back.
    if (!ok || QFileInfo::exists(copyJournal)) {
      dropCopy();
      return failWith(why.isEmpty() ? QStringLiteral("the dictionary's journal could not be rolled back") : why);
    }
    return copyPath;
  }
  return failWith(QStringLiteral("the dictionary kept changing while it was copied"));
}
}  // namespace dictionary
