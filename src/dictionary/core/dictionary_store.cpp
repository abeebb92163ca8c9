#include "dictionary/core/dictionary_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <new>

#include "dictionary/core/committed_copy.h"
#include "dictionary/core/web_address.h"
#include "dictionary/core/dictionary_search.h"
#include "services/platform.h"

namespace dictionary {
const QString kDictionaryFileName = QStringLiteral("numerology.dll");

namespace {
QString& userFolderOverride() {
  static QString s;
  return s;
}
std::optional<bool>& writableOverride() {
  static std::optional<bool> s;
  return s;
}

// What identifies one state of a file: a change of content changes the time or the size,
// a replaced file its inode.
struct Fingerprint {
  QString path;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  qint64 mtimeNs = 0;
  bool operator==(const Fingerprint&) const = default;
};
std::optional<Fingerprint> fingerprintOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return Fingerprint{path, st.st_dev, st.st_ino, st.st_size,
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct Cache {
  std::optional<Fingerprint> print;
  std::shared_ptr<const DictionaryRows> rows;
};
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

QString UserDataFolder() {
  if (!userFolderOverride().isEmpty()) return userFolderOverride();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
void SetUserDataFolder(const QString& folder) {
  userFolderOverride() = folder;
  ForgetDictionaryRows();
}
void SetProgramFolderWritable(std::optional<bool> writable) { writableOverride() = writable; }

StoreSeams& storeSeams() {
  static StoreSeams s;
  return s;
}

QString ProgramDictionaryPath() { return QDir(platform::ProgramFolder()).filePath(kDictionaryFileName); }
QString UserDictionaryPath() { return QDir(UserDataFolder()).filePath(kDictionaryFileName); }

QString DictionaryPath() {
  const QString user = UserDictionaryPath();
  if (QFileInfo::exists(user)) return user;
  return ProgramDictionaryPath();
}

static bool programFolderWritable() {
  if (writableOverride()) return *writableOverride();
  // The engine writes a journal beside the file, so the folder must be writable too.
  const QFileInfo folder(platform::ProgramFolder());
  const QFileInfo file(ProgramDictionaryPath());
  return folder.isWritable() && (!file.exists() || file.isWritable());
}

QString WritableDictionaryPath(QString* error) {
  const QString user = UserDictionaryPath();
  if (QFileInfo::exists(user)) return user;
  if (programFolderWritable()) return ProgramDictionaryPath();
  // The user's own copy, of what the program's file held at its last commit, written whole under
  // a name of its own and then renamed into place.
  const QString program = ProgramDictionaryPath();
  if (!QFileInfo::exists(program) || !QDir().mkpath(UserDataFolder())) {
    if (error) *error = QStringLiteral("no dictionary to copy");
    return QString();
  }
  const QString copy = CopyCommitted(program, UserDataFolder(), error);
  if (copy.isEmpty()) return QString();
  QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  // Another session of the user may have made its copy meanwhile: that one is kept.
  const QByteArray from = QFile::encodeName(copy), to = QFile::encodeName(user);
  int placed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
  if (placed != 0 && errno == EINVAL) {  // a file system without it
    placed = ::link(from.constData(), to.constData());
    ::unlink(from.constData());
  }
  if (placed != 0) {
    QFile::remove(copy);
    if (errno != EEXIST) {
      if (error) *error = QStringLiteral("the dictionary could not be copied to ") + UserDataFolder();
      return QString();
    }
  }
  return user;
}

namespace {
// Throws std::bad_alloc where the engine had no memory for the read.
bool readAll(DictionaryDb& db, const QString& path, QList<DictionaryRow>& rows) {
  if (db.Open(path) && db.ReadAll(rows)) return true;
  if (db.LastFailure() == DictionaryDb::Failure::OutOfMemory) throw std::bad_alloc();
  return false;
}

bool readRows(const QString& path, QList<DictionaryRow>& rows) {
  {
    DictionaryDb db;
    if (readAll(db, path, rows)) return true;
    if (db.LastFailure() != DictionaryDb::Failure::HalfWritten) return false;
  }
  // A merge was killed in a folder this user may not write: the rows of the file's last commit,
  // from a private copy rolled back.
  QTemporaryDir scratch;
  if (!scratch.isValid()) return false;
  const QString copy = CopyCommitted(path, scratch.path(), nullptr);
  DictionaryDb db;
  return !copy.isEmpty() && readAll(db, copy, rows);
}
}  // namespace

std::shared_ptr<const DictionaryRows> ReadDictionary() {
  Cache& c = cache();
  try {
    const QString path = DictionaryPath();
    const std::optional<Fingerprint> print = fingerprintOf(path);
    if (!print) {
      c = Cache{};
      return nullptr;
    }
    if (c.rows && c.print == print) return c.rows;
    auto rows = std::make_shared<DictionaryRows>();
    if (!readRows(path, rows->rows)) {
      c = Cache{};
      return nullptr;
    }
    // Read the print again: a change during the read must not be kept as current.
    c.print = fingerprintOf(path) == print ? print : std::nullopt;
    c.rows = rows;
    return rows;
  } catch (const std::bad_alloc&) {
    // Nothing half read is kept; the caller tells the user that memory ran out.
    c = Cache{};
    throw;
  }
}

void ForgetDictionaryRows() { cache() = Cache{}; }
}  // namespace dictionary
