#include "formats/SavedGameFile.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <ostream>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <string>
// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on
#endif

using namespace RecordTest;

namespace {

// A record that is just its bytes, to test reading and saving apart from any game.
class BlobRecord : public SavedGameFile {
public:
    explicit BlobRecord(qsizetype size) : Bytes(Pattern(size)) {}
    QByteArray Bytes;

    void Clear() override { Bytes.fill(0); }
    QList<qint64> FileSizes() const override { return {Bytes.size()}; }
    RecordFields Fields() override { return {}; } // its bytes are no game's fields

protected:
    void Decode(const QByteArray& bytes) override { Bytes = bytes; }
    QByteArray Encode() const override { return Bytes; }
};

TEST(SavedGameFile, WrongSizeIsRefusedWithTheSizes) {
    Scratch scratch;
    BlobRecord record(16);
    EXPECT_FALSE(record.Read(scratch.Put("short", QByteArray(15, 'x'))));
    EXPECT_EQ(record.LastProblem().What, FileProblem::Kind::WrongSize);
    EXPECT_EQ(record.LastProblem().ActualSize, 15);
    EXPECT_EQ(record.LastProblem().ExpectedSizes, QList<qint64>{16});
    EXPECT_TRUE(SameBytes(record.Bytes, Pattern(16)));
}

TEST(SavedGameFile, MissingFileCannotBeOpened) {
    Scratch scratch;
    BlobRecord record(16);
    EXPECT_FALSE(record.Read(scratch.Path("missing")));
    EXPECT_EQ(record.LastProblem().What, FileProblem::Kind::CannotOpen);
    EXPECT_FALSE(record.LastProblem().Detail.isEmpty());
    EXPECT_TRUE(SameBytes(record.Bytes, Pattern(16)));
}

struct NotRegularFile {
    QString Path;
    const char* Reason;
};

// A named pipe would block the read for ever; nothing but a regular file is opened.
void ExpectEachRefused(const std::vector<NotRegularFile>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.Path));
        BlobRecord record(16);
        EXPECT_FALSE(record.Read(c.Path));
        EXPECT_EQ(record.LastProblem().What, FileProblem::Kind::CannotOpen);
        EXPECT_EQ(record.LastProblem().Detail, c.Reason);
        EXPECT_TRUE(SameBytes(record.Bytes, Pattern(16)));
    }
}

#ifdef Q_OS_UNIX
TEST(SavedGameFile, OnlyRegularFilesAreRead) {
    Scratch scratch;
    const QString pipe = scratch.Path("PARTY.SAV");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString socketPath = scratch.Path("socket");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ExpectEachRefused({
        {pipe, "is a named pipe"},
        {scratch.Path("."), "is a folder"},
        {"/dev/zero", "is a device"},
        {socketPath, "is a socket"},
    });
    ::close(socketFd);
}

// Root may write anything; a file its owner may not write stays untouched all the same.
TEST(SavedGameFile, AFileItsOwnerMayNotWriteIsRefused) {
    for (const mode_t mode : {0444, 0000, 0555}) {
        SCOPED_TRACE(mode);
        Scratch scratch;
        const QString path = scratch.Put("PARTY.SAV", QByteArray(16, 'o'));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        BlobRecord record(16);
        EXPECT_FALSE(record.Write(path));
        EXPECT_EQ(record.LastProblem().Detail, "is read-only");
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        EXPECT_TRUE(SameBytes(Scratch::Get(path), QByteArray(16, 'o')));
    }
}

// Among them 0640: neither what a new file gets (0644 under the usual umask) nor the
// temporary file's 0600.
TEST(SavedGameFile, SavingKeepsThePermissionBitsExactly) {
    for (const mode_t mode : {0200, 0600, 0640, 0664, 0777}) {
        SCOPED_TRACE(mode);
        Scratch scratch;
        const QString path = scratch.Put("PARTY.SAV", QByteArray(16, 'o'));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        BlobRecord record(16);
        EXPECT_TRUE(record.Write(path));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        EXPECT_TRUE(SameBytes(Scratch::Get(path), Pattern(16)));
    }
}

