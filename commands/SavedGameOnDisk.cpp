/*
 * Opens a saved game under a lock, tells its game by its size, and writes changes back after a
 * backup. Callers change values through the leaves of View, which touches only the record in
 * memory. Commit then finds the changes by comparing that record with the bytes as read, so nobody
 * has to keep a list of them.
 */
#include "commands/SavedGameOnDisk.h"

#include "commands/Console.h"
#include "formats/BackedUpSave.h"
#include "formats/FieldDiff.h"
#include "formats/LockedFile.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

qint64 LargestSavedGame() {
    qint64 largest = 0;
    // Takes the last size of each game for its largest, so FileSizes must not be empty and must be
    // in rising order.
    for (const GameRecords::Game& game : GameRecords::Games())
        largest = std::max(largest, game.FileSizes.last());
    return largest;
}

QString SizesText() {
    QStringList sizes;
    for (const GameRecords::Game& game : GameRecords::Games()) {
        QStringList own;
        for (const qint64 size : game.FileSizes)
            own << QString::number(size);
        sizes << QStringLiteral("%1 %2").arg(game.Title, own.join(" or "));
    }
    return sizes.join(", ");
}

} // namespace

std::unique_ptr<SavedGameOnDisk> SavedGameOnDisk::Open(const QString& path) {
    auto file = std::make_unique<SavedGameOnDisk>();
    file->FilePath = path;
    QString reason;
    // The limit is the largest size a game writes, because a longer file cannot be a saved game.
    file->Held = LockedFile::Open(path, LockedFile::Links::Follow, LargestSavedGame(), reason);
    if (!file->Held) {
        Console::ErrAbout(path, QStringLiteral("%1 cannot be read (%2)").arg(path, reason));
        return nullptr;
    }
    const QByteArray& bytes = file->Held->Read().Bytes;
    const GameRecords::Game* game = GameRecords::OfSize(bytes.size());
    if (!game) {
        Console::Err(QStringLiteral("%1 has %2 bytes, which is no saved game's size (%3)")
                         .arg(path)
                         .arg(bytes.size())
                         .arg(SizesText()));
        return nullptr;
    }
    file->Current = RecordView::Of(*game, bytes, &reason);
    if (!file->Current) {
        Console::Err(QStringLiteral("%1 cannot be read (%2)").arg(path, reason));
        return nullptr;
    }
    return file;
}

// Defined here, where LockedFile is a complete type: the header only declares it, and deleting it
// through the unique_ptr needs the whole type.
SavedGameOnDisk::~SavedGameOnDisk() = default;

void SavedGameOnDisk::WarnOfNewLimits(const RecordView& before) const {
    if (!Current->Game->Limits)
        return;
    // Warnings are matched by their text, so a value that was past its limit before the change is
    // not warned of again while its warning reads the same.
    QStringList known;
    for (const LimitWarning& warning : CheckLimits(*Current->Game->Limits, before.Leaves))
        known << warning.Text();
    // Said, never refused: a player may want exactly that value.
    for (const LimitWarning& warning : CheckLimits(*Current->Game->Limits, Current->Leaves))
        if (!known.contains(warning.Text()))
            Console::Err(QStringLiteral("warning: ") + warning.Text());
}

int SavedGameOnDisk::Commit(bool dryRun) {
    const QByteArray read = Held->Read().Bytes;
    // Not checked for nullptr, since Open has already made a record of this game from these bytes.
    const std::unique_ptr<RecordView> before = RecordView::Of(*Current->Game, read);
    QStringList changes;
    for (const FieldChange& change : DiffLeaves(before->Leaves, Current->Leaves))
        changes << ChangeText(change);
    // Warnings come before the write and in a dry run as well.
    WarnOfNewLimits(*before);
    if (const QString note = Current->Record->WriteNote(read); !note.isEmpty())
        Console::Err(QStringLiteral("warning: ") + note);
    const QByteArray bytes = Current->Record->Bytes();
    int status = 0;
    bool written = false;
    // Setting gold to 200 where it is 200 leaves the bytes equal: no backup is made, nothing is
    // written and the status is 0.
    if (!dryRun && bytes != read) {
        if (const std::optional<SaveFailure> failure =
                SaveWithBackup(Current->Game->Title, bytes, *Held)) {
            // For a changed file the reason itself follows the path, as in "FILE changed since it
            // was read; nothing was written".
            Console::Err(
                failure->What == SaveFailure::Kind::Changed
                    ? QStringLiteral("%1 %2; nothing was written").arg(FilePath, failure->Reason)
                    : QStringLiteral("%1 was not written (%2)").arg(FilePath, failure->Reason));
            status = 1;
        } else {
            written = true;
        }
    }
    // Said after the write, as what it did, or what it would have done.
    for (const QString& change : changes)
        Console::Out(written ? change : QStringLiteral("would change ") + change);
    return status;
}
