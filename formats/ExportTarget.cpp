#include "formats/ExportTarget.h"

#include "formats/RegularFile.h"
#include "formats/SavedGameFile.h"
#include "formats/SavedGameJson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include "formats/DiskWrites.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>

#include <windows.h>
#endif

namespace ExportTarget {

namespace {

// What stands at the path an export goes to.
enum class Kind { Nothing, RegularFile, Stream, Refused };

#ifdef Q_OS_UNIX
using FileKey = std::pair<dev_t, ino_t>;

// The file itself, whatever path reaches it: a link, a second name, "..".
std::optional<FileKey> KeyOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileKey{status.st_dev, status.st_ino};
}

Kind KindOf(const QString& path, QString& refusal) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // A link to nothing is nothing: the new file takes the link's place.
        if (errno == ENOENT)
            return Kind::Nothing;
        refusal = qt_error_string(errno);
        return Kind::Refused;
    }
    if (S_ISREG(status.st_mode))
        return Kind::RegularFile;
    // What a shell's redirection writes into: a terminal, the null device, a pipe.
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))
        return Kind::Stream;
    // Written into, a disk device would lose its file system.
    refusal =
        S_ISBLK(status.st_mode) ? QStringLiteral("is a disk device") : NotRegularFileReason(path);
    return Kind::Refused;
}

// Every byte into the device or pipe itself; a pipe without a reader waits for one, as a
// shell's redirection does.
QString WriteInto(const QString& path, const QByteArray& bytes) {
    const int handle = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return qt_error_string(errno);
    // Checked on the open handle: a file put there since is never written over from its start.
    struct stat status {};
    QString failure;
    if (::fstat(handle, &status) != 0)
        failure = qt_error_string(errno);
    else if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode))
        failure = QStringLiteral("changed while it was written");
    if (failure.isEmpty())
        failure = DiskWrites::WriteAll(handle, bytes);
    if (::close(handle) != 0 && failure.isEmpty())
        failure = qt_error_string(errno);
    return failure;
}
#else
using FileKey = std::pair<quint32, quint64>;

const wchar_t* Wide(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

// The file itself, whatever path reaches it: a second name, "..", another case.
std::optional<FileKey> KeyOf(const QString& path) {
    const HANDLE handle =
        ::CreateFileW(Wide(QDir::toNativeSeparators(path)), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information);
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileKey{information.dwVolumeSerialNumber,
                   quint64(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
}

Kind KindOf(const QString& path, QString& refusal) {
    // Asked by name: opening a named pipe to look at it would take the pipe's one reader.
    const QString reason = NotRegularFileReason(path);
    if (reason.isEmpty())
        return QFileInfo::exists(path) ? Kind::RegularFile : Kind::Nothing;
    if (QFileInfo(path).isDir()) {
        refusal = reason;
        return Kind::Refused;
    }
    // NUL, CON, a pipe: what a redirection writes into.
    return Kind::Stream;
}

QString WriteInto(const QString& path, const QByteArray& bytes) {
    const HANDLE handle =
        ::CreateFileW(Wide(QDir::toNativeSeparators(path)), GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return qt_error_string(int(::GetLastError()));
    QString failure;
    for (qsizetype done = 0; failure.isEmpty() && done < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.constData() + done, DWORD(bytes.size() - done), &written,
                         nullptr))
            failure = qt_error_string(int(::GetLastError()));
        else if (written == 0)
            failure = QStringLiteral("nothing more could be written");
        done += written;
    }
    ::CloseHandle(handle);
    return failure;
}
#endif

bool IsSameFile(const QString& one, const QString& other) {
    const std::optional<FileKey> oneKey = KeyOf(one), otherKey = KeyOf(other);
    return oneKey && otherKey && *oneKey == *otherKey;
}

// Why an existing regular file may not be replaced by the export; empty when it may.
QString ReplaceRefusal(const QString& path, const QString& source,
                       const SavedGameOfSize& savedGameOfSize) {
    if (!source.isEmpty() && IsSameFile(path, source))
        return QStringLiteral("is the saved game being exported");
    const QFileInfo info(path);
    if (const QString game = savedGameOfSize(info.size()); !game.isEmpty())
        return QStringLiteral("has %1 bytes, the size of a saved game of %2")
            .arg(info.size())
            .arg(game);
    // The owner's write bit is the player's "do not touch": root could replace the file anyway.
    if (!info.permissions().testFlag(QFileDevice::WriteOwner))
        return QStringLiteral("is read-only");
    // An export replaces an export, or an empty file made for it; anything else may be the
    // player's own work.
    if (info.size() == 0)
        return {};
    QByteArray bytes;
    QString reason;
    if (!ReadRegularFile(path, SavedGameJson::LargestDocument, bytes, reason))
        return info.size() > SavedGameJson::LargestDocument ? QStringLiteral("is not a JSON file")
                                                            : reason;
    QJsonParseError error{};
    QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError ? QString()
                                                   : QStringLiteral("is not a JSON file");
}

} // namespace

QString Write(const QString& path, const QByteArray& bytes, const QString& source,
              const SavedGameOfSize& savedGameOfSize) {
    QString refusal;
    switch (KindOf(path, refusal)) {
    case Kind::Refused:
        return refusal;
    case Kind::Stream:
        return WriteInto(path, bytes);
    case Kind::RegularFile:
        if (refusal = ReplaceRefusal(path, source, savedGameOfSize); !refusal.isEmpty())
            return refusal;
        break;
    case Kind::Nothing:
        break;
    }
    FileProblem problem;
    if (WriteBytes(path, bytes, problem))
        return {};
    return problem.Detail.isEmpty() ? QStringLiteral("the write failed") : problem.Detail;
}

} // namespace ExportTarget
