// A save killed at any of its steps leaves the file whole, and the next save of that name leaves
// no temporary of it; a save removes only the user's own stale temporaries of its name.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/non_regular_files.h"
#include "common/planted_links.h"
#include "common/test_support.h"
#include "save_harness.h"
#include "services/file_io.h"

TEST(KilledSaves, TheNextSaveLeavesNoTemporaryOfAKilledOne) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
      << "strace (scripts/setup) kills the saves";
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("reading.num"));
  const QByteArray old = "the old reading\r\n", next = "the next reading\r\n";
  // A save's steps in order: the write, the permissions (the old file's 0644 for the new file's
  // 0600), the flush, the name given to the whole file, the rename onto the file's name.
  for (const char* calls : {"write", "fchmod", "fsync", "linkat", "rename,renameat,renameat2"}) {
    SCOPED_TRACE(calls);
    qztest::WriteAll(path, old);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // Each kill may leave a temporary of its own.
    for (int kill = 0; kill < 2; ++kill) {
      const qztest::HarnessSave save =
          qztest::RunHarness(qztest::KilledAt(QString::fromLatin1(calls)), path, "the killed save's reading\r\n");
      ASSERT_TRUE(save.ran);
      EXPECT_TRUE(save.killed) << "the save was not killed: " << save.output.toStdString();
      EXPECT_EQ(qztest::ReadAll(path), old);
    }
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, next, &error)) << error.toStdString();
    EXPECT_EQ(qztest::ReadAll(path), next);
    EXPECT_EQ(qztest::Entries(dir.path()), QStringList{QStringLiteral("reading.num")});
  }
}

TEST(KilledSaves, ASaveRemovesOnlyTheUsersOwnStaleTemporariesOfItsName) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto in = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  qztest::WriteAll(in("reading.num"), "the old reading\r\n");
  qztest::WriteAll(in("elsewhere.txt"), "a file a link leads to\n");
  enum Kind { OwnFile, Link, Folder, Fifo, WriteLocked, ReadLocked, StrangersFile };
  struct Entry {
    const char* what;
    const char* name;
    Kind kind;
    bool removed;
  };
  std::vector<Entry> entries = {
      {"the user's own", ".reading.num.k3x9q.part", OwnFile, true},
      {"another of the user's own", ".reading.num.0.part", OwnFile, true},
      {"a link", ".reading.num.link1.part", Link, false},
      {"a folder", ".reading.num.dir1.part", Folder, false},
      {"a FIFO", ".reading.num.fifo1.part", Fifo, false},
      {"a save in progress, which holds a write lock", ".reading.num.busy1.part", WriteLocked, false},
      {"one a reader holds a read lock on", ".reading.num.read1.part", ReadLocked, true},
      {"another name's", ".other.num.k3x9q.part", OwnFile, false},
      {"upper-case letters", ".reading.num.K3X9Q.part", OwnFile, false},
      {"no random part", ".reading.num..part", OwnFile, false},
      {"a longer name", ".reading.num.k3x9q.part.old", OwnFile, false},
      {"no leading dot", "reading.num.k3x9q.part", OwnFile, false},
  };
  if (qztest::CanPlantStrangersLinks()) entries.push_back({"another user's", ".reading.num.s7.part", StrangersFile, false});
  std::vector<int> locks;  // held until the save is done
  for (const Entry& e : entries) {
    const QString path = in(e.name);
    const QByteArray name = QFile::encodeName(path);
    switch (e.kind) {
      case OwnFile:
        qztest::WriteAll(path, "a stale copy\r\n");
        break;
      case Link:
        ASSERT_TRUE(qztest::PlantLink(in("elsewhere.txt"), path));
        break;
      case Folder:
        ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
        break;
      case Fifo:
        ASSERT_TRUE(qztest::MakeFifo(path));
        break;
      case WriteLocked:
      case ReadLocked: {
        qztest::WriteAll(path, "a copy with a lock\r\n");
        const int fd = ::open(name.constData(), (e.kind == WriteLocked ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = e.kind == WriteLocked ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        ASSERT_TRUE(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0) << std::strerror(errno);
        locks.push_back(fd);
        break;
      }
      case StrangersFile:
        qztest::WriteAll(path, "another user's file\r\n");
        ASSERT_EQ(::chown(name.constData(), qztest::kStranger, qztest::kStranger), 0);
        break;
    }
  }

  ASSERT_TRUE(WriteWholeFile(in("reading.num"), "the new reading\r\n"));
  for (const int fd : locks) ::close(fd);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(QFileInfo(in(e.name)).exists() || QFileInfo(in(e.name)).isSymLink(), !e.removed);
  }
  EXPECT_EQ(qztest::ReadAll(in("elsewhere.txt")), QByteArray("a file a link leads to\n"));
  EXPECT_EQ(qztest::ReadAll(in("reading.num")), QByteArray("the new reading\r\n"));
}
