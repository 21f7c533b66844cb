#include "formats/SavedGameFile.h"

#include <QFile>
#include <QSaveFile>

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
    const bool written = file.write(bytes) == bytes.size() && file.flush() &&
                         file.error() == QFileDevice::NoError;
    if (!written) {
        Problem = {FileProblem::Kind::CannotWrite, 0, {}, file.errorString()};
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
