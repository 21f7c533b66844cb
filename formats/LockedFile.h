#pragma once

#include "formats/SavedGameFile.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Which file and folder a read found: the system's own key for each (device and inode; on
// Windows volume and file index), so that a save can tell the file read from any other that
// took its name since.
struct FileKey {
    quint64 Device = 0;
    quint64 Node = 0;
    bool operator==(const FileKey&) const = default;
};

// A saved game as it was read: what a save must find again before it writes anything.
struct FileAsRead {
    QString Path; // the file itself, every link resolved at the read
    FileKey Folder;
    FileKey File;
    qint64 WriteTime = 0; // milliseconds since the epoch
    QByteArray Bytes;
};

// A saved game held open between its read and its write: its folder opened once, the file
// opened in it without following a last link, and the lock every Tarnwick process takes on
// that file held for as long as the object lives. Whatever a path leads to later, a write
// through it reaches only this file, and only while its name still leads to it.
class LockedFile {
public:
    // How the path given to Open is taken.
    enum class Links {
        Follow, // a link names the file it points to, as a player's own link does
        Refuse, // the path was resolved at an earlier read: a link there now is someone else's
    };

    // The file path leads to, opened, locked and read whole (at most limit bytes). Nothing, with
    // reason, when it is gone, is no regular file, is too large or stays locked too long.
    static std::unique_ptr<LockedFile> Open(const QString& path, Links links, qint64 limit,
                                            QString& reason);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // The file as Open read it.
    const FileAsRead& Read() const { return AsRead; }
    // Whether this is still the file read earlier (the same folder, the same file, the same
    // bytes): the window compares its own read with the file it is about to save.
    bool Holds(const FileAsRead& earlier) const {
        return earlier.Folder == AsRead.Folder && earlier.File == AsRead.File &&
               earlier.Bytes == AsRead.Bytes;
    }
    // Empty when the name still leads to the file held and it still holds the bytes read;
    // otherwise why not ("changed since it was read").
    QString ChangedSinceRead() const;

    // Replaces the file's bytes: a new file put in its place where one can be made the same as
    // it, otherwise written in place; synced either way. The caller keeps its backup first.
    // Once: the object then holds the file as written, no longer the file on disk.
    bool Write(const QByteArray& bytes, FileProblem& problem);

private:
    LockedFile() = default;
    struct Handles;
    std::unique_ptr<Handles> Native;
    FileAsRead AsRead;
};

// The most Open reads of a file it replaces: a saved game that has grown since it was read is
// still read whole, to be found changed, and a file chosen to save over is kept whole.
inline constexpr qint64 LargestFileReplaced = 64 * 1024 * 1024;

// How long Open waits for another Tarnwick process to finish writing the same file.
inline constexpr int LockWaitMilliseconds = 10000;