// A new file gets what any new file of the user gets, not the temporary file's 0600.
TEST(SavedGameFile, ANewFileGetsTheUsualPermissions) {
    for (const mode_t mask : {022, 077, 002}) {
        SCOPED_TRACE(mask);
        Scratch scratch;
        const QString path = scratch.Path("PARTY.NEW");
        const mode_t saved = ::umask(mask);
        BlobRecord record(16);
        const bool written = record.Write(path);
        ::umask(saved);
        ASSERT_TRUE(written);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
    }
}
#else
// Windows opens its devices by name in any folder and with any extension, and its pipes
// under the device namespace; none of them needs to exist to be refused.
TEST(SavedGameFile, OnlyRegularFilesAreRead) {
    Scratch scratch;
    ExpectEachRefused({
        {R"(\\.\pipe\tarnwick-test)", "is a named pipe"},
        {"//./pipe/tarnwick-test", "is a named pipe"},
        {R"(\\.\C:)", "is a device"},
        {"NUL", "is a device"},
        {"con", "is a device"},
        {scratch.Path("NUL.SAV"), "is a device"},
        {scratch.Path("COM1"), "is a device"},
        {scratch.Path("."), "is a folder"},
    });
}

// The read-only attribute is the player's "do not touch", and it stays on the file.
TEST(SavedGameFile, AReadOnlyFileIsRefused) {
    Scratch scratch;
    const QString path = scratch.Put("PARTY.SAV", QByteArray(16, 'o'));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    BlobRecord record(16);
    EXPECT_FALSE(record.Write(path));
    EXPECT_EQ(record.LastProblem().Detail, "is read-only");
    EXPECT_FALSE(QFileInfo(path).isWritable());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(SameBytes(Scratch::Get(path), QByteArray(16, 'o')));
}

// A file the player hid, or marked as the system's, stays so with its new bytes; a plain one
// stays plain.
TEST(SavedGameFile, SavingKeepsTheFilesAttributes) {
    constexpr DWORD Shown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    for (const DWORD attributes : {DWORD(0), DWORD(FILE_ATTRIBUTE_HIDDEN),
                                   DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)}) {
        Scratch scratch;
        const QString path = scratch.Put("SAVED.GAM", QByteArray(16, 'o'));
        const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        ASSERT_TRUE(
            SetFileAttributesW(native.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL));
        BlobRecord record(16);
        ASSERT_TRUE(record.Write(path)) << qPrintable(record.LastProblem().Detail);
        EXPECT_EQ(GetFileAttributesW(native.c_str()) & Shown, attributes) << attributes;
        EXPECT_TRUE(SameBytes(Scratch::Get(path), record.Bytes));
    }
}
#endif

#ifdef Q_OS_UNIX
struct ChildWrite {
    bool Written = false;
    FileProblem::Kind What = FileProblem::Kind::None;
    QString Detail;
};

// Saves in a child process set up by prepare (a file-size limit, another user), so the
// test's own process keeps its limits and privileges. The child reports Write's result, the
// kind of problem and its reason through a pipe, which no file-size limit stops; an alarm
// ends a child that hangs.
std::optional<ChildWrite> WriteInChild(BlobRecord& record, const QString& path,
                                       const std::function<bool()>& prepare) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(60);
        if (!prepare())
            _exit(1);
        const bool written = record.Write(path);
        const QByteArray report = QByteArray::number(written) +
                                  QByteArray::number(int(record.LastProblem().What)) +
                                  record.LastProblem().Detail.toUtf8();
        _exit(::write(channel[1], report.constData(), size_t(report.size())) == report.size() ? 0
                                                                                              : 1);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || report.size() < 2)
        return std::nullopt;
    return ChildWrite{report[0] == '1', FileProblem::Kind(report[1] - '0'),
                      QString::fromUtf8(report.mid(2))};
}

