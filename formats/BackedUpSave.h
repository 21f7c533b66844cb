#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class LockedFile;
class SavedGameFile;
struct FileAsRead;

// Why a save replaced nothing.
struct SaveFailure {
    enum class Kind {
        NoBackup,   // the backup could not be taken, so nothing was written
        Changed,    // the file is no longer the one read, or no longer holds what was read
        NotWritten, // the write itself failed; the old file is as it was
    };
    Kind What = Kind::NotWritten;
    QString Reason; // NoBackup: "no backup of NAME: ..."; else the system's or our reason
};

// The ways any file of the player's is replaced: the file as it is now goes into the game's
// backups, then the bytes are written over it. Without the backup nothing is written.

// Over a file held since it was read (the command line's): refused when something other
// than Tarnwick changed it since.
std::optional<SaveFailure> SaveWithBackup(const QString& game, const QByteArray& bytes,
                                          LockedFile& file);
// Over the file read earlier (the window's): refused, with nothing written, unless the path
// still leads to that very file holding the very bytes read. On success, written is the file
// as it now is.
std::optional<SaveFailure> SaveWithBackup(const QString& game, const QByteArray& bytes,
                                          const FileAsRead& read, FileAsRead& written);
// Over whatever file path names now, or as a new file: a file chosen to save as, the world map.
std::optional<SaveFailure> SaveWithBackup(const QString& game, const QByteArray& bytes,
                                          const QString& path);
std::optional<SaveFailure> SaveWithBackup(const QString& game, const SavedGameFile& file,
                                          const QString& path);
