/*
 * Reads a whole file under a per-file mutex and later saves new bytes to the same path. Open takes
 * the mutex, reads through a handle it keeps, and records path, file key, write time and bytes in
 * AsRead. ChangedSinceRead compares both key and bytes with that record, Write the key alone.
 * Write renames a finished temporary over the original where it can, and otherwise overwrites the
 * file in place. The mutex stays held until the LockedFile is destroyed.
 */
#include "formats/LockedFile.h"

#ifdef Q_OS_WIN
#include "formats/FileIdentity.h"
#include "formats/RegularFile.h"
#include "formats/StaleTemporaries.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <io.h>
#include <windows.h>

namespace {

// Borrows path's own buffer, so the pointer lasts only as long as that string; a temporary passed
// here lives until the end of the full call expression.
const wchar_t* Wide(const QString& path) {
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

QString SystemReason(DWORD error) {
    return qt_error_string(int(error));
}

QString LastError() {
    return SystemReason(::GetLastError());
}

// A link or junction at the name itself is opened as what it is, never followed.
HANDLE OpenWithoutFollowing(const QString& path, DWORD access, DWORD sharing) {
    return ::CreateFileW(Wide(QDir::toNativeSeparators(path)), access, sharing, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                         nullptr);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    return information;
}

FileKey KeyOf(const BY_HANDLE_FILE_INFORMATION& information) {
    // The two 32-bit halves form one 64-bit index: high 1 and low 2 give 4294967298. The volume
    // serial goes with it because an index is unique only within its volume.
    return {information.dwVolumeSerialNumber,
            quint64(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
}

qint64 WriteTimeOf(const BY_HANDLE_FILE_INFORMATION& information) {
    const quint64 ticks = quint64(information.ftLastWriteTime.dwHighDateTime) << 32 |
                          information.ftLastWriteTime.dwLowDateTime;
    // File times count 100-nanosecond ticks from 1601; this is their count at the start of 1970.
    // Dividing the rest by 10000 leaves milliseconds: 116444736010000000 becomes 1000.
    constexpr quint64 FromFileTimeToUnix = 116444736000000000ULL;
    return qint64((ticks - FromFileTimeToUnix) / 10000);
}

// The key at path now, not following a link there; nothing when it leads nowhere or to one.
std::optional<FileKey> KeyAt(const QString& path) {
    const HANDLE handle = OpenWithoutFollowing(path, FILE_READ_ATTRIBUTES, ShareAll);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const auto information = InformationOf(handle);
    ::CloseHandle(handle);
    if (!information || information->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return std::nullopt;
    return KeyOf(*information);
}

// Every Tarnwick process of this session takes the one mutex named after the file; the system
// hands it on when a holder dies.
HANDLE TakeLock(const QString& path, QString& reason) {
    // Lower case gives two spellings of one path the same mutex. The digest also keeps backslashes
    // and long paths out of the name, where a backslash may only end the Local prefix.
    const QByteArray digest = QCryptographicHash::hash(
        QDir::toNativeSeparators(path).toLower().toUtf8(), QCryptographicHash::Sha256);
    const QString name = QStringLiteral("Local\\Tarnwick-") + QString::fromLatin1(digest.toHex());
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, Wide(name));
    if (!mutex) {
        reason = LastError();
        return nullptr;
    }
    const DWORD waited = ::WaitForSingleObject(mutex, LockWaitMilliseconds);
    // An abandoned wait also grants ownership. The owner is the waiting thread, so that same
    // thread has to destroy the LockedFile for the release to work.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return mutex;
    ::CloseHandle(mutex);
    reason = QStringLiteral("is being saved by another Tarnwick; try again");
    return nullptr;
}

QString ReadAll(HANDLE handle, qint64 size, QByteArray& bytes) {
    // Asks for one byte more than size, so growth shows: with size 10, an unchanged file yields 10
    // bytes and a longer one 11. Callers compare the result's length or content.
    bytes = QByteArray(qsizetype(size) + 1, Qt::Uninitialized);
    LARGE_INTEGER start{};
    // The kept handle is read more than once, and each read leaves its position at the end.
    if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN))
        return LastError();
    qsizetype done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(handle, bytes.data() + done, DWORD(bytes.size() - done), &got, nullptr))
            return LastError();
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return {};
}

} // namespace

