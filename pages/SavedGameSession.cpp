#include "pages/SavedGameSession.h"

#include "formats/BackedUpSave.h"
#include "formats/BackupStore.h"
#include "formats/FieldMerge.h"
#include "formats/GogGameFolder.h"
#include "formats/SavedGameFile.h"
#include "pages/GameProfile.h"
#include "pages/RecentSavedGames.h"
#include "pages/StringTable.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

SavedGameSession::SavedGameSession(const GameProfile& profile,
                                   std::function<SavedGameFile&()> record)
    : Profile(profile), Record(std::move(record)) {}

QString SavedGameSession::StartingPath() const {
    QString path = FilePath;
    ReadSetting(Profile.SavedGamePathValue, path);
    return path;
}

bool SavedGameSession::ReadInto(const QString& path, LockedFile::Links links, FileAsRead& read,
                                FileProblem& problem) const {
    QString reason;
    const auto file = LockedFile::Open(path, links, LargestFileReplaced, reason);
    if (!file) {
        problem = {FileProblem::Kind::CannotOpen, 0, {}, reason};
        return false;
    }
    if (!Record().ReadBytes(file->Read().Bytes)) {
        problem = Record().LastProblem();
        return false;
    }
    read = file->Read();
    return true;
}

SavedGameSession::Result SavedGameSession::Open(const QString& path) {
    // A file we cannot take changes nothing but the status line.
    FileAsRead read;
    if (FileProblem problem; !ReadInto(path, LockedFile::Links::Follow, read, problem))
        return CannotRead(path, problem);
    RememberFile(path, read);
    RecentSavedGames(Profile.Title).Add(FilePath);
    return {true, FilePath + StringTable::LoadedSuffix};
}

SavedGameSession::CopyWarning SavedGameSession::CopyTheGameReads(const QString& path) {
    QString problem;
    const QString read = GogGameFolder::CopyTheGameReads(path, problem);
    if (!problem.isEmpty())
        return {QStringLiteral("Which copy of this saved game the game reads is unknown: %1")
                    .arg(problem),
                {}};
    if (read.isEmpty() ||
        QFileInfo(read).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return {};
    const QString native = QDir::toNativeSeparators(read);
    return {QStringLiteral("The game reads %1, not this copy: changes saved here do not reach "
                           "the game.")
                .arg(native),
            native};
}

SavedGameSession::Result SavedGameSession::Reload() {
    if (FilePath.isEmpty())
        return {};
    FileAsRead read;
    if (FileProblem problem; !ReadInto(FilePath, LockedFile::Links::Follow, read, problem))
        return CannotRead(FilePath, problem);
    RememberFile(FilePath, read);
    return {true, {}, true};
}

SavedGameSession::Result SavedGameSession::Save(const AskOnChange& ask) {
    // A file gone from its name (or never there: a restore to where it was) is made anew.
    const QFileInfo target(AsRead.Path);
    if (AsRead.Path.isEmpty() || (!target.exists() && !target.isSymLink()))
        return WriteOver(FilePath, Profile.SaveFailText);
    bool replaced = false;
    // Each answer "apply" reads the file anew; a game writing it all the while gets no
    // question without end.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FileAsRead written;
        const std::optional<SaveFailure> failure =
            SaveWithBackup(Profile.Title, Record().Bytes(), AsRead, written);
        if (!failure) {
            Result saved = Saved(FilePath);
            AsRead = written;
            saved.RecordReplaced = replaced;
            return saved;
        }
        const QString name = QFileInfo(FilePath).fileName();
        if (failure->What == SaveFailure::Kind::NoBackup)
            return {false, QStringLiteral("%1 (%2)").arg(Profile.SaveFailText, failure->Reason),
                    replaced};
        if (failure->What == SaveFailure::Kind::NotWritten)
            return {false,
                    QStringLiteral("%1 (%2: %3)").arg(Profile.SaveFailText, name, failure->Reason),
                    replaced};
        // Changed: only the file read may be written, and only over what was read. A link
        // or another folder in its place now is not that file, whatever it holds.
        QString reason;
        const auto now =
            LockedFile::Open(AsRead.Path, LockedFile::Links::Refuse, LargestFileReplaced, reason);
        if (!now || now->Read().Folder != AsRead.Folder)
            return {false,
                    QStringLiteral("%1 (%2 is no longer the file that was read: %3)")
                        .arg(Profile.SaveFailText, name,
                             now ? QStringLiteral("its folder was replaced") : reason),
                    replaced};
        QString problem;
        switch (TakeChange(now->Read(), ask, problem)) {
        case Taken::Merged:
            replaced = true;
            continue; // saved anew over the file as it is now
        case Taken::Reloaded:
            return {true,
                    QStringLiteral("%1 was read again as it is on disk; nothing was written")
                        .arg(FilePath),
                    true};
        case Taken::Cancelled:
            return {false,
                    QStringLiteral("%1 (%2 changed on disk since it was read; nothing was written)")
                        .arg(Profile.SaveFailText, name),
                    replaced};
        case Taken::Unreadable:
            return {false, problem, replaced};
        }
    }
    return {false,
            QStringLiteral("%1 (%2 keeps changing on disk)")
                .arg(Profile.SaveFailText, QFileInfo(FilePath).fileName()),
            replaced};
}

