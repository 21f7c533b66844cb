#pragma once

#include <QString>

#include <optional>

class SavedGameFile;

// Why SaveWithBackup replaced nothing.
struct SaveFailure {
    bool NoBackup = false; // the backup could not be taken, so nothing was written
    QString Reason;        // NoBackup: "no backup of NAME: ..."; else the write's reason
};

// The one way any file of the player's is replaced: the file as it is now goes into the
// game's backups, then the record is written over it. Without the backup nothing is written.
std::optional<SaveFailure> SaveWithBackup(const QString& game, SavedGameFile& file,
                                          const QString& path);
