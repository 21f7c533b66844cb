#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One kept version of a file.
struct BackupVersion {
    QString Path;    // the copy itself
    QDateTime Taken; // local time
    qint64 Size = 0;
    QString KeptFor; // the path its history was kept for, in the system's own separators

    // The order of every list of versions.
    static bool NewerFirst(const BackupVersion& one, const BackupVersion& other) {
        return one.Taken > other.Taken;
    }
};

// Copies of files as they were before the editor replaced them, under the user's data folder:
// backups/<game>/<file name> in <its folder's name> <digest of its path>/<name> <date-time>.<ext>,
// one history per file, whatever link or other spelling of its path it was reached by. A save
// that cannot leave its copy behind must not happen, so a player's file is replaced only
// through SaveWithBackup.
class BackupStore {
public:
    static constexpr int KeptVersions = 20;
    // The largest file any of the five games saves (Ultima III's map): a copy is read to be
    // compared only up to this size, whatever size someone gave the file in its place.
    static constexpr qint64 LargestSavedGame = 4648;

    explicit BackupStore(const QString& game);

    // The folder all games' backups live in; empty where the user's data folder is not known
    // (no home folder named), and then nothing is kept: RootProblem() says why.
    static QString Root();
    static QString RootProblem();

    // Keeps a copy of the file as it is now, before the caller replaces it, named by the time
    // it is taken. True when the copy was written, when the copy taken last already holds the
    // same bytes, or when there is no file yet; false, with the reason, when the file must not
    // be replaced.
    bool BackUp(const QString& path, QString& reason) const;
    // The same for bytes the caller read from the file at path itself, through the handle it
    // is about to write: the copy is of exactly the file replaced.
    bool Keep(const QString& path, const QByteArray& bytes, QString& reason) const;

    // The copies of this file, newest first.
    QList<BackupVersion> Versions(const QString& path) const;
    // The copies of this file in histories kept for other paths to it, newest first: earlier
    // versions of the program kept one per path as spelled (through a link, or Wine's
    // dosdevices), and a file moved where a link now stands keeps its old path's history.
    // spellings are paths the player is known to have used, such as the recent saved games.
    QList<BackupVersion> VersionsUnderOtherPaths(const QString& path,
                                                 const QStringList& spellings) const;

    QString GameFolder() const;
    QString FolderFor(const QString& path) const;
    // Where earlier versions of the program kept the copies of every file of this name, when
    // that folder holds any; they are left there, as nobody can tell which file each was of.
    QString NameOnlyFolderFor(const QString& path) const;

private:
    QString HistoryFolder(const QString& keyPath) const;
    void DropOldest(const QString& folder, const QString& taken, const QDateTime& now) const;

    QString Game;
};
