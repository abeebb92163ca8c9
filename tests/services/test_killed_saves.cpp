// A save killed at any of its steps leaves the file whole, and the next save of that name leaves
// no temporary of it; a save removes only the user's own stale temporaries of its name.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// A file that someone else makes under a free name while a save of that name is under way is not
// replaced: the save is refused and the other file stays as it was made. The saving process is
// stopped at its flush, the other file is made, and the save goes on.
TEST(KilledSaves, AFileMadeUnderAFreeNameDuringTheSaveIsNotReplaced) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
      << "strace (scripts/setup) stops the save";
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("reading.num"));
  QProcess strace;
  strace.setProcessChannelMode(QProcess::MergedChannels);
  // The saver ends traced, where a sanitizer build's leak check cannot run.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  strace.setProcessEnvironment(environment);
  // The saver is stopped at its flush, which comes after the save has found the name free and
  // before it names its file.
  QStringList words = qztest::SignalledAt(QStringLiteral("fsync"), QStringLiteral("STOP"));
  words << QStringLiteral(QZ_SAVE_HARNESS) << path << QStringLiteral("the saved reading");
  strace.start(words.takeFirst(), words);
  ASSERT_TRUE(strace.waitForStarted());
  // The harness is strace's child. Traced, it stops (state "t" or "T") at every system call,
  // which strace ends; the other file is made once it stops in its flush, and that stop is ended.
  const auto stopped = [](pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    const QByteArray stat = status.readAll();
    const QByteArray state = stat.mid(stat.lastIndexOf(')') + 2, 1);
    return state == "t" || state == "T";
  };
  const auto inFlush = [](pid_t pid) {
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    return call.open(QIODevice::ReadOnly) && call.readAll().split(' ').value(0).toLong() == SYS_fsync;
  };
  pid_t saver = 0;
  int stops = 0;
  QDeadlineTimer deadline(20000);
  while (strace.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    // strace's first children are its own probes; the saver is the one running the harness.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(strace.processId()));
    if (saver == 0 && children.open(QIODevice::ReadOnly))
      for (const QByteArray& child : children.readAll().trimmed().split(' ')) {
        QFile program(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(child)));
        if (program.open(QIODevice::ReadOnly) && program.readAll().startsWith(QZ_SAVE_HARNESS)) saver = child.toInt();
      }
    if (saver != 0 && stopped(saver) && (stops > 0 || inFlush(saver))) {
      if (stops++ == 0) {
        ASSERT_FALSE(QFileInfo::exists(path));
        qztest::WriteAll(path, "another program's file\r\n");
      }
      // Sent at every stop from then on: the first may come before strace's own stop, which
      // then holds the saver after its flush.
      ASSERT_EQ(::kill(saver, SIGCONT), 0);
    }
    strace.waitForFinished(5);
  }
  ASSERT_EQ(strace.state(), QProcess::NotRunning) << "the save did not end";
  ASSERT_GT(stops, 0) << "the save never stopped at its flush";
  EXPECT_TRUE(QString::fromUtf8(strace.readAll()).startsWith(QStringLiteral("REFUSED")));
  EXPECT_EQ(qztest::ReadAll(path), QByteArray("another program's file\r\n"));
  // The refused save took its temporary with it.
  EXPECT_EQ(qztest::Entries(dir.path()), QStringList{QStringLiteral("reading.num")});
}
