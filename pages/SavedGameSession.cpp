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

// A save's work on the disk, done wherever the window need not wait on it: what it writes is
// taken before it starts, what it came to is read once it ends.
struct SavedGameSession::SaveJob {
    QString Game;
    QByteArray Bytes;
    QString Path;    // where it writes
    FileAsRead From; // the read it writes over; gone or none: whatever file Path names now
    // What it came to.
    std::optional<SaveFailure> Failure;
    FileAsRead Written;
    std::optional<FileAsRead> Now; // changed since read: the file as it is now
    QString NowReason;             // ... or why it cannot be read
    CopyWarning Copy;

    void Run() {
        // A file gone from its name (or never there: a restore to where it was) is made anew.
        const QFileInfo target(From.Path);
        const bool anew = From.Path.isEmpty() || (!target.exists() && !target.isSymLink());
        if (anew)
            Failure = SaveWithBackup(Game, Bytes, Path);
        else
            Failure = SaveWithBackup(Game, Bytes, From, Written);
        if (!Failure) {
            // What was written is what the next save compares with.
            if (anew) {
                QString reason;
                const auto written =
                    LockedFile::Open(Path, LockedFile::Links::Follow, LargestFileReplaced, reason);
                Written = written ? written->Read() : FileAsRead{};
            }
            Copy = CopyTheGameReads(Path);
        } else if (Failure->What == SaveFailure::Kind::Changed) {
            // Only the file read may be written, and only over what was read: a link in its
            // place now is not that file, whatever it holds.
            const auto now = LockedFile::Open(From.Path, LockedFile::Links::Refuse,
                                              LargestFileReplaced, NowReason);
            if (now)
                Now = now->Read();
        }
    }
};

namespace {

// Whether two reads are of the same file in the same state.
bool SameRead(const FileAsRead& one, const FileAsRead& other) {
    return one.Path == other.Path && one.File == other.File && one.Folder == other.Folder &&
           one.WriteTime == other.WriteTime && one.Bytes == other.Bytes;
}

} // namespace

bool SavedGameSession::RunSave(const std::shared_ptr<SaveJob>& job, const DiskWait& wait) {
    return wait(
        QStringLiteral("Saving %1...").arg(QFileInfo(job->Path).fileName()), [job] { job->Run(); },
        [this, job] { return SavedLate(*job); });
}

SavedGameSession::Result SavedGameSession::NotAnswering(const QString& failText) const {
    return {false, QStringLiteral("%1 (%2 does not answer; your changes are kept, not saved)")
                       .arg(failText, QFileInfo(FilePath).fileName())};
}

