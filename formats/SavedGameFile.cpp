#include "formats/SavedGameFile.h"

#include "formats/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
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

// The new file gets exactly the old one's permission bits, or a new file's usual ones, set
// before it replaces the old.
QString SetPermissions(int handle, const QFileInfo& existing) {
    mode_t mode = 0;
    if (existing.exists()) {
        struct stat status {};
        if (::stat(QFile::encodeName(existing.absoluteFilePath()).constData(), &status) != 0)
            return qt_error_string(errno);
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::fchmod(handle, mode) == 0 ? QString() : qt_error_string(errno);
}

QString WriteToDisk(QTemporaryFile& file, const QByteArray& bytes, const QFileInfo& existing) {
    QString failure = SetPermissions(file.handle(), existing);
    if (failure.isEmpty())
        failure = WriteAll(file.handle(), bytes);
    if (failure.isEmpty())
        failure = SyncToDisk(file.handle());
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

// The new file is hidden or the system's as the old one was; read-only never gets this far. Being
// new, it is marked for the next backup, as any file written is.
QString KeepAttributes(const QString& written, const QFileInfo& existing) {
    if (!existing.exists())
        return {};
    const DWORD old = ::GetFileAttributesW(Wide(QDir::toNativeSeparators(existing.filePath())));
    if (old == INVALID_FILE_ATTRIBUTES)
        return qt_error_string(int(::GetLastError()));
    const DWORD kept = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return ::SetFileAttributesW(Wide(QDir::toNativeSeparators(written)),
                                kept | FILE_ATTRIBUTE_ARCHIVE)
               ? QString()
               : qt_error_string(int(::GetLastError()));
}

QString WriteToDisk(QTemporaryFile& file, const QByteArray& bytes, const QFileInfo& existing) {
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    if (const QString failure = SyncToDisk(file.fileName()); !failure.isEmpty())
        return failure;
    return KeepAttributes(file.fileName(), existing);
}
#endif

// Writes bytes into a new file beside target and returns its name, or nothing when problem
// says why. The file is closed on return: Windows renames no file still open, and a
// temporary file's close() keeps it open until the object goes.
QString WriteBeside(const QString& target, const QByteArray& bytes, const QFileInfo& existing,
                    FileProblem& problem) {
    // A short name beside the target: "<name>.XXXXXX" would pass the system's limit for a
    // name already near it.
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + "/.tarnwick-XXXXXX");
    if (!temporary.open()) {
        problem = {FileProblem::Kind::CannotOpen, 0, {}, temporary.errorString()};
        return {};
    }
    if (const QString failure = WriteToDisk(temporary, bytes, existing); !failure.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        return {};
    }
    temporary.setAutoRemove(false);
    return temporary.fileName();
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
    Decode(bytes);
    Problem = {};
    return true;
}

bool SavedGameFile::Write(const QString& path) {
    return WriteBytes(path, Encode(), Problem);
}

bool WriteBytes(const QString& path, const QByteArray& bytes, FileProblem& problem) {
    // The owner's write bit is the player's "do not touch": root could replace the file
    // anyway, so it is checked here rather than left to the system.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.permissions().testFlag(QFileDevice::WriteOwner)) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, QStringLiteral("is read-only")};
        return false;
    }
    // A link stays a link: the file it points to is the one replaced.
    const QString target = existing.exists() ? existing.canonicalFilePath() : path;
    const QString written = WriteBeside(target, bytes, existing, problem);
    if (written.isEmpty())
        return false;
    // Only now, with every byte on the disk, does the old file give way, in one step.
    std::error_code error;
    std::filesystem::rename(NativePath(written), NativePath(target), error);
    if (error) {
        QFile::remove(written);
        problem = {FileProblem::Kind::CannotWrite, 0, {}, QString::fromStdString(error.message())};
        return false;
    }
    problem = {};
    return true;
}
