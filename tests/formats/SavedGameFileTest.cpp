#include "formats/SavedGameFile.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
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
struct LimitedWrite {
    bool Written = false;
    FileProblem::Kind What = FileProblem::Kind::None;
    QString Detail;
};

// Saves in a child process whose files may grow only to limit bytes, so a write fails
// midway. The child reports Write's result, the kind of problem and its reason through a
// pipe, which no file-size limit stops.
std::optional<LimitedWrite> WriteWithFileSizeLimit(BlobRecord& record, const QString& path,
                                                   rlim_t limit) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN); // fail the write instead of ending the process
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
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
    return LimitedWrite{report[0] == '1', FileProblem::Kind(report[1] - '0'),
                        QString::fromUtf8(report.mid(2))};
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

TEST(SavedGameFile, WriteIntoAFolderThatCannotBeWrittenLeavesTheOldFile) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no write permission on a folder: its read-only attribute "
                    "does not stop a new file";
#else
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
#endif
    Scratch scratch;
    const QString folder = scratch.Path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/PARTY.ULT";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(16, 'o'));
    }
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    BlobRecord record(16);
    const bool written = record.Write(path);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_TRUE(SameBytes(Scratch::Get(path), QByteArray(16, 'o')));
}

} // namespace