// Files may grow only to limit bytes, so a write fails midway.
std::optional<ChildWrite> WriteWithFileSizeLimit(BlobRecord& record, const QString& path,
                                                 rlim_t limit) {
    return WriteInChild(record, path, [limit] {
        std::signal(SIGXFSZ, SIG_IGN); // fail the write instead of ending the process
        const rlimit fileSize{limit, limit};
        return setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
    });
}

TEST(SavedGameFile, WriteThatFailsMidwayLeavesTheOldFileAndSaysWhy) {
    const struct {
        const char* What;
        qsizetype RecordSize;
        rlim_t Limit;
    } cases[] = {
        // Small enough for one write call, which the limit cuts short.
        {"cut short", 820, 100},
        // Larger than any buffer, over several write calls.
        {"failing while writing", 100000, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Scratch scratch;
        const QByteArray old(c.RecordSize, 'o');
        const QString path = scratch.Put("SAVED.GAM", old);
        BlobRecord record(c.RecordSize);

        const auto result = WriteWithFileSizeLimit(record, path, c.Limit);
        ASSERT_TRUE(result.has_value()) << "the saving child did not finish";
        EXPECT_FALSE(result->Written);
        EXPECT_EQ(result->What, FileProblem::Kind::CannotWrite);
        EXPECT_EQ(result->Detail, qt_error_string(EFBIG));
        EXPECT_TRUE(SameBytes(Scratch::Get(path), old));
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"SAVED.GAM"})
            << "the temporary file was left behind";
    }
}

// The player of the layouts below: nobody, in the group games besides its own.
bool BecomePlayer() {
    const passwd* player = ::getpwnam("nobody");
    const group* games = ::getgrnam("games");
    if (!player || !games)
        return false;
    const gid_t groups[] = {games->gr_gid};
    return ::setgroups(1, groups) == 0 &&
           ::setresgid(player->pw_gid, player->pw_gid, player->pw_gid) == 0 &&
           ::setresuid(player->pw_uid, player->pw_uid, player->pw_uid) == 0;
}

bool CanBecomePlayer() {
    const pid_t child = fork();
    if (child == 0)
        _exit(BecomePlayer() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

uid_t UserId(const char* name) {
    const passwd* user = ::getpwnam(name);
    return user ? user->pw_uid : uid_t(-1);
}

gid_t GroupId(const char* name) {
    const group* found = ::getgrnam(name);
    return found ? found->gr_gid : gid_t(-1);
}

void Own(const QString& path, const char* owner, const char* group, mode_t mode) {
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), UserId(owner), GroupId(group)), 0);
    ASSERT_EQ(::chmod(native.constData(), mode), 0);
}

// An access ACL that gives user the permissions given on top of mode, as the system keeps it.
QByteArray AccessAcl(uid_t user, quint16 given, mode_t mode) {
    QByteArray acl;
    const auto add = [&acl](quint16 tag, quint16 permissions, quint32 id) {
        for (const quint32 value : {quint32(tag | permissions << 16), id})
            for (int shift = 0; shift < 32; shift += 8)
                acl.append(char(value >> shift & 0xFF));
    };
    const quint32 anyone = quint32(-1);
    acl.append(QByteArray::fromHex("02000000"));
    add(0x01, quint16(mode >> 6 & 7), anyone);
    add(0x02, given, user);
    add(0x04, quint16(mode >> 3 & 7), anyone);
    add(0x10, quint16((mode >> 3 & 7) | given), anyone);
    add(0x20, quint16(mode & 7), anyone);
    return acl;
}

// All a file is besides its bytes.
struct Identity {
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
    nlink_t Links;
    std::map<QByteArray, QByteArray> Attributes;
    bool operator==(const Identity&) const = default;
};

