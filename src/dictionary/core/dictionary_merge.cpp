#include "dictionary/core/dictionary_merge.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "dictionary/core/dictionary_db.h"
#include "dictionary/core/dictionary_store.h"
#include "dictionary/core/link_policy.h"

namespace dictionary {
namespace {
// Rows kept as one block of UTF-8 text, as the engine gives them.
class TextRows {
 public:
  void append(std::string_view key, std::string_view link, std::string_view names) {
    rows_.push_back({add(key), add(link), add(names)});
  }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // Valid once every row is in.
  std::string_view key(size_t i) const { return view(rows_[i].key); }
  std::string_view link(size_t i) const { return view(rows_[i].link); }
  std::string_view names(size_t i) const { return view(rows_[i].names); }

 private:
  struct Span {
    size_t at, size;
  };
  struct Row {
    Span key, link, names;
  };
  Span add(std::string_view s) {
    text_.append(s);
    return {text_.size() - s.size(), s.size()};
  }
  std::string_view view(Span s) const { return {text_.data() + s.at, s.size}; }
  std::string text_;
  std::vector<Row> rows_;
};

// An update file read as data only. Rows are empty when the file has none to give: it cannot be
// opened as a dictionary, or it has no table `numerology`. A file refused for its shape or size
// (not a plain file, a view, a virtual table, a value or a row count over the limits) sets refused.
struct UpdateRows {
  TextRows rows;
  bool refused = false;
  QString error;
};
UpdateRows readUpdateRows(const QString& updatePath) {
  DictionaryDb source;
  UpdateRows out;
  const bool read = source.Open(updatePath, DictionaryDb::Mode::Untrusted) &&
                    source.ReadAllUtf8([&](std::string_view key, std::string_view link, std::string_view names) {
                      out.rows.append(key, link, names);
                    });
  if (read) return out;
  out.rows = TextRows();
  const DictionaryDb::Failure failure = source.LastFailure();
  if (failure == DictionaryDb::Failure::OutOfMemory) throw std::bad_alloc();
  out.refused = failure == DictionaryDb::Failure::Refused || failure == DictionaryDb::Failure::Error ||
                failure == DictionaryDb::Failure::NoEngine;
  out.error = source.LastError();
  return out;
}

MergeResult mergeRows(const TextRows& sourceRows, const QString& targetPath,
                      const std::function<void()>& whileWaiting);

// The merge of what an update file gave, into the dictionary that target() names. A merge that
// runs out of memory changes nothing: the dictionary's transaction is rolled back as it unwinds.
template <typename Target>
MergeResult mergeUpdate(const QString& updatePath, Target target, const std::function<void()>& whileWaiting) try {
  const UpdateRows source = readUpdateRows(updatePath);
  MergeResult result;
  if (source.refused) {
    result.outcome = MergeOutcome::NotChanged;
    result.error = source.error;
    return result;
  }
  // An update file without readable rows changes nothing, not even where the dictionary lives.
  if (source.rows.empty()) return result;
  const QString path = target(&result.error);
  if (path.isEmpty()) {
    result.outcome = MergeOutcome::NotChanged;
    return result;
  }
  return mergeRows(source.rows, path, whileWaiting);
} catch (const std::bad_alloc&) {
  ForgetDictionaryRows();
  MergeResult result;
  result.outcome = MergeOutcome::NotChanged;
  result.error = QStringLiteral("out of memory");
  return result;
}
}  // namespace

MergeResult MergeUpdateFile(const QString& updatePath, const std::function<void()>& whileWaiting) {
  return mergeUpdate(updatePath, [](QString* error) { return WritableDictionaryPath(error); }, whileWaiting);
}

MergeResult MergeInto(const QString& updatePath, const QString& targetPath,
                      const std::function<void()>& whileWaiting) {
  return mergeUpdate(updatePath, [&](QString*) { return targetPath; }, whileWaiting);
}

namespace {
constexpr std::string_view kAstro = "astro";
// How often a merge tries again for the lock of another one into the same dictionary.
constexpr auto kLockStep = std::chrono::milliseconds(25);

// One merge at a time into a dictionary, across processes and users: an exclusive lock on the
// file "<dictionary>.lock" beside it, held from the conversion of a file of the earlier format to
// the merge's commit. The lock file is opened without following a link or waiting on a pipe and
// must be a regular file; another user's is locked through a read-only descriptor.
class MergeLock {
 public:
  MergeLock() = default;
  MergeLock(const MergeLock&) = delete;
  MergeLock& operator=(const MergeLock&) = delete;
  ~MergeLock() {
    if (fd_ >= 0) ::close(fd_);  // and with it the lock
  }
  enum class Result { Held, Busy, Failed };
  // Waits for the lock up to the seams' time, calling whileWaiting at each step of the wait.
  Result acquire(const QString& dictionary, const std::function<void()>& whileWaiting, QString* error) {
    const QByteArray name = QFile::encodeName(dictionary + QStringLiteral(".lock"));
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0644);
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(name.constData(), O_RDONLY | flags);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      *error = QStringLiteral("the lock file %1 is not a regular file that can be opened").arg(QFile::decodeName(name));
      return Result::Failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + storeSeams().mergeLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        *error = QStringLiteral("the lock file %1 cannot be locked").arg(QFile::decodeName(name));
        return Result::Failed;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        *error = QStringLiteral("another merge into the dictionary did not end");
        return Result::Busy;
      }
      if (storeSeams().mergeLockWaiting) storeSeams().mergeLockWaiting();
      if (whileWaiting) whileWaiting();
      std::this_thread::sleep_for(kLockStep);
    }
    return Result::Held;
  }

 private:
  int fd_ = -1;
};

