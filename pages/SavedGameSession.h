#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class SavedGameFile;
struct BackupVersion;
struct FileProblem;
struct GameProfile;

// The saved game a page edits, as a file on disk: which file it is, reading it into the
// record, writing the record back (through SaveWithBackup, so always with the file's backup
// taken first), and noticing when someone else changed it. The page chooses files through its
// dialogs and hands the chosen path in, so the session needs no window; every text it returns is
// the status line's.
class SavedGameSession {
public:
    // What a command came to.
    struct Result {
        bool Done = false; // the record and the file now hold the same
        QString Status;    // for the status line; empty: the line stays as it is
    };

    // The record is a member of the game page, which does not exist yet when the common
    // part of the page makes its session; it is reached through record on each use.
    SavedGameSession(const GameProfile& profile, std::function<SavedGameFile&()> record);

    // For an open file that is not the copy its game reads: why, and which copy it reads.
    struct CopyWarning {
        QString Text;             // empty: the game reads this file, or no file is open
        QString PathTheGameReads; // empty where that is unknown
        QString Action;           // the offer to open it; empty: the usual words
    };

    // The open file, in the system's own separators as the player reads and pastes it; empty
    // until a file is opened or saved.
    const QString& Path() const { return FilePath; }
    // The open file's bytes as last read or written; empty until a file is opened or saved.
    const QByteArray& FileBytes() const { return ReadOrWritten; }
    const CopyWarning& Warning() const { return Copy; }
    // Where Open's dialog starts: the file saved last, or else the one open.
    QString StartingPath() const;

    Result Open(const QString& path);
    // Reads the open file again; nothing happens without one.
    Result Reload();
    // Back up, then write, to the open file, or to a newly chosen one.
    Result Save();
    Result SaveAs(const QString& path);
    // Reads a kept version into the record and makes target the open file. The caller then
    // saves it, which keeps target as it was, so a restore can be undone.
    Result ReadVersion(const QString& target, const BackupVersion& version);
    QString RestoredText(const BackupVersion& version) const;
    // Reads the open file again when someone else changed it since our own last read or
    // write, if mayReplace() agrees; a change it cannot take, or a file gone, is reported once.
    // Refused, the record stays as it is and the same change is not offered again.
    Result CheckExternalChange(const std::function<bool()>& mayReplace = [] { return true; });

    // Why a file could not be read: "NAME cannot be read (...)", or for a size the game never
    // writes "NAME has N bytes, <description> has M".
    static QString ReadProblemText(const QString& path, const FileProblem& problem,
                                   const QString& description);
    // For a file in a GOG game folder whose game reads another copy (the one in cloud_saves
    // above all), which one that is; empty where the game reads this file or is not GOG's.
    static CopyWarning CopyTheGameReads(const QString& path);

private:
    Result CannotRead(const QString& path) const;
    Result SaveTo(const QString& path, const QString& failText);
    QString ChangedOnDiskText() const;
    // The file and the record hold the same now.
    void RememberFile(const QString& path);

    const GameProfile& Profile;
    std::function<SavedGameFile&()> Record;
    QString FilePath;
    QByteArray ReadOrWritten;
    CopyWarning Copy;
    qint64 RecordedWriteTime = 0;
    bool ReportedMissing = false; // the vanished file was reported once
};