void PrintTo(const Identity& identity, std::ostream* out) {
    *out << identity.Owner << ':' << identity.Group << " mode " << std::oct << identity.Mode
         << std::dec << ", " << identity.Links << " links, attributes";
    for (const auto& [name, value] : identity.Attributes)
        *out << ' ' << name.constData() << "=" << value.toHex().constData();
}

Identity IdentityOf(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    EXPECT_EQ(::stat(native.constData(), &status), 0);
    Identity identity{status.st_uid, status.st_gid, status.st_mode & 07777, status.st_nlink, {}};
    char names[4096];
    const ssize_t size = ::listxattr(native.constData(), names, sizeof names);
    for (const QByteArray& name : QByteArray(names, std::max<ssize_t>(size, 0)).split('\0')) {
        char value[4096];
        const ssize_t got = ::getxattr(native.constData(), name.constData(), value, sizeof value);
        if (!name.isEmpty() && got >= 0)
            identity.Attributes[name] = QByteArray(value, got);
    }
    return identity;
}

// Why the file system in the test's temporary folder cannot hold the layouts, if it cannot.
QString WhatTheFileSystemLacks(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::setxattr(native.constData(), "user.tarnwick", "1", 1, 0) != 0)
        return "user extended attributes: " + qt_error_string(errno);
    const QByteArray acl = AccessAcl(UserId("daemon"), 6, 0644);
    if (::setxattr(native.constData(), "system.posix_acl_access", acl.constData(),
                   size_t(acl.size()), 0) != 0)
        return "ACLs: " + qt_error_string(errno);
    return {};
}

struct Layout {
    const char* What;
    const char* Owner;
    const char* Group;
    mode_t Mode;
    const char* FolderOwner;
    const char* FolderGroup;
    mode_t FolderMode;
    bool SecondName;        // a hard link beside it
    const char* AclUser;    // an ACL entry for this user
    quint16 AclPermissions; // what that entry allows
    bool UserAttribute;     // user.comment
    bool ByRoot;            // saved by root, not by the player
    const char* Refusal;    // why it is not saved, or nothing when it is
};

