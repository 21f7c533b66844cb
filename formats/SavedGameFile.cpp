#include "formats/SavedGameFile.h"

#include "formats/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Data the system accepted can still fail to reach the disk (a full disk or quota on some
// file systems shows only then), and QSaveFile ignores a failing sync. Returns the reason,
// or nothing when the data is on the disk.
QString SyncToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) == 0)
        return {};
    const int error = errno;
    // A file system that cannot sync is no reason to refuse the save.
    if (error == EINVAL || error == ENOTSUP)
        return {};
    return qt_error_string(error);
#else
    Q_UNUSED(file);
    return {};
#endif
}

// The new file gets exactly the old one's permission bits, set before it replaces the old.
QString KeepPermissions(QSaveFile& file, const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return qt_error_string(errno);
    if (::fchmod(file.handle(), status.st_mode & 07777) != 0)
        return qt_error_string(errno);
    return {};
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
    return {};
#endif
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        problem = {FileProblem::Kind::CannotOpen, 0, {}, file.errorString()};
        return false;
    }
    const QString kept = existing.exists() ? KeepPermissions(file, path) : QString();
    if (!kept.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, kept};
        file.cancelWriting();
        return false;
    }
    // QSaveFile::commit() may still report success after its buffered data failed to
    // reach the disk, so every step is checked before the old file is replaced.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    const QString failure = written ? SyncToDisk(file) : file.errorString();
    if (!written || !failure.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, file.errorString()};
        return false;
    }
    problem = {};
    return true;
}
