#include "formats/LockedFile.h"

#ifdef Q_OS_UNIX
#include "formats/DiskWrites.h"
#include "formats/FileIdentity.h"
#include "formats/StaleTemporaries.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileKey KeyOf(const struct stat& status) {
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

qint64 WriteTimeOf(const struct stat& status) {
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}

// The name of the new file a save writes before it takes the saved game's place.
QByteArray TemporaryName() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = QByteArray(TemporaryNameTemplate).chopped(6);
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// Where a path leads: the folder of its last part, opened, and that part's name in it.
struct Walked {
    int Folder = -1; // opened for reaching files in it only
    QByteArray Name;
    QString Path; // the same, spelled without links
};

// Walks path part by part from the root, as the system would, each part opened without
// following it. A link is followed only when followLinks is set and the user or the system made
// it: root saving in a player's folder must not be led by the player's link to a file of the
// system's. Each link is checked and read through one handle, so none can be swapped in between.
std::optional<Walked> WalkTo(const QString& path, bool followLinks, QString& reason) {
    const auto fail = [&reason](int& folder, const QString& why) {
        reason = why;
        ::close(folder);
        folder = -1;
        return std::nullopt;
    };
    const auto partsOf = [](const QByteArray& text) {
        QList<QByteArray> parts = text.split('/');
        parts.removeAll(QByteArray());
        parts.removeAll(QByteArrayLiteral("."));
        return parts;
    };
    int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    QList<QByteArray> reached;
    QList<QByteArray> ahead = partsOf(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
    int linksFollowed = 0;
    while (folder >= 0 && !ahead.isEmpty()) {
        const QByteArray part = ahead.takeFirst();
        if (part == "..") {
            const int up = ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = up;
            if (!reached.isEmpty())
                reached.removeLast();
            continue;
        }
        const QString spelled =
            QFile::decodeName("/" + (reached + QList<QByteArray>{part}).join('/'));
        const int next = ::openat(folder, part.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (next < 0 && errno == ENOENT && ahead.isEmpty())
            return Walked{folder, part, spelled}; // no file yet: the caller says so
        if (next < 0 || ::fstat(next, &status) != 0) {
            const int error = errno;
            if (next >= 0)
                ::close(next);
            return fail(folder, qt_error_string(error));
        }
        if (S_ISLNK(status.st_mode)) {
            char target[PATH_MAX];
            const ssize_t size = ::readlinkat(next, "", target, sizeof target);
            ::close(next);
            if (!followLinks)
                return fail(folder, ahead.isEmpty()
                                        ? QStringLiteral("is a link, not the file that was read")
                                        : QStringLiteral("leads through a link (%1) that was "
                                                         "not there when it was read")
                                              .arg(spelled));
            if (status.st_uid != ::geteuid() && status.st_uid != 0)
                return fail(folder, QStringLiteral("leads through a link of another user's "
                                                   "(%1), which is not followed")
                                        .arg(spelled));
            if (size < 0 || ++linksFollowed > 40)
                return fail(folder, qt_error_string(size < 0 ? errno : ELOOP));
            const QByteArray pointed(target, size);
            if (pointed.startsWith('/')) {
                ::close(folder);
                folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                reached.clear();
            }
            ahead = partsOf(pointed) + ahead;
            continue;
        }
        if (ahead.isEmpty()) {
            ::close(next);
            return Walked{folder, part, spelled};
        }
        if (!S_ISDIR(status.st_mode)) {
            ::close(next);
            return fail(folder, qt_error_string(ENOTDIR));
        }
        ::close(folder);
        folder = next;
        reached << part;
    }
    if (folder < 0) {
        reason = qt_error_string(errno);
        return std::nullopt;
    }
    return fail(folder, QStringLiteral("is a folder"));
}

// A rename the file system cannot make, though the file itself may be written: a file bind-
// mounted over another, a document portal, another file system under the same name.
bool RenameImpossibleHere(int error) {
    return error == EBUSY || error == EXDEV;
}

} // namespace

struct LockedFile::Handles {
    int Folder = -1;
    bool FolderSyncable = false;
    int File = -1;
    QByteArray Name; // in the folder, as the system spells it

    ~Handles() {
        if (File >= 0)
            ::close(File); // the lock goes with it
        if (Folder >= 0)
            ::close(Folder);
    }

    // The key the name leads to now, without following a link; nothing when it leads nowhere
    // or to a link.
    std::optional<FileKey> KeyAtName() const {
        struct stat status {};
        if (::fstatat(Folder, Name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISLNK(status.st_mode))
            return std::nullopt;
        return KeyOf(status);
    }

    // Writes bytes over the held file through a descriptor of its own, only then cut to size,
    // so that a write failing midway never shortens it.
    QString WriteInPlace(const QByteArray& bytes, const FileKey& held) const {
        const int handle = ::openat(Folder, Name.constData(),
                                    O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (handle < 0)
            return qt_error_string(errno);
        struct stat status {};
        QString failure;
        if (::fstat(handle, &status) != 0)
            failure = qt_error_string(errno);
        else if (KeyOf(status) != held)
            failure = QStringLiteral("changed since it was read");
        if (failure.isEmpty())
            failure = DiskWrites::WriteAll(handle, bytes);
        if (failure.isEmpty() && ::ftruncate(handle, off_t(bytes.size())) != 0)
            failure = qt_error_string(errno);
        if (failure.isEmpty())
            failure = DiskWrites::SyncToDisk(handle);
        if (::close(handle) != 0 && failure.isEmpty())
            failure = qt_error_string(errno);
        return failure;
    }

    // Writes bytes into a new file in the folder, made the same as the held one, and puts it
    // in its place. Empty when done or, with inPlace set, when the file must be written in
    // place instead; otherwise why it failed, the old file untouched.
    QString ReplaceWithNewFile(const QByteArray& bytes, const FileIdentity& identity,
                               bool& inPlace) const {
        inPlace = false;
        QByteArray temporary;
        int handle = -1;
        for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
            temporary = TemporaryName();
            handle = ::openat(Folder, temporary.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (handle < 0 && errno != EEXIST)
                break;
        }
        if (handle < 0) {
            // A folder that takes no new file may still hold a file the user can write.
            inPlace = true;
            return {};
        }
        const auto discard = [&] {
            ::close(handle);
            ::unlinkat(Folder, temporary.constData(), 0);
        };
        if (!identity.GiveTo(handle)) {
            discard();
            inPlace = true;
            return {};
        }
        QString failure = DiskWrites::WriteAll(handle, bytes);
        if (failure.isEmpty())
            failure = DiskWrites::SyncToDisk(handle);
        if (!failure.isEmpty()) {
            discard();
            return failure;
        }
        ::close(handle);
        if (::renameat(Folder, temporary.constData(), Folder, Name.constData()) != 0) {
            const int error = errno;
            ::unlinkat(Folder, temporary.constData(), 0);
            if (RenameImpossibleHere(error)) {
                inPlace = true;
                return {};
            }
            return qt_error_string(error);
        }
        // The folder's entry reaches the disk too, or a crash could bring back the old file.
        return FolderSyncable ? DiskWrites::SyncToDisk(Folder) : QString();
    }
};

std::unique_ptr<LockedFile> LockedFile::Open(const QString& path, Links links, qint64 limit,
                                             QString& reason) {
    std::optional<Walked> walked = WalkTo(path, links == Links::Follow, reason);
    if (!walked)
        return nullptr;
    std::unique_ptr<LockedFile> file(new LockedFile);
    file->Native = std::make_unique<Handles>();
    Handles& native = *file->Native;
    native.Name = walked->Name;
    // The folder reached, opened anew to be synced; one the user may pass through but not
    // list is kept as reached.
    native.Folder = ::openat(walked->Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    native.FolderSyncable = native.Folder >= 0;
    if (native.FolderSyncable)
        ::close(walked->Folder);
    else
        native.Folder = walked->Folder;
    struct stat folder {};
    ::fstat(native.Folder, &folder);

    struct stat status {};
    const QDeadlineTimer deadline(LockWaitMilliseconds);
    for (;;) {
        native.File = ::openat(native.Folder, native.Name.constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (native.File < 0) {
            reason = errno == ELOOP ? QStringLiteral("is a link, not the file that was read")
                                    : qt_error_string(errno);
            if (errno == ENXIO || errno == EOPNOTSUPP || errno == ENODEV) {
                struct stat kind {};
                if (::fstatat(native.Folder, native.Name.constData(), &kind, AT_SYMLINK_NOFOLLOW) ==
                    0)
                    reason = DiskWrites::KindOf(kind.st_mode);
            }
            return nullptr;
        }
        if (::fstat(native.File, &status) != 0) {
            reason = qt_error_string(errno);
            return nullptr;
        }
        if (!S_ISREG(status.st_mode)) {
            reason = DiskWrites::KindOf(status.st_mode);
            return nullptr;
        }
        // Every Tarnwick process locks the file it reads to write; a file system without
        // locks is saved all the same, the check of its bytes before the write still guarding.
        const bool locked = ::flock(native.File, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno == EWOULDBLOCK) {
            ::close(native.File);
            native.File = -1;
            if (deadline.hasExpired()) {
                reason = QStringLiteral("is being saved by another Tarnwick; try again");
                return nullptr;
            }
            QThread::msleep(5);
            continue;
        }
        // The lock is on the file held: a writer that finished while we waited left another
        // file under the name, which is the one to read.
        if (native.KeyAtName() == KeyOf(status))
            break;
        ::close(native.File);
        native.File = -1;
        if (deadline.hasExpired()) {
            reason = QStringLiteral("keeps changing while it is read");
            return nullptr;
        }
    }

    if (status.st_size > limit) {
        reason = QStringLiteral("has more than %1 bytes").arg(limit);
        return nullptr;
    }
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(native.File, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = qt_error_string(errno);
            return nullptr;
        }
        if (got == 0)
            break;
        done += got;
    }
    // A byte beyond the size just measured means someone is writing the file right now.
    if (done != status.st_size) {
        reason = QStringLiteral("changed while it was read");
        return nullptr;
    }
    bytes.truncate(done);
    file->AsRead = {walked->Path, KeyOf(folder), KeyOf(status), WriteTimeOf(status), bytes};
    return file;
}

LockedFile::~LockedFile() = default;

QString LockedFile::ChangedSinceRead() const {
    const QString changed = QStringLiteral("changed since it was read");
    if (Native->KeyAtName() != AsRead.File)
        return changed;
    QByteArray now(AsRead.Bytes.size() + 1, Qt::Uninitialized);
    const ssize_t got = ::pread(Native->File, now.data(), size_t(now.size()), 0);
    if (got < 0)
        return qt_error_string(errno);
    now.truncate(got);
    return now == AsRead.Bytes ? QString() : changed;
}

bool LockedFile::Write(const QByteArray& bytes, FileProblem& problem) {
    const auto fail = [&problem](const QString& reason) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, reason};
        return false;
    };
    Handles& native = *Native;
    struct stat status {};
    if (::fstat(native.File, &status) != 0)
        return fail(qt_error_string(errno));
    // The owner's write bit is the player's "do not touch": root could replace the file
    // anyway, so it is checked here rather than left to the system.
    if (!(status.st_mode & S_IWUSR))
        return fail(QStringLiteral("is read-only"));
    // Being allowed to replace the file in its folder is no leave to write it.
    if (::faccessat(native.Folder, native.Name.constData(), W_OK, AT_EACCESS) != 0)
        return fail(qt_error_string(errno));
    if (native.KeyAtName() != AsRead.File)
        return fail(QStringLiteral("changed since it was read"));
    QString reason;
    const std::optional<FileIdentity> identity = FileIdentity::Of(native.File, reason);
    if (!identity)
        return fail(reason);

    RemoveStaleTemporaries(QFileInfo(AsRead.Path).absolutePath());
    bool inPlace = !identity->CanBeRecreated();
    if (!inPlace) {
        if (const QString failure = native.ReplaceWithNewFile(bytes, *identity, inPlace);
            !failure.isEmpty())
            return fail(failure);
    }
    // Only what the caller's backup copy already holds is at stake here.
    if (inPlace) {
        if (const QString failure = native.WriteInPlace(bytes, AsRead.File); !failure.isEmpty())
            return fail(failure);
    }
    struct stat written {};
    if (::fstatat(native.Folder, native.Name.constData(), &written, AT_SYMLINK_NOFOLLOW) == 0) {
        AsRead.File = KeyOf(written);
        AsRead.WriteTime = WriteTimeOf(written);
    }
    AsRead.Bytes = bytes;
    problem = {};
    return true;
}
#endif