SavedGameSession::Result SavedGameSession::SaveAs(const QString& path) {
    return WriteOver(path, Profile.SaveAsFailText);
}

SavedGameSession::Result SavedGameSession::WriteOver(const QString& path, const QString& failText) {
    if (const std::optional<SaveFailure> failure =
            SaveWithBackup(Profile.Title, Record().Bytes(), path)) {
        if (failure->What == SaveFailure::Kind::NoBackup)
            return {false, QStringLiteral("%1 (%2)").arg(failText, failure->Reason)};
        return {false, QStringLiteral("%1 (%2: %3)")
                           .arg(failText, QFileInfo(path).fileName(), failure->Reason)};
    }
    // What was written is what the next save compares with.
    QString reason;
    const auto written =
        LockedFile::Open(path, LockedFile::Links::Follow, LargestFileReplaced, reason);
    const Result saved = Saved(path);
    AsRead = written ? written->Read() : FileAsRead{};
    return saved;
}

SavedGameSession::Result SavedGameSession::Saved(const QString& path) {
    FilePath = QDir::toNativeSeparators(path);
    Copy = CopyTheGameReads(path);
    Declined.clear();
    WriteSetting(Profile.SavedGamePathValue, FilePath);
    RecentSavedGames(Profile.Title).Add(FilePath);
    // Saved, but where the game does not look: the player must hear it beside the success.
    const QString unread =
        Copy.PathTheGameReads.isEmpty()
            ? QString()
            : QStringLiteral(" The game reads %1, not this copy.").arg(Copy.PathTheGameReads);
    return {true, FilePath + StringTable::SavedSuffix + unread};
}

SavedGameSession::Result SavedGameSession::ReadVersion(const QString& target,
                                                       const BackupVersion& version) {
    if (!Record().Read(version.Path))
        return CannotRead(version.Path, Record().LastProblem());
    // The restore writes over target as it is now, kept first like any file saved over.
    FilePath = QDir::toNativeSeparators(target);
    QString reason;
    const auto now =
        LockedFile::Open(target, LockedFile::Links::Follow, LargestFileReplaced, reason);
    AsRead = now ? now->Read() : FileAsRead{QFileInfo(target).absoluteFilePath(), {}, {}, 0, {}};
    return {true, {}, true};
}

QString SavedGameSession::RestoredText(const BackupVersion& version) const {
    return QStringLiteral("%1 restored from the backup of %2")
        .arg(FilePath, QLocale().toString(version.Taken, QLocale::ShortFormat));
}

void SavedGameSession::RememberFile(const QString& path, const FileAsRead& read) {
    FilePath = QDir::toNativeSeparators(path);
    Copy = CopyTheGameReads(path);
    AsRead = read;
    Declined.clear();
    ReportedMissing = false;
}