SavedGameSession::Result SavedGameSession::Save(const AskOnChange& ask, const DiskWait& wait) {
    bool replaced = false;
    // Each answer "apply" reads the file anew; a game writing it all the while gets no
    // question without end.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto job = std::make_shared<SaveJob>(SaveJob{
            .Game = Profile.Title, .Bytes = Record().Bytes(), .Path = FilePath, .From = AsRead});
        if (!RunSave(job, wait)) {
            Result stopped = NotAnswering(Profile.SaveFailText);
            stopped.RecordReplaced = replaced;
            return stopped;
        }
        if (!job->Failure) {
            Result saved = Saved(FilePath, job->Copy);
            AsRead = job->Written;
            saved.RecordReplaced = replaced;
            return saved;
        }
        const SaveFailure& failure = *job->Failure;
        const QString name = QFileInfo(FilePath).fileName();
        if (failure.What == SaveFailure::Kind::NoBackup)
            return {false, QStringLiteral("%1 (%2)").arg(Profile.SaveFailText, failure.Reason),
                    replaced};
        if (failure.What == SaveFailure::Kind::NotWritten)
            return {false,
                    QStringLiteral("%1 (%2: %3)").arg(Profile.SaveFailText, name, failure.Reason),
                    replaced};
        if (!job->Now || job->Now->Folder != AsRead.Folder)
            return {false,
                    QStringLiteral("%1 (%2 is no longer the file that was read: %3)")
                        .arg(Profile.SaveFailText, name,
                             job->Now ? QStringLiteral("its folder was replaced") : job->NowReason),
                    replaced};
        QString problem;
        switch (TakeChange(*job->Now, ask, problem)) {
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

SavedGameSession::Result SavedGameSession::SaveAs(const QString& path, const DiskWait& wait) {
    return WriteOver(path, Profile.SaveAsFailText, wait);
}

SavedGameSession::Result SavedGameSession::WriteOver(const QString& path, const QString& failText,
                                                     const DiskWait& wait) {
    auto job = std::make_shared<SaveJob>(
        SaveJob{.Game = Profile.Title, .Bytes = Record().Bytes(), .Path = path});
    if (!RunSave(job, wait))
        return NotAnswering(failText);
    if (const std::optional<SaveFailure>& failure = job->Failure) {
        if (failure->What == SaveFailure::Kind::NoBackup)
            return {false, QStringLiteral("%1 (%2)").arg(failText, failure->Reason)};
        return {false, QStringLiteral("%1 (%2: %3)")
                           .arg(failText, QFileInfo(path).fileName(), failure->Reason)};
    }
    const Result saved = Saved(path, job->Copy);
    AsRead = job->Written;
    return saved;
}

SavedGameSession::Result SavedGameSession::SavedLate(const SaveJob& job) {
    const QString path = QDir::toNativeSeparators(job.Path);
    if (job.Failure)
        return {false, QStringLiteral("%1 answered at last; nothing was written").arg(path)};
    // Still the file and the read the save began from: the session takes it as saved, and only
    // the changes made since are not.
    const bool sameFile = SameRead(job.From, AsRead) && (FilePath.isEmpty() || FilePath == path);
    if (!sameFile)
        return {false,
                QStringLiteral("%1 was saved after all, as it was when Save was chosen").arg(path)};
    Result saved = Saved(job.Path, job.Copy);
    AsRead = job.Written;
    saved.Status = QStringLiteral("%1 was saved after all").arg(path);
    return saved;
}

SavedGameSession::Result SavedGameSession::Saved(const QString& path, const CopyWarning& copy) {
    FilePath = QDir::toNativeSeparators(path);
    Copy = copy;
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

void SavedGameSession::ChangeProbe::Run() {
    if (Of.Path.isEmpty())
        return;
    const QFileInfo file(Of.Path);
    // To the millisecond, with the size: a script may write within the second of our own read.
    Same = file.exists() && file.size() == Of.Bytes.size() &&
           file.lastModified().toMSecsSinceEpoch() == Of.WriteTime;
    if (Same)
        return;
    const auto now =
        LockedFile::Open(Of.Path, LockedFile::Links::Refuse, LargestFileReplaced, Reason);
    if (!now) {
        Gone = !file.exists() && !file.isSymLink();
        return;
    }
    Now = now->Read();
    HoldsRead = now->Holds(Of);
}

SavedGameSession::Result SavedGameSession::CheckExternalChange(const ChangeProbe& probe,
                                                               const AskOnChange& ask) {
    if (FilePath.isEmpty() || AsRead.Path.isEmpty() || !SameRead(probe.Of, AsRead))
        return {};
    if (probe.Same) {
        ReportedMissing = false;
        return {};
    }
    if (!probe.Now) {
        const bool firstTime = !ReportedMissing;
        ReportedMissing = true;
        if (!firstTime)
            return {};
        if (probe.Gone)
            return {false, FilePath + " no longer exists"};
        return {false, QStringLiteral("%1 changed on disk and cannot be read (%2)")
                           .arg(FilePath, probe.Reason)};
    }
    ReportedMissing = false;
    if (probe.HoldsRead) {
        AsRead.WriteTime = probe.Now->WriteTime;
        return {};
    }
    if (probe.Now->Bytes == Declined)
        return {};
    QString problem;
    switch (TakeChange(*probe.Now, ask, problem)) {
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
            Profile.LoadFailText + ": " + ReadProblemText(path, problem, Profile.FileDescription),
            false,
            problem.What == FileProblem::Kind::WrongSize ? problem.ActualSize : -1};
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
