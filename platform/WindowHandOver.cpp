#include "platform/WindowHandOver.h"

#include "formats/RegularFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char* const LockName = "window.lock";
const char* const RequestSuffix = ".request";
// A request names a few paths: anything larger is none of ours.
constexpr qint64 LargestRequest = 1024 * 1024;
// How often a later start looks whether its request was taken.
constexpr int LookMilliseconds = 25;

// Why folder cannot hold the hand-over; empty once it is there, a folder of this user's alone.
// Made where it is missing; never followed where it is a link.
QString PrivateFolderProblem(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("no folder for the user's own files is known");
#ifdef Q_OS_WIN
    // The user's temporary folder lies in their profile, which Windows keeps from other users.
    QDir().mkdir(folder);
    const DWORD attributes = GetFileAttributesW(
        reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return QStringLiteral("cannot be made");
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return QStringLiteral("is a link");
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("is not a folder");
#else
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("cannot be made (%1)").arg(qt_error_string(errno));
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return QStringLiteral("cannot be read (%1)").arg(qt_error_string(errno));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("is a link");
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("is not a folder");
    if (status.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user");
    if (status.st_mode & 077)
        return QStringLiteral("is open to other users");
#endif
    return {};
}

// Lets the window's events run for a moment while a later start waits: in a test the window
// may be this very process.
void Pause() {
    QEventLoop pause;
    QTimer::singleShot(LookMilliseconds, &pause, &QEventLoop::quit);
    pause.exec();
}

} // namespace

WindowHandOver::WindowHandOver(const QString& folder, QObject* parent)
    : QObject(parent), Folder(folder), Lock(folder + '/' + LockName) {
    // Stale only once its holder has ended, however long a window runs.
    Lock.setStaleLockTime(0);
}

QString WindowHandOver::UsersFolder() {
#ifdef Q_OS_WIN
    return QDir::tempPath() + QStringLiteral("/Tarnwick-") + qEnvironmentVariable("USERNAME");
#else
    // XDG_RUNTIME_DIR is the user's alone; the temporary folder is everyone's, where the checks
    // of the folder keep users apart.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath();
    return base + QStringLiteral("/tarnwick-") + QString::number(::geteuid());
#endif
}

WindowHandOver::Start WindowHandOver::Begin(const QStringList& files, int waitMilliseconds) {
    if (const QString problem = PrivateFolderProblem(Folder); !problem.isEmpty()) {
        Why = QDir::toNativeSeparators(Folder) + ' ' + problem;
        return Start::Alone;
    }
    if (Lock.tryLock(0)) {
        Listen();
        return Start::First;
    }
    if (Lock.error() != QLockFile::LockFailedError) {
        Why = QStringLiteral("%1 cannot be made%2")
                  .arg(QDir::toNativeSeparators(Folder + '/' + LockName),
                       Lock.error() == QLockFile::PermissionError
                           ? QStringLiteral(" (permission denied)")
                           : QString());
        return Start::Alone;
    }
    return HandOver(files, waitMilliseconds);
}

WindowHandOver::Start WindowHandOver::HandOver(const QStringList& files, int waitMilliseconds) {
    qint64 holder = 0;
    Lock.getLockInfo(&holder, nullptr, nullptr);
#ifdef Q_OS_WIN
    // Windows lets only the program the player just started take the foreground; this start
    // passes that on to the window, which would otherwise only flash in the task bar.
    AllowSetForegroundWindow(DWORD(holder));
#endif
    QStringList absolute;
    for (const QString& file : files)
        absolute << (file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
    const QString request =
        QDir(Folder).filePath(QString::number(QCoreApplication::applicationPid()) + RequestSuffix);
    QSaveFile out(request);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(
            QJsonDocument(QJsonArray::fromStringList(absolute)).toJson(QJsonDocument::Compact)) <
            0 ||
        !out.commit()) {
        Why = QStringLiteral("%1 cannot be written (%2)")
                  .arg(QDir::toNativeSeparators(request), out.errorString());
        return Start::NotTaken;
    }
    const QDeadlineTimer deadline(waitMilliseconds);
    while (QFileInfo::exists(request)) {
        // The window ended meanwhile without taking it: this start is the window now.
        if (Lock.tryLock(0)) {
            if (QFile::remove(request)) {
                Listen();
                return Start::First;
            }
            Lock.unlock();
            break;
        }
        if (deadline.hasExpired()) {
            // Withdrawn, unless the window took it at this very moment.
            if (!QFile::remove(request))
                break;
            Why = QStringLiteral("Tarnwick is running already (process %1) but did not answer "
                                 "within %2 seconds; no second window is opened")
                      .arg(holder)
                      .arg(waitMilliseconds / 1000.0);
            return Start::NotTaken;
        }
        Pause();
    }
    return Start::HandedOver;
}

void WindowHandOver::Listen() {
    Watcher = new QFileSystemWatcher({Folder}, this);
    connect(Watcher, &QFileSystemWatcher::directoryChanged, this, &WindowHandOver::TakeRequests);
    // Requests left before the watch began, by starts that found the lock held already.
    QMetaObject::invokeMethod(this, &WindowHandOver::TakeRequests, Qt::QueuedConnection);
}

void WindowHandOver::TakeRequests() {
    const QFileInfoList requests =
        QDir(Folder).entryInfoList({QStringLiteral("*") + RequestSuffix},
                                   QDir::Files | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
    for (const QFileInfo& request : requests) {
        QByteArray bytes;
        QString reason;
        const bool read = ReadRegularFile(request.filePath(), LargestRequest, bytes, reason);
        // A start that stopped waiting withdrew its request by removing it: taken only when
        // this removal is the one that succeeds.
        if (!QFile::remove(request.filePath()) || !read)
            continue;
        QStringList files;
        for (const QJsonValue& file : QJsonDocument::fromJson(bytes).array())
            files << file.toString();
        emit Requested(files);
    }
}