// Whoever saves the file, and by whichever way, it stays the file it was: same owner,
// group, mode, links, ACL and attributes; only what the user may write is written.
TEST(SavedGameFile, SavingKeepsWhoOwnsTheFileAndWhoMayWriteIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "the layouts need files of several users, which only root can make";
    if (!CanBecomePlayer())
        GTEST_SKIP() << "privileges cannot be dropped to the user nobody";
    Scratch scratch;
    if (const QString lacks = WhatTheFileSystemLacks(scratch.Put("probe", "x")); !lacks.isEmpty())
        GTEST_SKIP() << "the temporary folder's file system has no " << qPrintable(lacks);
    const char* denied = strerror(EACCES);
    const Layout layouts[] = {
        {"a shared folder, another member's file", "daemon", "games", 0660, "root", "games", 02775,
         false, nullptr, 0, false, false, nullptr},
        {"a shared folder, a file the group may only read", "daemon", "games", 0640, "root",
         "games", 02775, false, nullptr, 0, false, false, denied},
        {"a second name", "nobody", "nogroup", 0644, "nobody", "nogroup", 0755, true, nullptr, 0,
         false, false, nullptr},
        {"an ACL for another user", "nobody", "nogroup", 0640, "nobody", "nogroup", 0755, false,
         "daemon", 6, false, false, nullptr},
        {"an ACL that lets the player write", "daemon", "daemon", 0644, "nobody", "nogroup", 0755,
         false, "nobody", 6, false, false, nullptr},
        {"an ACL that lets the player only read", "daemon", "daemon", 0666, "nobody", "nogroup",
         0755, false, "nobody", 4, false, false, denied},
        {"a user attribute", "nobody", "nogroup", 0644, "nobody", "nogroup", 0755, false, nullptr,
         0, true, false, nullptr},
        {"the player's file in a folder of the system's", "nobody", "nogroup", 0644, "root", "root",
         0755, false, nullptr, 0, true, false, nullptr},
        {"another's file in a folder of the system's", "daemon", "daemon", 0644, "root", "root",
         0755, false, nullptr, 0, false, false, denied},
        {"another's file the player may write, in a sticky folder", "daemon", "games", 0666, "root",
         "root", 01777, false, nullptr, 0, false, false, nullptr},
        {"root saving another's file", "daemon", "games", 0640, "root", "root", 0755, false,
         "nobody", 4, true, true, nullptr},
        {"root saving a file with a second name", "daemon", "games", 0640, "root", "root", 0755,
         true, nullptr, 0, false, true, nullptr},
    };
    // The player must reach the folders.
    ASSERT_EQ(::chmod(QFile::encodeName(scratch.Path(".")).constData(), 0755), 0);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.What);
        const QString folder = scratch.Path(QString::number(&layout - layouts));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QByteArray old(16, 'o');
        const QString path = scratch.Put(QFileInfo(folder).fileName() + "/PARTY.SAV", old);
        Own(path, layout.Owner, layout.Group, layout.Mode);
        const QString second = folder + "/SECOND.SAV";
        if (layout.SecondName) {
            ASSERT_EQ(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()),
                0);
        }
        const QByteArray native = QFile::encodeName(path);
        if (layout.AclUser) {
            const QByteArray acl =
                AccessAcl(UserId(layout.AclUser), layout.AclPermissions, layout.Mode);
            ASSERT_EQ(::setxattr(native.constData(), "system.posix_acl_access", acl.constData(),
                                 size_t(acl.size()), 0),
                      0);
        }
        if (layout.UserAttribute) {
            ASSERT_EQ(::setxattr(native.constData(), "user.comment", "kept", 4, 0), 0);
        }
        Own(folder, layout.FolderOwner, layout.FolderGroup, layout.FolderMode);
        const Identity before = IdentityOf(path);
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        BlobRecord record(16);
        const auto result =
            WriteInChild(record, path, [&layout] { return layout.ByRoot || BecomePlayer(); });
        ASSERT_TRUE(result.has_value()) << "the saving child did not finish";
        EXPECT_EQ(result->Written, !layout.Refusal) << qPrintable(result->Detail);
        if (layout.Refusal) {
            EXPECT_EQ(result->Detail, layout.Refusal);
        }
        EXPECT_EQ(IdentityOf(path), before);
        const QByteArray expected = layout.Refusal ? old : record.Bytes;
        EXPECT_TRUE(SameBytes(Scratch::Get(path), expected));
        if (layout.SecondName) {
            EXPECT_TRUE(SameBytes(Scratch::Get(second), expected));
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), names);
    }
}
// A saved game bind-mounted over another name (as a document portal hands files out) cannot be
// renamed over; it is written in place, after the backup as for a second name.
TEST(SavedGameFile, AFileThatCannotBeRenamedOverIsWrittenInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    Scratch scratch;
    const QString shown = scratch.Put("PARTY.SAV", QByteArray(16, 'o'));
    const QString real = scratch.Put("REAL.SAV", QByteArray(16, 'r'));
    BlobRecord record(16);
    const auto result = WriteInChild(record, shown, [&] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(QFile::encodeName(real).constData(), QFile::encodeName(shown).constData(),
                       nullptr, MS_BIND, nullptr) == 0;
    });
    if (!result)
        GTEST_SKIP() << "this machine makes no mount namespace";
    EXPECT_TRUE(result->Written) << qPrintable(result->Detail);
    EXPECT_TRUE(SameBytes(Scratch::Get(real), Pattern(16)));
    EXPECT_TRUE(SameBytes(Scratch::Get(shown), QByteArray(16, 'o')));
}

