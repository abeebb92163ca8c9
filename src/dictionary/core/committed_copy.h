#pragma once
// The dictionary as it stood at its last commit, copied where the program may write.
#include <QString>

namespace dictionary {
// A copy of the dictionary file `from` in `folder`, as it stood at its last commit, under a new
// name of its own. A journal that a killed merge left beside the file is copied with it and rolled
// back in the copy (whose folder is writable where the file's may not be). Both are read through
// descriptors checked to be regular files; a file or journal that changed while it was copied is
// copied again. Empty, with error set, when no whole copy could be made.
QString CopyCommitted(const QString& from, const QString& folder, QString* error);
}  // namespace dictionary
