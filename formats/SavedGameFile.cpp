#include "formats/SavedGameFile.h"

#include "formats/LockedFile.h"
#include "formats/RegularFile.h"
#include "formats/StaleTemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include "formats/DiskWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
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

// A new file gets what any new file of the user gets, not the temporary file's 0600; and
// every byte reaches the disk before the file takes its name.
QString WriteNewFile(QTemporaryFile& file, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(file.handle(), 0666 & ~mask) != 0)
        return qt_error_string(errno);
    QString failure = DiskWrites::WriteAll(file.handle(), bytes);
    if (failure.isEmpty())
        failure = DiskWrites::SyncToDisk(file.handle());
    return failure;
#else
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        !::FlushFileBuffers(HANDLE(::_get_osfhandle(file.handle()))))
        return file.errorString();
    return {};
#endif
}

// The folder's entry for the new file reaches the disk too, or a crash could lose it after
// the save (or a backup) was reported done.
QString SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int handle =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the user may not read cannot be synced; the new file is in place all the same.
    if (handle < 0)
        return {};
    const QString failure = DiskWrites::SyncToDisk(handle);
    ::close(handle);
    return failure;
#else
    Q_UNUSED(folder);
    return {};
#endif
}

// A file where there was none: written beside its name and renamed to it once on the disk,
// so that a failure leaves nothing half written under the name.
bool WriteNew(const QString& path, const QByteArray& bytes, FileProblem& problem) {
    const QString folder = QFileInfo(path).absolutePath();
    RemoveStaleTemporaries(folder);
    QString written;
    {
        // Closed before the rename: Windows renames no file still open, and a temporary
        // file's close() keeps it open until the object goes.
        QTemporaryFile temporary(folder + '/' + TemporaryNameTemplate);
        if (!temporary.open()) {
            problem = {FileProblem::Kind::CannotOpen, 0, {}, temporary.errorString()};
            return false;
        }
        if (const QString failure = WriteNewFile(temporary, bytes); !failure.isEmpty()) {
            problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
            return false;
        }
        temporary.setAutoRemove(false);
        written = temporary.fileName();
    }
    std::error_code error;
    std::filesystem::rename(NativePath(written), NativePath(path), error);
    if (error) {
        QFile::remove(written);
        problem = {FileProblem::Kind::CannotWrite, 0, {}, QString::fromStdString(error.message())};
        return false;
    }
    if (const QString failure = SyncFolder(folder); !failure.isEmpty()) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, failure};
        return false;
    }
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
    problem = {};
    if (!QFileInfo::exists(path) && NotRegularFileReason(path).isEmpty())
        return WriteNew(path, bytes, problem);
    // A link stays a link: the file it points to is the one replaced.
    QString reason;
    const auto file =
        LockedFile::Open(path, LockedFile::Links::Follow, LargestFileReplaced, reason);
    if (!file) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, reason};
        return false;
    }
    return file->Write(bytes, problem);
}