// An attribute only a privileged user sees (trusted.*) stays on the file when its owner saves
// it: that owner cannot know every attribute a new file would need.
TEST(SavedGameFile, AnAttributeTheSaverCannotSeeIsKept) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root sets a trusted attribute";
    if (!CanBecomePlayer())
        GTEST_SKIP() << "privileges cannot be dropped to the user nobody";
    Scratch scratch;
    ASSERT_EQ(::chmod(QFile::encodeName(scratch.Path(".")).constData(), 0777), 0);
    const QString path = scratch.Put("PARTY.SAV", QByteArray(16, 'o'));
    Own(path, "nobody", "nogroup", 0644);
    const QByteArray native = QFile::encodeName(path);
    if (::setxattr(native.constData(), "trusted.tarnwick", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the temporary folder keeps no trusted attribute";
    BlobRecord record(16);
    const auto result = WriteInChild(record, path, [] { return BecomePlayer(); });
    ASSERT_TRUE(result.has_value()) << "the saving child did not finish";
    EXPECT_TRUE(result->Written) << qPrintable(result->Detail);
    EXPECT_TRUE(SameBytes(Scratch::Get(path), Pattern(16)));
    char value[16] = {};
    EXPECT_EQ(::getxattr(native.constData(), "trusted.tarnwick", value, sizeof value), 4);
    EXPECT_EQ(QByteArray(value, 4), "kept");
}
#endif

// The temporary file's name is short, so a name near the system's limit saves like any
// other; one past it is refused with the system's reason.
TEST(SavedGameFile, LongFileNamesSaveAndTooLongOnesSayWhy) {
    for (const int length : {249, 255}) {
        SCOPED_TRACE(length);
        Scratch scratch;
        const QString path = scratch.Put(QString(length - 4, 'P') + ".GAM", QByteArray(16, 'o'));
        BlobRecord record(16);
        EXPECT_TRUE(record.Write(path)) << record.LastProblem().Detail.toStdString();
        EXPECT_TRUE(SameBytes(Scratch::Get(path), Pattern(16)));
    }
    Scratch scratch;
    BlobRecord record(16);
    EXPECT_FALSE(record.Write(scratch.Path(QString(300, 'P'))));
#ifdef Q_OS_WIN
    // MinGW's C++ library turns every refusal of a rename but "access denied" into EIO.
    EXPECT_EQ(record.LastProblem().Detail,
              QString::fromStdString(std::generic_category().message(EIO)));
#else
    EXPECT_EQ(record.LastProblem().Detail, qt_error_string(ENAMETOOLONG));
#endif
    EXPECT_EQ(QDir(scratch.Path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(SavedGameFile, WriteWhereNoFileCanBeMadeFails) {
    Scratch scratch;
    const QString notAFolder = scratch.Put("player1.u1", QByteArray(8, 'o'));
    BlobRecord record(16);
    EXPECT_FALSE(record.Write(notAFolder + "/player1.u1"));
    EXPECT_EQ(record.LastProblem().What, FileProblem::Kind::CannotOpen);
    EXPECT_TRUE(SameBytes(Scratch::Get(notAFolder), QByteArray(8, 'o')));
}

#ifdef Q_OS_WIN
// Adds to path's access list an entry that denies everyone these rights.
bool DenyEveryone(const QString& path, DWORD rights) {
    std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    PACL old = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(native.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &old, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    EXPLICIT_ACCESSW deny{};
    wchar_t everyone[] = L"EVERYONE";
    BuildExplicitAccessWithNameW(&deny, everyone, rights, DENY_ACCESS, NO_INHERITANCE);
    PACL changed = nullptr;
    bool done = SetEntriesInAclW(1, &deny, old, &changed) == ERROR_SUCCESS;
    done = done && SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                         nullptr, nullptr, changed, nullptr) == ERROR_SUCCESS;
    LocalFree(changed);
    LocalFree(descriptor);
    return done;
}

bool CanWrite(const QString& path) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadWrite);
    if (opened && file.size() == 0)
        file.remove();
    return opened;
}

// A folder that takes no new file still lets its files be saved, in place; a file whose
// access list refuses the player is not saved; a file with a second name keeps it.
TEST(SavedGameFile, SavingFollowsTheAccessListsAndKeepsLinks) {
    const struct {
        const char* What;
        DWORD FolderDenies;
        DWORD FileDenies;
        bool SecondName;
        bool Saved;
    } cases[] = {
        {"a second name", 0, 0, true, true},
        {"a folder that takes no new file", FILE_ADD_FILE, 0, false, true},
        {"a file the player may not write", 0, FILE_WRITE_DATA, false, false},
    };
    QStringList unenforced;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Scratch scratch;
        const QByteArray old(16, 'o');
        const QString path = scratch.Put("SAVED.GAM", old);
        const QString second = scratch.Path("SECOND.GAM");
        if (c.SecondName) {
            ASSERT_TRUE(CreateHardLinkW(QDir::toNativeSeparators(second).toStdWString().c_str(),
                                        QDir::toNativeSeparators(path).toStdWString().c_str(),
                                        nullptr));
        }
        if (c.FolderDenies) {
            ASSERT_TRUE(DenyEveryone(scratch.Path("."), c.FolderDenies));
            if (CanWrite(scratch.Path("probe"))) {
                unenforced << c.What;
                continue;
            }
        }
        if (c.FileDenies) {
            ASSERT_TRUE(DenyEveryone(path, c.FileDenies));
            if (CanWrite(path)) {
                unenforced << c.What;
                continue;
            }
        }
        BlobRecord record(16);
        EXPECT_EQ(record.Write(path), c.Saved) << qPrintable(record.LastProblem().Detail);
        if (!c.Saved) {
            EXPECT_EQ(record.LastProblem().Detail, qt_error_string(ERROR_ACCESS_DENIED));
        }
        const QByteArray expected = c.Saved ? record.Bytes : old;
        EXPECT_TRUE(SameBytes(Scratch::Get(path), expected));
        if (c.SecondName) {
            EXPECT_TRUE(SameBytes(Scratch::Get(second), expected));
        }
    }
    // Wine keeps access lists but does not enforce them.
    if (!unenforced.isEmpty())
        GTEST_SKIP() << "access lists are not enforced here, so these went untried: "
                     << qPrintable(unenforced.join(", "));
}
#endif

// Saves killed midway leave their temporary files; the next save beside them clears those
// that are surely no save under way, and nothing else.
TEST(SavedGameFile, SavingClearsTheLeftoversOfKilledSaves) {
    Scratch scratch;
    const QString path = scratch.Put("PARTY.SAV", QByteArray(16, 'o'));
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-2 * 60 * 60);
    const auto plant = [&](const QString& name, const QDateTime& time) {
        const QString planted = scratch.Put(name, "left over");
        QFile file(planted);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    plant(".tarnwick-aB3dE9", old);
    plant(".tarnwick-Fresh1", QDateTime::currentDateTimeUtc()); // perhaps a save under way
    plant(".tarnwick-aB3dE", old);                              // not a name we give
    plant(".tarnwick-aB3dE9.bak", old);
    plant("tarnwick-aB3dE9", old);
    ASSERT_TRUE(QDir().mkdir(scratch.Path(".tarnwick-Folder")));
    QStringList kept{".tarnwick-Fresh1", ".tarnwick-aB3dE", ".tarnwick-aB3dE9.bak", "PARTY.SAV",
                     "tarnwick-aB3dE9"};
#ifdef Q_OS_UNIX
    plant("elsewhere", old);
    ASSERT_TRUE(QFile::link(scratch.Path("elsewhere"), scratch.Path(".tarnwick-Linked")));
    kept << ".tarnwick-Linked"
         << "elsewhere";
#endif
    kept.sort();

    BlobRecord record(16);
    ASSERT_TRUE(record.Write(path)) << qPrintable(record.LastProblem().Detail);
    const QStringList left =
        QDir(scratch.Path(".")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    EXPECT_EQ(left.join(", ").toStdString(), kept.join(", ").toStdString());
    EXPECT_TRUE(QFileInfo(scratch.Path(".tarnwick-Folder")).isDir());
}

} // namespace
