#include "formats/SavedGameFile.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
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

} // namespace

bool SavedGameFile::Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Problem = {FileProblem::Kind::CannotOpen, 0, {}, file.errorString()};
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
    const QByteArray bytes = Encode();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Problem = {FileProblem::Kind::CannotOpen, 0, {}, file.errorString()};
        return false;
    }
    // QSaveFile::commit() may still report success after its buffered data failed to
    // reach the disk, so every step is checked before the old file is replaced.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    const QString failure = written ? SyncToDisk(file) : file.errorString();
    if (!written || !failure.isEmpty()) {
        Problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        Problem = {FileProblem::Kind::CannotWrite, 0, {}, file.errorString()};
        return false;
    }
    Problem = {};
    return true;
}
