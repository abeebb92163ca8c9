// A save keeps what the file it replaces has: its owner, group, permissions, access list (ACL),
// user attributes and other names. Where the new file cannot be given them, the save is refused
// with a message that names the file, and the file is left as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <optional>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "common/planted_links.h"
#include "common/test_support.h"
#include "save_harness.h"
#include "services/file_io.h"

namespace {
const QByteArray kOld = "the old reading\r\n", kNew = "the new reading\r\n";

struct stat statOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st;
}

bool give(const QString& path, uid_t owner, gid_t group, mode_t mode) {
  const QByteArray name = QFile::encodeName(path);
  return ::chown(name.constData(), owner, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

// An extended attribute's value, or nullopt when the file has none of that name.
std::optional<QByteArray> attribute(const QString& path, const char* name) {
  QByteArray value(65536, Qt::Uninitialized);
  const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.truncate(size);
  return value;
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value) {
  return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), value.size(), 0) == 0;
}

// An access list as the kernel stores it (version 2, then tag, permissions and id per entry,
// little-endian, in the order of the tags): the owner, one other user, the group, the mask and
// everyone else.
QByteArray accessList(int owner, uid_t user, int userPermissions, int group, int mask, int other) {
  QByteArray bytes;
  const auto add = [&](quint32 value, int size) {
    for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xff);
  };
  add(2, 4);
  for (const auto& [tag, permissions, id] :
       {std::tuple{0x01u, owner, ~0u}, std::tuple{0x02u, userPermissions, quint32(user)},
        std::tuple{0x04u, group, ~0u}, std::tuple{0x10u, mask, ~0u}, std::tuple{0x20u, other, ~0u}}) {
    add(tag, 2);
    add(quint32(permissions), 2);
    add(id, 4);
  }
  return bytes;
}
}  // namespace

// A team folder (group-writable) of a colleague's, where the saver is in the team's group: the
// colleague's file is refused and keeps its owner, group, permissions and text; the saver's own
// file in the team's group is saved and keeps its group; a file of a group the saver is not in
// is refused.
TEST(SaveOwners, AColleaguesFileInATeamFolderIsLeftAsItWas) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of two users in a team folder need root";
  const uid_t colleague = qztest::kStranger - 2, saver = qztest::kStranger - 3;
  const gid_t team = qztest::kStranger - 4, others = qztest::kStranger - 5;
  // Outside the test's private folders, so that the saver reaches it.
  const QTemporaryDir dir(QStringLiteral("/tmp/qz-team-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString folder = dir.filePath(QStringLiteral("team"));
  ASSERT_TRUE(QDir().mkdir(folder) && give(folder, colleague, team, 0775));
  struct Case {
    const char* what;
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* refusal;  // a word of the message, or nullptr when saved
  };
  const Case cases[] = {
      {"a colleague's file", "team.num", colleague, team, 0664, "another user"},
      {"the saver's own file in the team's group", "mine.num", saver, team, 0660, nullptr},
      {"the saver's own file in a group the saver is not in", "theirs.num", saver, others, 0664, "group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder + QLatin1Char('/') + QLatin1String(c.name);
    qztest::WriteAll(path, kOld);
    ASSERT_TRUE(give(path, c.owner, c.group, c.mode));
    const qztest::HarnessSave save = qztest::RunHarness(qztest::AsUser(saver, saver, {team}), path, kNew);
    ASSERT_TRUE(save.ran);
    EXPECT_EQ(save.saved, c.refusal == nullptr) << save.output.toStdString();
    EXPECT_EQ(qztest::ReadAll(path), c.refusal ? kOld : kNew);
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    if (c.refusal) {
      EXPECT_TRUE(save.output.contains(path) && save.output.contains(QLatin1String(c.refusal)) &&
                  save.output.contains(QStringLiteral("another name")))
          << save.output.toStdString();
    }
  }
  EXPECT_EQ(qztest::Entries(folder), (QStringList{"mine.num", "team.num", "theirs.num"}));
}

// A file with two names (hard links): a save through either is refused, and both keep the old text.
TEST(SaveOwners, AFileWithOtherNamesIsLeftAsItWas) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("other")));
  const QString first = dir.filePath(QStringLiteral("reading.num")), second = dir.filePath(QStringLiteral("other/copy.num"));
  qztest::WriteAll(first, kOld);
  ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
  for (const QString& path : {first, second}) {
    SCOPED_TRACE(path.toStdString());
    QString error;
    EXPECT_FALSE(WriteWholeFile(path, kNew, &error));
    EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("hard links"))) << error.toStdString();
    EXPECT_EQ(qztest::ReadAll(first), kOld);
    EXPECT_EQ(qztest::ReadAll(second), kOld);
    EXPECT_EQ(statOf(first).st_nlink, 2u);
  }
  EXPECT_EQ(qztest::Entries(dir.path()), (QStringList{"other", "reading.num"}));
}

