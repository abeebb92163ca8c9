#pragma once
// The update merge: an update file's new rows into the dictionary.
#include <QString>
#include <functional>

namespace dictionary {
enum class MergeOutcome {
  NothingToUpdate,  // the update file has no readable rows
  WrongFile,        // a row not marked "astro", or a bad row, stopped the merge (rows before it were kept)
  NotChanged,       // the update file was refused, or the dictionary could not be opened or written;
                    // nothing was changed
  Busy,             // another merge held the dictionary's lock for as long as a merge waits;
                    // nothing was changed
  Updated,          // committed
};

struct MergeResult {
  MergeOutcome outcome = MergeOutcome::NothingToUpdate;
  qint64 added = 0;
  qint64 present = 0;
  QString error;
};
// Merges the rows of an update file whose Link the dictionary does not hold yet. While another
// merge (of this program or another copy of it) holds the dictionary's lock, the merge waits for
// it up to 20 seconds, calling whileWaiting every few hundredths of a second.
MergeResult MergeUpdateFile(const QString& updatePath, const std::function<void()>& whileWaiting = {});
// The same merge into a given dictionary file.
MergeResult MergeInto(const QString& updatePath, const QString& targetPath,
                      const std::function<void()>& whileWaiting = {});
}  // namespace dictionary