MergeResult mergeRows(const TextRows& sourceRows, const QString& targetPath,
                      const std::function<void()>& whileWaiting) {
  MergeResult result;
  MergeLock lock;
  if (const MergeLock::Result locked = lock.acquire(targetPath, whileWaiting, &result.error);
      locked != MergeLock::Result::Held) {
    result.outcome = locked == MergeLock::Result::Busy ? MergeOutcome::Busy : MergeOutcome::NotChanged;
    return result;
  }
  DictionaryDb target;
  bool opened = target.Open(targetPath, true);
  // A dictionary of the earlier releases' format is rewritten in the current one first.
  if (opened && target.LegacyFormat()) {
    target.Close();
    opened = DictionaryDb::ConvertToCurrentFormat(targetPath, &result.error) && target.Open(targetPath, true);
  }
  // The links the dictionary holds, as the engine stores them (UTF-8), and its size as its own
  // reads count it.
  TextRows targetLinks;
  qint64 rows = 0, bytes = 0;
  if (!opened ||
      !target.ReadLinks([&](std::string_view link, qint64 rowBytes) {
        targetLinks.append({}, link, {});
        bytes += rowBytes;
      }) ||
      !target.Begin()) {
    result.outcome = MergeOutcome::NotChanged;
    if (result.error.isEmpty()) result.error = target.LastError();
    return result;
  }
  rows = qint64(targetLinks.size());
  // Every link the dictionary holds or the merge adds, as views into the two blocks of rows,
  // which stay as they are until the merge ends. Its entries are taken from one growing block
  // and given back together.
  std::pmr::monotonic_buffer_resource entries;
  std::pmr::unordered_set<std::string_view> links(&entries);
  links.reserve(targetLinks.size() + sourceRows.size());
  for (size_t i = 0; i < targetLinks.size(); ++i) links.insert(targetLinks.link(i));

  auto commit = [&](MergeOutcome done) {
    ForgetDictionaryRows();
    if (!target.Commit()) {
      result.error = target.LastError();
      target.Rollback();
      result.outcome = MergeOutcome::NotChanged;
      result.added = 0;
      return result;
    }
    result.outcome = done;
    return result;
  };

  const UpdateLinkPolicy policy;
  for (size_t i = 0; i < sourceRows.size(); ++i) {
    const std::string_view key = sourceRows.key(i), link = sourceRows.link(i);
    if (sourceRows.names(i) != kAstro || !policy.Accepts(key, link)) return commit(MergeOutcome::WrongFile);
    if (!links.insert(link).second) {
      ++result.present;
      continue;
    }
    // Nothing is kept that would make the dictionary too large for its own reads.
    const ReadLimits& limits = DictionaryReadLimits();
    bytes += qint64(key.size() + link.size() + kAstro.size());
    const bool tooLarge = ++rows > limits.maxRows || bytes > limits.maxTotalBytes;
    if (tooLarge || !target.InsertUtf8(key, link, kAstro)) {
      result.error = tooLarge ? QStringLiteral("the dictionary would hold more than %1 rows or %2 bytes of text")
                                    .arg(limits.maxRows)
                                    .arg(limits.maxTotalBytes)
                              : target.LastError();
      target.Rollback();
      result.outcome = MergeOutcome::NotChanged;
      result.added = 0;
      ForgetDictionaryRows();
      return result;
    }
    ++result.added;
  }
  return commit(MergeOutcome::Updated);
}
}  // namespace
}  // namespace dictionary