// The user's own file with an access list and a user attribute keeps both; a file without an
// access list, in a folder whose default access list a new file takes, stays without one.
TEST(SaveOwners, AnAccessListAndUserAttributesAreKept) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString probe = dir.filePath(QStringLiteral("probe"));
  qztest::WriteAll(probe, "");
  if (!setAttribute(probe, "user.probe", "1"))
    GTEST_SKIP() << "the temporary folder's file system keeps no user attributes: " << std::strerror(errno);

  const QString listed = dir.filePath(QStringLiteral("listed.num"));
  qztest::WriteAll(listed, kOld);
  // A colleague may read the file: rw- for the owner, r-- for the colleague and the group.
  ASSERT_TRUE(setAttribute(listed, "system.posix_acl_access", accessList(6, qztest::kStranger - 2, 4, 4, 4, 0)))
      << std::strerror(errno);
  ASSERT_TRUE(setAttribute(listed, "user.comment", "the reading of a friend"));
  const std::optional<QByteArray> list = attribute(listed, "system.posix_acl_access");
  ASSERT_TRUE(list.has_value());
  const mode_t mode = statOf(listed).st_mode & 07777;

  // A folder that gives new files an access list of its own (rw- for a colleague).
  const QString shared = dir.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkdir(shared));
  const QString plain = shared + QStringLiteral("/plain.num");
  qztest::WriteAll(plain, kOld);
  ASSERT_EQ(::chmod(QFile::encodeName(plain).constData(), 0640), 0);
  ASSERT_TRUE(setAttribute(shared, "system.posix_acl_default", accessList(7, qztest::kStranger - 2, 6, 5, 7, 0)))
      << std::strerror(errno);

  QString error;
  ASSERT_TRUE(WriteWholeFile(listed, kNew, &error)) << error.toStdString();
  EXPECT_EQ(qztest::ReadAll(listed), kNew);
  EXPECT_EQ(attribute(listed, "system.posix_acl_access"), list);
  EXPECT_EQ(attribute(listed, "user.comment"), QByteArray("the reading of a friend"));
  EXPECT_EQ(statOf(listed).st_mode & 07777, mode);

  ASSERT_TRUE(WriteWholeFile(plain, kNew, &error)) << error.toStdString();
  EXPECT_EQ(qztest::ReadAll(plain), kNew);
  EXPECT_EQ(attribute(plain, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(statOf(plain).st_mode & 07777, mode_t(0640));
}

// Root saving a user's file: the file keeps its owner, group and permissions, the set-user and
// set-group bits included (a change of owner clears them).
TEST(SaveOwners, RootKeepsTheOwnerGroupAndPermissionsOfAUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving another user's file needs root";
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const mode_t mode : {mode_t(0640), mode_t(06750)}) {
    SCOPED_TRACE(mode);
    const QString path = dir.filePath(QStringLiteral("users.num"));
    qztest::WriteAll(path, kOld);
    ASSERT_TRUE(give(path, qztest::kStranger, qztest::kStranger - 1, mode));
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, kNew, &error)) << error.toStdString();
    EXPECT_EQ(qztest::ReadAll(path), kNew);
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_uid, qztest::kStranger);
    EXPECT_EQ(st.st_gid, qztest::kStranger - 1);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  EXPECT_EQ(qztest::Entries(dir.path()), QStringList{"users.num"});
}
