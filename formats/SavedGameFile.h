#pragma once

#include "formats/RecordField.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Why the last Read or Write of a saved game did not succeed.
struct FileProblem {
    enum class Kind { None, CannotOpen, WrongSize, CannotWrite, Refused };
    Kind What = Kind::None;
    qint64 ActualSize = 0;       // WrongSize: the size found on disk
    QList<qint64> ExpectedSizes; // WrongSize: the sizes the game writes
    QString Detail; // CannotOpen / CannotWrite: the system's reason; Refused: the record's
};

// The safe save every file of the program goes through. A new file is written beside its name
// and renamed to it once on the disk. An existing one (a link names the file it points to) is
// replaced through LockedFile: refused where its owner or the user may not write it; where a
// new file can be made the same as it (owner, group, mode, every extended attribute, one
// link; only a privileged user sees every attribute), that new file takes its place, and
// otherwise it is written in place: the caller has its backup copy on the disk by then.
// Either way the bytes are synced, and leftovers of saves killed midway are cleared first.
bool WriteBytes(const QString& path, const QByteArray& bytes, FileProblem& problem);

// Common base of the five saved-game records. A record reads its whole file into
// memory, refuses a size its game never writes, and saves through WriteBytes.
class SavedGameFile {
public:
    virtual ~SavedGameFile() = default;

    virtual void Clear() = 0;

    // On failure the record is left exactly as it was; LastProblem() says why.
    bool Read(const QString& path);
    // The same from bytes already in memory: a size the game never writes is refused.
    bool ReadBytes(const QByteArray& bytes);
    // True only when every byte reached the disk; the old file survives any failure.
    bool Write(const QString& path);

    const FileProblem& LastProblem() const { return Problem; }
    // The bytes Write would write now: what tells a changed record from its file.
    QByteArray Bytes() const { return Encode(); }
    // The sizes this record accepts, smallest first.
    virtual QList<qint64> FileSizes() const = 0;
    // Every field by name, in file order, pointing into this record.
    virtual RecordFields Fields() = 0;
    // What the player must be told of writing this record over a file that held before,
    // beyond the changes themselves (the game will write over them); empty where nothing.
    virtual QString WriteNote(const QByteArray& before) const {
        (void)before;
        return {};
    }

protected:
    // Why bytes of a size the game writes are still no file of this record (another version's
    // file of the same size), or empty. Read and ReadBytes ask it before Decode.
    virtual QString Refusal(const QByteArray&) const { return {}; }
    // Called only with a buffer whose size is one of FileSizes() and that Refusal takes.
    virtual void Decode(const QByteArray& bytes) = 0;
    virtual QByteArray Encode() const = 0;

private:
    FileProblem Problem;
};
