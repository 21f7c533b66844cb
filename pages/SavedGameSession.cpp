#include "pages/SavedGameSession.h"

#include "formats/BackedUpSave.h"
#include "formats/BackupStore.h"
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

SavedGameSession::Result SavedGameSession::Open(const QString& path) {
    // A file we cannot take changes nothing but the status line.
    if (!Record().Read(path))
        return CannotRead(path);
    RememberFile(path);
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
    if (!Record().Read(FilePath))
        return CannotRead(FilePath);
    RememberFile(FilePath);
    return {true, {}};
}

SavedGameSession::Result SavedGameSession::Save() {
    return SaveTo(FilePath, Profile.SaveFailText);
}

SavedGameSession::Result SavedGameSession::SaveAs(const QString& path) {
    return SaveTo(path, Profile.SaveAsFailText);
}

SavedGameSession::Result SavedGameSession::SaveTo(const QString& path, const QString& failText) {
    if (const std::optional<SaveFailure> failure = SaveWithBackup(Profile.Title, Record(), path)) {
        if (failure->NoBackup)
            return {false, QStringLiteral("%1 (%2)").arg(failText, failure->Reason)};
        return {false, QStringLiteral("%1 (%2: %3)")
                           .arg(failText, QFileInfo(path).fileName(), failure->Reason)};
    }
    RememberFile(path);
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
        return CannotRead(version.Path);
    FilePath = target;
    return {true, {}};
}

QString SavedGameSession::RestoredText(const BackupVersion& version) const {
    return QStringLiteral("%1 restored from the backup of %2")
        .arg(FilePath, QLocale().toString(version.Taken, QLocale::ShortFormat));
}

void SavedGameSession::RememberFile(const QString& path) {
    FilePath = QDir::toNativeSeparators(path);
    Copy = CopyTheGameReads(path);
    ReadOrWritten = Record().Bytes();
    // Only a change made by someone else counts: after our own read or write, a re-read
    // would throw away what the user types next into the field that still has the focus.
    RecordedWriteTime = QFileInfo(FilePath).lastModified().toMSecsSinceEpoch();
}

SavedGameSession::Result
SavedGameSession::CheckExternalChange(const std::function<bool()>& mayReplace) {
    if (FilePath.isEmpty())
        return {};
    const QFileInfo file(FilePath);
    if (!file.exists()) {
        const bool firstTime = !ReportedMissing;
        ReportedMissing = true;
        return {false, firstTime ? FilePath + " no longer exists" : QString()};
    }
    ReportedMissing = false;
    // To the millisecond: a script may write within the second of our own read.
    const qint64 writeTime = file.lastModified().toMSecsSinceEpoch();
    if (writeTime == RecordedWriteTime)
        return {};
    RecordedWriteTime = writeTime;
    if (!mayReplace())
        return {false, QStringLiteral("%1 changed on disk; your changes are kept (Save writes "
                                      "them over it, Reload takes the file's)")
                           .arg(FilePath)};
    // A file that changed into something we cannot take leaves the page as it is; the
    // player hears of it once, before a Save would write over it.
    if (!Record().Read(FilePath))
        return {false, ChangedOnDiskText()};
    ReadOrWritten = Record().Bytes();
    return {true, {}};
}

SavedGameSession::Result SavedGameSession::CannotRead(const QString& path) const {
    return {false, Profile.LoadFailText + ": " +
                       ReadProblemText(path, Record().LastProblem(), Profile.FileDescription)};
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

QString SavedGameSession::ChangedOnDiskText() const {
    const FileProblem& problem = Record().LastProblem();
    if (problem.What == FileProblem::Kind::WrongSize)
        return QStringLiteral("%1 changed on disk and is no longer %2 (it has %3 bytes)")
            .arg(FilePath, Profile.FileDescription)
            .arg(problem.ActualSize);
    return QStringLiteral("%1 changed on disk and cannot be read (%2)")
        .arg(FilePath, problem.Detail);
}
