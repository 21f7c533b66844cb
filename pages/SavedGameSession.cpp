#include "pages/SavedGameSession.h"

#include "formats/GogGameFolder.h"
#include "formats/SavedGameFile.h"
#include "pages/BackupStore.h"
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
    FilePath = QDir::toNativeSeparators(path);
    RememberWriteTime();
    RecentSavedGames(Profile.Title).Add(FilePath);
    return {true, FilePath + StringTable::LoadedSuffix + CopyTheGameReadsText(path)};
}

QString SavedGameSession::CopyTheGameReadsText(const QString& path) {
    QString problem;
    const QString read = GogGameFolder::CopyTheGameReads(path, problem);
    if (!problem.isEmpty())
        return QStringLiteral(" Which copy the game reads is unknown: %1").arg(problem);
    if (read.isEmpty() ||
        QFileInfo(read).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return {};
    return QStringLiteral(" The game reads %1, not this copy").arg(QDir::toNativeSeparators(read));
}

SavedGameSession::Result SavedGameSession::Reload() {
    if (FilePath.isEmpty())
        return {};
    if (!Record().Read(FilePath))
        return CannotRead(FilePath);
    RememberWriteTime();
    return {true, {}};
}

SavedGameSession::Result SavedGameSession::Save() {
    return SaveTo(FilePath, Profile.SaveFailText);
}

SavedGameSession::Result SavedGameSession::SaveAs(const QString& path) {
    return SaveTo(path, Profile.SaveAsFailText);
}

SavedGameSession::Result SavedGameSession::SaveTo(const QString& path, const QString& failText) {
    if (const std::optional<WriteFailure> failure = WriteWithBackup(Record(), path)) {
        if (failure->NoBackup)
            return {false, QStringLiteral("%1 (%2)").arg(failText, failure->Reason)};
        return {false, QStringLiteral("%1 (%2: %3)")
                           .arg(failText, QFileInfo(path).fileName(), failure->Reason)};
    }
    FilePath = QDir::toNativeSeparators(path);
    RememberWriteTime();
    WriteSetting(Profile.SavedGamePathValue, FilePath);
    RecentSavedGames(Profile.Title).Add(FilePath);
    return {true, FilePath + StringTable::SavedSuffix};
}

std::optional<SavedGameSession::WriteFailure>
SavedGameSession::WriteWithBackup(SavedGameFile& file, const QString& path) const {
    if (QString reason; !BackupStore(Profile.Title).BackUp(path, reason))
        return WriteFailure{.NoBackup = true, .Reason = reason};
    if (!file.Write(path))
        return WriteFailure{.NoBackup = false, .Reason = file.LastProblem().Detail};
    return std::nullopt;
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

void SavedGameSession::RememberWriteTime() {
    // Only a change made by someone else counts: after our own read or write, a re-read
    // would throw away what the user types next into the field that still has the focus.
    RecordedWriteTime = QFileInfo(FilePath).lastModified().toSecsSinceEpoch();
}

SavedGameSession::Result SavedGameSession::CheckExternalChange() {
    if (FilePath.isEmpty())
        return {};
    const QFileInfo file(FilePath);
    if (!file.exists()) {
        const bool firstTime = !ReportedMissing;
        ReportedMissing = true;
        return {false, firstTime ? FilePath + " no longer exists" : QString()};
    }
    ReportedMissing = false;
    const qint64 writeTime = file.lastModified().toSecsSinceEpoch();
    if (writeTime == RecordedWriteTime)
        return {};
    RecordedWriteTime = writeTime;
    // A file that changed into something we cannot take leaves the page as it is; the
    // player hears of it once, before a Save would write over it.
    if (Record().Read(FilePath))
        return {true, {}};
    return {false, ChangedOnDiskText()};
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
