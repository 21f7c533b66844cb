#include "formats/SavedGameFile.h"

#include "formats/FileIdentity.h"
#include "formats/RegularFile.h"
#include "formats/StaleTemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// The path as the system's file calls take it.
std::filesystem::path NativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

#ifdef Q_OS_UNIX
QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Every byte, or the system's own reason: a write cut short by a full disk or a file-size
// limit tells why only through errno, which Qt's buffered writes lose.
QString WriteAll(int handle, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return qt_error_string(written < 0 ? errno : EIO);
        done += written;
    }
    return {};
}

// Data the system accepted can still fail to reach the disk (a full disk or quota on some
// file systems shows only then). Returns the reason, or nothing when the data is on the disk.
QString SyncToDisk(int handle) {
    if (::fsync(handle) == 0)
        return {};
    const int error = errno;
    // A file system that cannot sync is no reason to refuse the save.
    if (error == EINVAL || error == ENOTSUP)
        return {};
    return qt_error_string(error);
}

// Beyond the owner's bit, the system decides: the group's bits, an ACL, a read-only mount.
QString WriteRefusal(const QString& path) {
    return ::faccessat(AT_FDCWD, Encoded(path).constData(), W_OK, AT_EACCESS) == 0
               ? QString()
               : qt_error_string(errno);
}

// A new file gets what any new file of the user gets, not the temporary file's 0600.
QString SetUsualPermissions(QTemporaryFile& file) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(file.handle(), 0666 & ~mask) == 0 ? QString() : qt_error_string(errno);
}

QString WriteToDisk(QTemporaryFile& file, const QByteArray& bytes) {
    QString failure = WriteAll(file.handle(), bytes);
    if (failure.isEmpty())
        failure = SyncToDisk(file.handle());
    return failure;
}

// The folder's entry for the new file reaches the disk too, or a crash could bring back the
// old file, or none, after the save (or a backup) was reported done.
QString SyncFolder(const QString& folder) {
    const int handle = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the user may not read cannot be synced; the new file is in place all the same.
    if (handle < 0)
        return {};
    const QString failure = SyncToDisk(handle);
    ::close(handle);
    return failure;
}

