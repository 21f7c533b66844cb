#pragma once

#include "formats/LockedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class SavedGameFile;
struct BackupVersion;
struct FileProblem;
struct GameProfile;

// The saved game a page edits, as a file on disk: which file it is, reading it into the
// record, writing the record back (through SaveWithBackup, so always with the file's backup
// taken first, and only into the very file read while it still holds what was read), and
// noticing when someone else changed it. The page chooses files through its dialogs and hands
// the chosen path in, and answers the session's questions, so the session needs no window;
// every text it returns is the status line's.
class SavedGameSession {
public:
    // What a command came to.
    struct Result {
        bool Done = false;           // the record and the file now hold the same
        QString Status;              // for the status line; empty: the line stays as it is
        bool RecordReplaced = false; // the record now holds another file's bytes: show it anew
        qint64 WrongSize = -1; // refused for a size the game does not write: that size
    };

    // What becomes of the player's changes when the file changed on disk since it was read
    // (the game saved its progress meanwhile).
    enum class OnChange {
        ApplyMine, // the new file, with each field the player changed set on top
        Reload,    // the new file as it is; the player's changes are lost
        Cancel,    // nothing: the page keeps its changes, and the file is not written
    };
    // Asked only while the record holds changes of the player's; bothChanged names, by path,
    // the fields the player and the other program both changed (the player's value wins).
    using AskOnChange = std::function<OnChange(const QStringList& bothChanged)>;
    // Runs work where the window need not wait on it (waitingText says what is waited for):
    // true when it finished, false when the player stopped waiting. Then late runs if the work
    // finishes afterwards, and what it returns is shown as any command's result.
    using DiskWait = std::function<bool(const QString& waitingText, std::function<void()> work,
                                        std::function<Result()> late)>;

    // The outside-change check's look at the disk, made on any thread; what it found is taken
    // on the window's thread by CheckExternalChange.
    struct ChangeProbe {
        FileAsRead Of;                 // the read it compares the disk with
        bool Same = false;             // the same size and time as at that read
        bool Gone = false;             // no file and no link by the name
        std::optional<FileAsRead> Now; // the file read anew where it differs
        bool HoldsRead = false;        // ... and still the file read, with the bytes read
        QString Reason;                // why it could not be read anew
        void Run();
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
    const QByteArray& FileBytes() const { return AsRead.Bytes; }
    const CopyWarning& Warning() const { return Copy; }
    // Where Open's dialog starts: the file saved last, or else the one open.
    QString StartingPath() const;

    Result Open(const QString& path);
    // Reads the open file again; nothing happens without one.
    Result Reload();
    // Back up, then write, to the open file: only while it is still the file read and holds
    // what was read; otherwise ask decides, and the new file is read first. The disk is waited
    // on through wait only.
    Result Save(const AskOnChange& ask, const DiskWait& wait);
    // Back up whatever file path names now, then write to it.
    Result SaveAs(const QString& path, const DiskWait& wait);
    // Reads a kept version into the record and makes target the open file. The caller then
    // saves it, which keeps target as it was, so a restore can be undone.
    Result ReadVersion(const QString& target, const BackupVersion& version);
    QString RestoredText(const BackupVersion& version) const;
    // A look at the open file to be made off the window's thread; none (an empty Of.Path)
    // while no file is open.
    ChangeProbe NewProbe() const { return {FilePath.isEmpty() ? FileAsRead{} : AsRead}; }
    // Reads the open file again when the probe found someone else changed it since our own last
    // read or write: at once while the record holds no changes, else as ask decides; a change it
    // cannot take, or a file gone, is reported once. Cancelled, the record stays as it is and
    // the same change is not offered again (Save still asks). A probe of an earlier read than
    // the session's last is passed over.
    Result CheckExternalChange(const ChangeProbe& probe, const AskOnChange& ask);

    // Why a file could not be read: "NAME cannot be read (...)", or for a size the game never
    // writes "NAME has N bytes, <description> has M".
    static QString ReadProblemText(const QString& path, const FileProblem& problem,
                                   const QString& description);
    // For a file in a GOG game folder whose game reads another copy (the one in cloud_saves
    // above all), which one that is; empty where the game reads this file or is not GOG's.
    static CopyWarning CopyTheGameReads(const QString& path);

private:
    // The file path leads to (links followed as asked) read into the record; false, with the
    // record as it was, when it cannot be read or is no file of the game.
    bool ReadInto(const QString& path, LockedFile::Links links, FileAsRead& read,
                  FileProblem& problem) const;
    Result CannotRead(const QString& path, const FileProblem& problem) const;
    struct SaveJob;
    // Whatever file path names now, or a new one: kept first, then written.
    Result WriteOver(const QString& path, const QString& failText, const DiskWait& wait);
    // A save's work on the disk through wait; false when the player stopped waiting.
    bool RunSave(const std::shared_ptr<SaveJob>& job, const DiskWait& wait);
    // What a save the player stopped waiting for came to, when it came.
    Result SavedLate(const SaveJob& job);
    Result NotAnswering(const QString& failText) const;
    Result Saved(const QString& path, const CopyWarning& copy);
    // The file changed on disk into now: the record takes it as ask decides (merged: the
    // player's changes set on top of it). Unreadable: problem says why; nothing changed.
    enum class Taken { Merged, Reloaded, Cancelled, Unreadable };
    Taken TakeChange(const FileAsRead& now, const AskOnChange& ask, QString& problem);
    QString ChangedOnDiskText(const FileProblem& problem) const;
    // The file and the record hold the same now.
    void RememberFile(const QString& path, const FileAsRead& read);

    const GameProfile& Profile;
    std::function<SavedGameFile&()> Record;
    QString FilePath;
    FileAsRead AsRead;
    CopyWarning Copy;
    QByteArray Declined;          // a change on disk the player chose not to take
    bool ReportedMissing = false; // the vanished or unreadable file was reported once
};
