/*
 * Replaces a saved game's file only once its old bytes are in the backup store. The first overload
 * does the work on a file already held locked: it checks, backs up and writes, and the first step
 * that fails ends it with its own kind of failure. The others find and lock the file, then call
 * it.
 */
#include "formats/BackedUpSave.h"

#include "formats/BackupStore.h"
#include "formats/LockedFile.h"
#include "formats/RegularFile.h"
#include "formats/SavedGameFile.h"

#include <QFileInfo>

std::optional<SaveFailure> SaveWithBackup(const QString& game, const QByteArray& bytes,
                                          LockedFile& file) {
    if (const QString changed = file.ChangedSinceRead(); !changed.isEmpty())
        return SaveFailure{SaveFailure::Kind::Changed, changed};
    // Keeps the bytes as read, which the check above has just compared with the file. Without a
    // backup the write is not tried.
    if (QString reason; !BackupStore(game).Keep(file.Read().Path, file.Read().Bytes, reason))
        return SaveFailure{SaveFailure::Kind::NoBackup, reason};
    if (FileProblem problem; !file.Write(bytes, problem))
        return SaveFailure{SaveFailure::Kind::NotWritten, problem.Detail};
    return std::nullopt;
}

std::optional<SaveFailure> SaveWithBackup(const QString& game, const QByteArray& bytes,
                                          const FileAsRead& read, FileAsRead& written) {
    QString reason;
    const auto file =
        LockedFile::Open(read.Path, LockedFile::Links::Refuse, LargestFileReplaced, reason);
    // The file could be read earlier, so failing to open it now counts as a change.
    if (!file)
        return SaveFailure{SaveFailure::Kind::Changed, reason};
    // Compared after the lock is taken, so what is checked is the same held file that is then
    // written.
    if (!file->Holds(read))
        return SaveFailure{SaveFailure::Kind::Changed, QStringLiteral("changed since it was read")};
    if (std::optional<SaveFailure> failure = SaveWithBackup(game, bytes, *file))
        return failure;
    // Set only after success; a failure leaves the caller's value as it was.
    written = file->Read();
    return std::nullopt;
}

std::optional<SaveFailure> SaveWithBackup(const QString& game, const QByteArray& bytes,
                                          const QString& path) {
    QString reason;
    // exists() is false for a link that points nowhere, so a path NotRegularFileReason objects to
    // is not taken for a new file either.
    if (QFileInfo::exists(path) || !NotRegularFileReason(path).isEmpty()) {
        const auto file =
            LockedFile::Open(path, LockedFile::Links::Follow, LargestFileReplaced, reason);
        if (!file)
            return SaveFailure{
                SaveFailure::Kind::NoBackup,
                QStringLiteral("no backup of %1: %2").arg(QFileInfo(path).fileName(), reason)};
        return SaveWithBackup(game, bytes, *file);
    }
    // Nothing is there yet, so there is nothing to back up.
    if (FileProblem problem; !WriteBytes(path, bytes, problem))
        return SaveFailure{SaveFailure::Kind::NotWritten, problem.Detail};
    return std::nullopt;
}

std::optional<SaveFailure> SaveWithBackup(const QString& game, const SavedGameFile& file,
                                          const QString& path) {
    return SaveWithBackup(game, file.Bytes(), path);
}
