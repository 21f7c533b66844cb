#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One kept version of a file.
struct BackupVersion {
    QString Path;    // the copy itself
    QDateTime Taken; // local time
    qint64 Size = 0;
};

// Copies of files as they were before the editor replaced them, under the user's data folder:
// backups/<game>/<file name> in <its folder's name> <digest of its path>/<date-time>. A save
// that cannot leave its copy behind must not happen, so a player's file is replaced only
// through SavedGameSession::WriteWithBackup.
class BackupStore {
public:
    static constexpr int KeptVersions = 20;

    explicit BackupStore(const QString& game);

    // The folder all games' backups live in.
    static QString Root();

    // Keeps a copy of the file as it is now, before the caller replaces it. True when the
    // copy was written, when the newest copy already holds the same bytes, or when there is
    // no file yet; false, with the reason, when the file must not be replaced.
    bool BackUp(const QString& path, QString& reason) const;

    // The copies of this file, newest first.
    QList<BackupVersion> Versions(const QString& path) const;

    QString GameFolder() const;
    QString FolderFor(const QString& path) const;
    // Where earlier versions of the program kept the copies of every file of this name, when
    // that folder holds any; they are left there, as nobody can tell which file each was of.
    QString NameOnlyFolderFor(const QString& path) const;

private:
    void DropOldest(const QString& folder) const;

    QString Game;
};
