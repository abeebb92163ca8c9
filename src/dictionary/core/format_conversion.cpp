// The rewrite of a dictionary of the earlier releases' format in the current one.
#include "dictionary/core/dictionary_db.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dictionary/core/sqlcipher_engine.h"

namespace dictionary {
bool DictionaryDb::ConvertToCurrentFormat(const QString& path, QString* error) {
  DictionaryDb old;
  auto failWith = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (!old.Open(path, Mode::ReadWrite)) return failWith(old.LastError());
  if (!old.LegacyFormat()) return true;
  // The current format is written beside the file under a new name of its own, then renamed over
  // it. (The merge that converts holds the dictionary's lock.) An attached file is opened with the
  // main file's flags, which do not create one.
  QByteArray partName = QFile::encodeName(path) + ".XXXXXX";
  const int made = ::mkostemp(partName.data(), O_CLOEXEC);
  if (made < 0) return failWith(QString::fromLocal8Bit(std::strerror(errno)));
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) ::fchmod(made, st.st_mode & 0777);
  ::close(made);
  const QString part = QFile::decodeName(partName);
  sqlite3_stmt* attach = nullptr;
  engine().limit(old.db_, SQLITE_LIMIT_ATTACHED, 1);
  bool ok = engine().prepare_v2(old.db_, "ATTACH DATABASE ?1 AS current KEY ?2", -1, &attach, nullptr) == SQLITE_OK;
  if (ok) {
    engine().bind_text(attach, 1, partName.constData(), int(partName.size()), SQLITE_TRANSIENT);
    engine().bind_text(attach, 2, kDictionaryPassword, -1, SQLITE_STATIC);
    ok = engine().step(attach) == SQLITE_DONE;
  }
  if (!ok) old.fail();
  engine().finalize(attach);
  ok = ok &&
       old.exec("PRAGMA current.cipher_compatibility = 4; PRAGMA current.cipher_page_size = 4096;"
                " PRAGMA current.kdf_iter = 4000;"
                " SELECT sqlcipher_export('current'); DETACH DATABASE current");
  const QString why = ok ? QString() : old.LastError();
  old.Close();
  if (ok) {
    // Read the new file back before it replaces the old one.
    DictionaryDb check;
    QList<DictionaryRow> rows;
    ok = check.Open(part) && !check.LegacyFormat() && check.ReadAll(rows);
    check.Close();
    ok = ok && ::rename(partName.constData(), QFile::encodeName(path).constData()) == 0;
  }
  if (!ok) {
    QFile::remove(part);
    return failWith(why.isEmpty() ? QStringLiteral("the dictionary could not be rewritten") : why);
  }
  return true;
}
}  // namespace dictionary