// Owns both handles. The file is closed before the mutex is released, so the next holder does not
// meet this object's open handle.
struct LockedFile::Handles {
    HANDLE Lock = nullptr;
    HANDLE File = INVALID_HANDLE_VALUE;

    ~Handles() {
        CloseFile();
        if (Lock) {
            ::ReleaseMutex(Lock);
            ::CloseHandle(Lock);
        }
    }
    void CloseFile() {
        if (File != INVALID_HANDLE_VALUE)
            ::CloseHandle(File);
        // Resetting the handle makes a second call harmless: Write may close the file early, and
        // the destructor calls this again.
        File = INVALID_HANDLE_VALUE;
    }
};

std::unique_ptr<LockedFile> LockedFile::Open(const QString& path, Links links, qint64 limit,
                                             QString& reason) {
    if (reason = NotRegularFileReason(path); !reason.isEmpty())
        return nullptr;
    // Makes the path absolute without resolving a link at the name itself; such a link is then
    // refused by the reparse point check below.
    QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (links == Links::Follow) {
        target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty()) {
            reason = QFileInfo::exists(path) ? QStringLiteral("cannot be resolved")
                                             : SystemReason(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
    }
    std::unique_ptr<LockedFile> file(new LockedFile);
    // Set before anything is acquired, so each early return below releases whatever is held by
    // then.
    file->Native = std::make_unique<Handles>();
    Handles& native = *file->Native;

    const HANDLE folder = ::CreateFileW(
        Wide(QDir::toNativeSeparators(QFileInfo(target).absolutePath())), FILE_READ_ATTRIBUTES,
        ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        reason = LastError();
        return nullptr;
    }
    const auto folderInformation = InformationOf(folder);
    ::CloseHandle(folder);

    // Taken before the file is opened, so the bytes read cannot be from the middle of another
    // holder's save.
    native.Lock = TakeLock(target, reason);
    if (!native.Lock)
        return nullptr;
    native.File = OpenWithoutFollowing(target, GENERIC_READ, ShareAll);
    if (native.File == INVALID_HANDLE_VALUE) {
        reason = LastError();
        return nullptr;
    }
    const auto information = InformationOf(native.File);
    if (!information) {
        reason = LastError();
        return nullptr;
    }
    if (information->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        reason = QStringLiteral("is a link, not the file that was read");
        return nullptr;
    }
    if (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        reason = QStringLiteral("is a folder");
        return nullptr;
    }
    if (::GetFileType(native.File) != FILE_TYPE_DISK) {
        reason = QStringLiteral("is not a regular file");
        return nullptr;
    }
    const qint64 size = qint64(information->nFileSizeHigh) << 32 | information->nFileSizeLow;
    // Checked before ReadAll allocates a buffer of that size.
    if (size > limit) {
        reason = QStringLiteral("has more than %1 bytes").arg(limit);
        return nullptr;
    }
    QByteArray bytes;
    if (reason = ReadAll(native.File, size, bytes); !reason.isEmpty())
        return nullptr;
    // A byte beyond the size just measured means someone is writing the file right now.
    if (bytes.size() != size) {
        reason = QStringLiteral("changed while it was read");
        return nullptr;
    }
    // A folder whose information could not be read gets an empty key and does not fail the open.
    file->AsRead = {target, folderInformation ? KeyOf(*folderInformation) : FileKey{},
                    KeyOf(*information), WriteTimeOf(*information), bytes};
    return file;
}

LockedFile::~LockedFile() = default;

QString LockedFile::ChangedSinceRead() const {
    const QString changed = QStringLiteral("changed since it was read");
    // The key comes first: after a replacement by rename, the held handle still reads the old
    // file, and its bytes would match. The byte comparison then catches edits made in place.
    if (KeyAt(AsRead.Path) != AsRead.File)
        return changed;
    QByteArray now;
    if (const QString failure = ReadAll(Native->File, AsRead.Bytes.size(), now); !failure.isEmpty())
        return failure;
    return now == AsRead.Bytes ? QString() : changed;
}

// Does not compare the file's bytes with AsRead, only its key; edits in place are for
// ChangedSinceRead to find beforehand. AsRead changes only once the save has succeeded.
bool LockedFile::Write(const QByteArray& bytes, FileProblem& problem) {
    const auto fail = [&problem](const QString& reason) {
        problem = {FileProblem::Kind::CannotWrite, 0, {}, reason};
        return false;
    };
    const auto information = InformationOf(Native->File);
    if (!information)
        return fail(LastError());
    if (information->dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return fail(QStringLiteral("is read-only"));
    // Beyond the read-only mark, the system decides: the file's access list, a game holding it.
    const HANDLE writable = OpenWithoutFollowing(AsRead.Path, GENERIC_WRITE, ShareAll);
    // This handle is only a probe, closed at once: a rename might otherwise replace a file whose
    // own access list denies writing.
    if (writable == INVALID_HANDLE_VALUE)
        return fail(LastError());
    ::CloseHandle(writable);
    QString reason;
    const std::optional<FileIdentity> identity = FileIdentity::Of(Native->File, reason);
    if (!identity)
        return fail(reason);

    const QString folder = QFileInfo(AsRead.Path).absolutePath();
    RemoveStaleTemporaries(folder);
    // In place is the fallback, chosen when the identity cannot be recreated, no temporary can be
    // opened, or GiveTo fails.
    bool inPlace = !identity->CanBeRecreated();
    if (!inPlace) {
        QString written;
        {
            // Created beside the original, since a rename cannot cross volumes. The inner scope
            // closes it before the move.
            QTemporaryFile temporary(folder + '/' + TemporaryNameTemplate);
            if (!temporary.open()) {
                inPlace = true;
            } else {
                const HANDLE handle = HANDLE(::_get_osfhandle(temporary.handle()));
                if (!identity->GiveTo(handle)) {
                    inPlace = true;
                } else if (temporary.write(bytes) != bytes.size() || !temporary.flush() ||
                           !::FlushFileBuffers(handle)) {
                    // No fallback here: the original is still untouched, and the temporary removes
                    // itself.
                    return fail(temporary.errorString());
                } else {
                    // Only a complete, flushed temporary outlives the scope; from here on, each
                    // failure path must remove it by name.
                    temporary.setAutoRemove(false);
                    written = temporary.fileName();
                }
            }
        }
        if (!written.isEmpty()) {
            // Checked once more, then let go: Windows replaces no file still open here.
            if (KeyAt(AsRead.Path) != AsRead.File) {
                QFile::remove(written);
                return fail(QStringLiteral("changed since it was read"));
            }
            Native->CloseFile();
            if (!::MoveFileExW(Wide(QDir::toNativeSeparators(written)),
                               Wide(QDir::toNativeSeparators(AsRead.Path)),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                // Saved first, because removing the temporary can overwrite the thread's last
                // error.
                const DWORD error = ::GetLastError();
                QFile::remove(written);
                if (error != ERROR_NOT_SAME_DEVICE)
                    return fail(SystemReason(error));
                inPlace = true;
            }
        }
    }
    if (inPlace) {
        // Only what the caller's backup copy already holds is at stake here.
        const HANDLE handle = OpenWithoutFollowing(AsRead.Path, GENERIC_WRITE, FILE_SHARE_READ);
        // Sharing reading alone makes the open fail while another handle has write access, and
        // keeps new writers out meanwhile. The handle kept in Native only reads, so it does not
        // conflict.
        if (handle == INVALID_HANDLE_VALUE)
            return fail(LastError());
        const auto target = InformationOf(handle);
        DWORD done = 0;
        // Compared on the very handle that is written, so no other file can slip in between check
        // and write.
        const bool same = target && KeyOf(*target) == AsRead.File;
        // Writing starts at offset 0, and the end is set where it stopped: 80 bytes over an old
        // 100 would otherwise leave 20 stale ones behind.
        const bool written =
            same && ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &done, nullptr) &&
            done == DWORD(bytes.size()) && ::SetEndOfFile(handle) && ::FlushFileBuffers(handle);
        // Read before CloseHandle, which may change the last error.
        const QString failure = same ? LastError() : QStringLiteral("changed since it was read");
        ::CloseHandle(handle);
        if (!written)
            return fail(failure);
    }
    // A rename puts a different file at the path, so the old key would report a change.
    if (const std::optional<FileKey> key = KeyAt(AsRead.Path))
        AsRead.File = *key;
    AsRead.WriteTime = QFileInfo(AsRead.Path).lastModified().toMSecsSinceEpoch();
    AsRead.Bytes = bytes;
    problem = {};
    return true;
}
#endif