SavedGameSession::Taken SavedGameSession::TakeChange(const FileAsRead& now, const AskOnChange& ask,
                                                     QString& problem) {
    const QByteArray mine = Record().Bytes();
    // The new file must be one of the game's before anything of it is taken.
    const auto take = [&](const QByteArray& bytes) {
        // Refused, the record stays as it was.
        if (!Record().ReadBytes(bytes)) {
            problem = ChangedOnDiskText(Record().LastProblem());
            Declined = now.Bytes;
            return false;
        }
        AsRead = now;
        Declined.clear();
        return true;
    };
    if (mine == AsRead.Bytes)
        return take(now.Bytes) ? Taken::Reloaded : Taken::Unreadable;
    // The fields as the record lists them tell where each of the player's changes lies.
    const RecordFields fields = Record().Fields();
    const FieldLeaves leaves = LeavesOf(fields);
    const std::optional<MergedChanges> merged = ApplyChanges(leaves, AsRead.Bytes, mine, now.Bytes);
    // A file of another size (a roster where a party was, or no saved game at all) takes no
    // field of the player's: said, not asked.
    if (!merged) {
        problem = ChangedOnDiskText({FileProblem::Kind::WrongSize, now.Bytes.size(), {}, {}});
        if (Record().FileSizes().contains(now.Bytes.size()))
            problem = QStringLiteral("%1 changed on disk into a file of another kind; your "
                                     "changes are kept (Reload takes the file's)")
                          .arg(FilePath);
        Declined = now.Bytes;
        return Taken::Unreadable;
    }
    QStringList bothChanged;
    for (const FieldLeaf* leaf : merged->BothChanged)
        bothChanged << leaf->Path;
    const OnChange answer = ask(bothChanged);
    if (answer == OnChange::Reload)
        return take(now.Bytes) ? Taken::Reloaded : Taken::Unreadable;
    if (answer == OnChange::Cancel) {
        Declined = now.Bytes;
        return Taken::Cancelled;
    }
    // The merged record is the player's, not yet saved, told against the new file.
    return take(merged->Bytes) ? Taken::Merged : Taken::Unreadable;
}

SavedGameSession::Result SavedGameSession::CheckExternalChange(const AskOnChange& ask) {
    if (FilePath.isEmpty() || AsRead.Path.isEmpty())
        return {};
    const QFileInfo file(AsRead.Path);
    // To the millisecond, with the size: a script may write within the second of our own read.
    if (file.exists() && file.size() == AsRead.Bytes.size() &&
        file.lastModified().toMSecsSinceEpoch() == AsRead.WriteTime) {
        ReportedMissing = false;
        return {};
    }
    QString reason;
    const auto now =
        LockedFile::Open(AsRead.Path, LockedFile::Links::Refuse, LargestFileReplaced, reason);
    if (!now) {
        const bool firstTime = !ReportedMissing;
        ReportedMissing = true;
        if (!firstTime)
            return {};
        if (!file.exists() && !file.isSymLink())
            return {false, FilePath + " no longer exists"};
        return {false,
                QStringLiteral("%1 changed on disk and cannot be read (%2)").arg(FilePath, reason)};
    }
    ReportedMissing = false;
    if (now->Holds(AsRead)) {
        AsRead.WriteTime = now->Read().WriteTime;
        return {};
    }
    if (now->Read().Bytes == Declined)
        return {};
    QString problem;
    switch (TakeChange(now->Read(), ask, problem)) {
    case Taken::Merged:
        return {true,
                QStringLiteral("%1 changed on disk; your changes are set on the new file, not yet "
                               "saved")
                    .arg(FilePath),
                true};
    case Taken::Reloaded:
        return {true, {}, true};
    case Taken::Cancelled:
        return {false, QStringLiteral("%1 changed on disk; your changes are kept (Save asks "
                                      "again, Reload takes the file's)")
                           .arg(FilePath)};
    case Taken::Unreadable:
        // Said once, before a Save would write over it; the page stays as it is.
        break;
    }
    return {false, problem};
}

SavedGameSession::Result SavedGameSession::CannotRead(const QString& path,
                                                      const FileProblem& problem) const {
    return {false,
            Profile.LoadFailText + ": " + ReadProblemText(path, problem, Profile.FileDescription)};
}

QString SavedGameSession::ReadProblemText(const QString& path, const FileProblem& problem,
                                          const QString& description) {
    const QString name = QFileInfo(path).fileName();
    if (problem.What == FileProblem::Kind::WrongSize) {
        QStringList sizes;
        for (qint64 size : problem.ExpectedSizes)
            sizes << QString::number(size);
        return QStringLiteral("%1 has %2 bytes, %3 has %4")
            .arg(name)
            .arg(problem.ActualSize)
            .arg(description, sizes.join(QStringLiteral(" or ")));
    }
    return QStringLiteral("%1 cannot be read (%2)").arg(name, problem.Detail);
}

QString SavedGameSession::ChangedOnDiskText(const FileProblem& problem) const {
    if (problem.What == FileProblem::Kind::WrongSize)
        return QStringLiteral("%1 changed on disk and is no longer %2 (it has %3 bytes)")
            .arg(FilePath, Profile.FileDescription)
            .arg(problem.ActualSize);
    return QStringLiteral("%1 changed on disk and cannot be read (%2)")
        .arg(FilePath, problem.Detail);
}