// Written over and only then cut to size, so a write that fails midway never shortens it.
QString WriteInPlace(const QString& path, const QByteArray& bytes) {
    const int handle =
        ::open(Encoded(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return qt_error_string(errno);
    struct stat status {};
    QString failure;
    if (::fstat(handle, &status) != 0)
        failure = qt_error_string(errno);
    else if (!S_ISREG(status.st_mode))
        failure = QStringLiteral("is not a regular file");
    if (failure.isEmpty())
        failure = WriteAll(handle, bytes);
    if (failure.isEmpty() && ::ftruncate(handle, off_t(bytes.size())) != 0)
        failure = qt_error_string(errno);
    if (failure.isEmpty())
        failure = SyncToDisk(handle);
    if (::close(handle) != 0 && failure.isEmpty())
        failure = qt_error_string(errno);
    return failure;
}
#else
// The C runtime's reason: Qt would read its number as one of the system's error codes.
QString RuntimeError(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

const wchar_t* Wide(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

QString LastError() {
    return qt_error_string(int(::GetLastError()));
}

// Qt has no call that reaches the disk. The C runtime's _commit is the system's
// FlushFileBuffers, which flushes the file's data through any handle that may write it.
QString SyncToDisk(const QString& path) {
    const int handle = ::_wopen(Wide(path), _O_WRONLY | _O_BINARY);
    if (handle < 0)
        return RuntimeError(errno);
    const bool synced = ::_commit(handle) == 0;
    const int error = errno;
    ::_close(handle);
    return synced ? QString() : RuntimeError(error);
}

HANDLE OpenForWriting(const QString& path, DWORD sharing) {
    return ::CreateFileW(Wide(QDir::toNativeSeparators(path)), GENERIC_WRITE, sharing, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Beyond the read-only mark, the system decides: the file's access list, a game holding it.
QString WriteRefusal(const QString& path) {
    const HANDLE handle =
        OpenForWriting(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (handle == INVALID_HANDLE_VALUE)
        return LastError();
    ::CloseHandle(handle);
    return {};
}

QString WriteToDisk(QTemporaryFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return SyncToDisk(file.fileName());
}

// Written over and only then cut to size, so a write that fails midway never shortens it.
QString WriteInPlace(const QString& path, const QByteArray& bytes) {
    const HANDLE handle = OpenForWriting(path, FILE_SHARE_READ);
    if (handle == INVALID_HANDLE_VALUE)
        return LastError();
    DWORD written = 0;
    const bool done =
        ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
        written == DWORD(bytes.size()) && ::SetEndOfFile(handle) && ::FlushFileBuffers(handle);
    const QString failure = done ? QString() : LastError();
    ::CloseHandle(handle);
    return failure;
}
#endif

// Writes bytes into a new file beside target, made the same as the old file, and returns its
// name. Nothing when problem says why, or, with no problem, when no new file can stand in
// for the old one. The file is closed on return: Windows renames no file still open, and a
// temporary file's close() keeps it open until the object goes.
QString WriteBeside(const QString& target, const QByteArray& bytes,
                    const std::optional<FileIdentity>& old, FileProblem& problem) {
    if (old && !old->CanBeRecreated())
        return {};
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + '/' + TemporaryNameTemplate);
    if (!temporary.open()) {
        // A folder that takes no new file may still hold a file the user can write.
        if (!old)
            problem = {FileProblem::Kind::CannotOpen, 0, {}, temporary.errorString()};
        return {};
    }
    if (old && !old->GiveTo(temporary))
        return {};
#ifdef Q_OS_UNIX
    if (!old) {
        if (const QString failure = SetUsualPermissions(temporary); !failure.isEmpty()) {
            problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
            return {};
        }
    }
#endif
    if (const QString failure = WriteToDisk(temporary, bytes); !failure.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        return {};
    }
    temporary.setAutoRemove(false);
    return temporary.fileName();
}

// Puts a new file in target's place in one step, once every byte of it is on the disk.
// False with problem saying why, or with no problem when target must be written in place.
bool ReplaceWithNewFile(const QString& target, const QByteArray& bytes,
                        const std::optional<FileIdentity>& old, FileProblem& problem) {
    const QString written = WriteBeside(target, bytes, old, problem);
    if (written.isEmpty())
        return false;
    std::error_code error;
    std::filesystem::rename(NativePath(written), NativePath(target), error);
    if (error) {
        QFile::remove(written);
        problem = {FileProblem::Kind::CannotWrite, 0, {}, QString::fromStdString(error.message())};
        return false;
    }
#ifdef Q_OS_UNIX
    if (const QString failure = SyncFolder(QFileInfo(target).absolutePath()); !failure.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        return false;
    }
#endif
    return true;
}

} // namespace

bool SavedGameFile::Read(const QString& path) {
    QFile file;
    QString reason;
    if (!OpenRegularFileForReading(file, path, reason)) {
        Problem = {FileProblem::Kind::CannotOpen, 0, {}, reason};
        return false;
    }
    const QList<qint64> sizes = FileSizes();
    const qint64 fileSize = file.size();
    if (!sizes.contains(fileSize)) {
        Problem = {FileProblem::Kind::WrongSize, fileSize, sizes, {}};
        return false;
    }
    const QByteArray bytes = file.read(fileSize);
    if (bytes.size() != fileSize) {
        Problem = {FileProblem::Kind::CannotOpen, 0, {}, file.errorString()};
        return false;
    }
    if (const QString refusal = Refusal(bytes); !refusal.isEmpty()) {
        Problem = {FileProblem::Kind::Refused, 0, {}, refusal};
        return false;
    }
    Decode(bytes);
    Problem = {};
    return true;
}

bool SavedGameFile::ReadBytes(const QByteArray& bytes) {
    if (!FileSizes().contains(bytes.size())) {
        Problem = {FileProblem::Kind::WrongSize, bytes.size(), FileSizes(), {}};
        return false;
    }
    if (const QString refusal = Refusal(bytes); !refusal.isEmpty()) {
        Problem = {FileProblem::Kind::Refused, 0, {}, refusal};
        return false;
    }
    Decode(bytes);
    Problem = {};
    return true;
}

bool SavedGameFile::Write(const QString& path) {
    return WriteBytes(path, Encode(), Problem);
}

bool WriteBytes(const QString& path, const QByteArray& bytes, FileProblem& problem) {
    const QFileInfo existing(path);
    std::optional<FileIdentity> old;
    if (existing.exists()) {
        // The owner's write bit is the player's "do not touch": root could replace the file
        // anyway, so it is checked here rather than left to the system.
        if (!existing.permissions().testFlag(QFileDevice::WriteOwner)) {
            problem = {FileProblem::Kind::CannotWrite, 0, {}, QStringLiteral("is read-only")};
            return false;
        }
        // Being allowed to replace the file in its folder is no leave to write it.
        if (const QString refusal = WriteRefusal(path); !refusal.isEmpty()) {
            problem = {FileProblem::Kind::CannotWrite, 0, {}, refusal};
            return false;
        }
    }
    // A link stays a link: the file it points to is the one replaced.
    const QString target = existing.exists() ? existing.canonicalFilePath() : path;
    if (existing.exists()) {
        QString reason;
        old = FileIdentity::Of(target, reason);
        if (!old) {
            problem = {FileProblem::Kind::CannotWrite, 0, {}, reason};
            return false;
        }
    }
    RemoveStaleTemporaries(QFileInfo(target).absolutePath());
    problem = {};
    if (ReplaceWithNewFile(target, bytes, old, problem))
        return true;
    if (problem.What != FileProblem::Kind::None || !old)
        return false;
    // Only what the caller's backup copy already holds is at stake here.
    if (const QString failure = WriteInPlace(target, bytes); !failure.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        return false;
    }
    return true;
}
