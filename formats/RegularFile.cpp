#include "formats/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

#ifdef Q_OS_UNIX
#include "formats/DiskWrites.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QRegularExpression>
#endif

namespace {

#ifdef Q_OS_UNIX
using DiskWrites::KindOf;
#else
// Windows takes these names for its devices in any folder and with any extension
// ("C:\Games\NUL.SAV" is NUL); the device namespace (\\.\...) holds devices and pipes.
QString DeviceNameReason(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\.\\"))) {
        const bool pipe = native.mid(4).startsWith(QLatin1String("pipe\\"), Qt::CaseInsensitive);
        return pipe ? QStringLiteral("is a named pipe") : QStringLiteral("is a device");
    }
    static const QRegularExpression deviceName(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]|CONIN\\$|CONOUT\\$) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return deviceName.match(QFileInfo(path).fileName()).hasMatch() ? QStringLiteral("is a device")
                                                                   : QString();
}

QString KindOf(const QFileInfo& info) {
    return info.isDir() ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file");
}
#endif

} // namespace

bool OpenRegularFileForReading(QFile& file, const QString& path, QString& reason) {
#ifdef Q_OS_UNIX
    // Opened without blocking and checked on the open descriptor, so nothing can swap a
    // pipe in between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all; say what it is rather than the system's riddle.
        struct stat status {};
        const bool known = ::stat(QFile::encodeName(path).constData(), &status) == 0;
        reason =
            known && !S_ISREG(status.st_mode) ? KindOf(status.st_mode) : qt_error_string(error);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reason = qt_error_string(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = KindOf(status.st_mode);
        ::close(fd);
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#else
    if (reason = NotRegularFileReason(path); !reason.isEmpty())
        return false;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    // Checked again on the open file: only a file on a disk reads as random access, so a
    // pipe or device put there since the check never reaches the read.
    if (file.isSequential()) {
        file.close();
        reason = QStringLiteral("is not a regular file");
        return false;
    }
    return true;
#endif
}

bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& reason) {
    QFile file;
    if (!OpenRegularFileForReading(file, path, reason))
        return false;
    const qint64 size = file.size();
    if (size > limit) {
        reason = QStringLiteral("has more than %1 bytes").arg(limit);
        return false;
    }
    QByteArray read = file.read(size);
    // A byte beyond the size just measured means someone is writing the file right now.
    char beyond = 0;
    if (file.error() == QFileDevice::NoError && read.size() == size && file.read(&beyond, 1) == 0) {
        bytes = std::move(read);
        return true;
    }
    reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                  : QStringLiteral("changed while it was read");
    return false;
}

QString NotRegularFileReason(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    return KindOf(status.st_mode);
#else
    if (const QString reason = DeviceNameReason(path); !reason.isEmpty())
        return reason;
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return KindOf(info);
#endif
}
