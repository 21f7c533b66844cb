#include "formats/BackupStore.h"

#include "formats/BackupNames.h"
#include "formats/RegularFile.h"
#include "formats/SavedGameFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

// Each history names the path it was kept for, so that it is found again once that path
// leads elsewhere or is reached through another.
const QString KeptForFile = QStringLiteral("path.txt");
// More than any path a system takes (Windows: 32,767 UTF-16 units).
constexpr qint64 LongestKeptFor = 128 * 1024;

// The path with every link resolved: one file has one history, however it is reached.
QString ResolvedPath(const QString& path) {
    const QFileInfo file(path);
    if (QString resolved = file.canonicalFilePath(); !resolved.isEmpty())
        return resolved;
    // A file not made yet is keyed by its folder's resolved path all the same.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath())
                            : folder + '/' + file.fileName();
}

// How earlier versions keyed a history: the path as spelled, made absolute.
QString SpelledPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// One file, however the case of its path is spelled, where the system says so.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

bool SamePath(const QString& one, const QString& other) {
    return one.compare(other, PathCase) == 0;
}

// The copies in a folder, oldest first; other files someone put there are left alone.
QStringList CopyNames(const QString& folder) {
    QList<std::pair<QDateTime, QString>> copies;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (const QDateTime taken = BackupNames::TakenFromCopyName(name); taken.isValid())
            copies.append({taken, name});
    // Copies named as earlier versions named them sort in among the others by time.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& one, const auto& other) { return one.first < other.first; });
    QStringList names;
    for (const auto& copy : copies)
        names << copy.second;
    return names;
}

QList<BackupVersion> CopiesIn(const QString& folder, const QString& keptFor) {
    QList<BackupVersion> versions;
    const QStringList names = CopyNames(folder);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        const QString copy = folder + '/' + *name;
        versions.append({copy, BackupNames::TakenFromCopyName(*name).toLocalTime(),
                         QFileInfo(copy).size(), QDir::toNativeSeparators(keptFor)});
    }
    return versions;
}

// Only a copy of the same size can hold the same bytes, and no more than a saved game's bytes
// are ever read to tell: a huge file posing as the copy costs nothing.
bool HoldsBytes(const BackupVersion& copy, const QByteArray& bytes) {
    if (copy.Size != bytes.size() || bytes.size() > BackupStore::LargestSavedGame)
        return false;
    QByteArray held;
    QString reason;
    return ReadRegularFile(copy.Path, bytes.size(), held, reason) && held == bytes;
}

QString KeptForIn(const QString& folder) {
    QByteArray bytes;
    QString reason;
    if (!ReadRegularFile(folder + '/' + KeptForFile, LongestKeptFor, bytes, reason))
        return {};
    return QDir::fromNativeSeparators(QString::fromUtf8(bytes).trimmed());
}

// A history without its path still works; only finding it from another path needs it.
void RecordKeptFor(const QString& folder, const QString& path) {
    if (QFileInfo::exists(folder + '/' + KeptForFile))
        return;
    FileProblem ignored;
    WriteBytes(folder + '/' + KeptForFile, QDir::toNativeSeparators(path).toUtf8() + '\n', ignored);
}

} // namespace

BackupStore::BackupStore(const QString& game) : Game(game) {}

QString BackupStore::Root() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/backups";
}

QString BackupStore::GameFolder() const {
    return Root() + '/' + Game;
}

QString BackupStore::FolderFor(const QString& path) const {
    return HistoryFolder(ResolvedPath(path));
}

QString BackupStore::HistoryFolder(const QString& keyPath) const {
    // Two folders' PLAYER1.U1 must never share one history. The name and its folder's name
    // make it readable; a digest of the whole path makes it the file's own.
    const QFileInfo file(keyPath);
    QString identity = keyPath;
#ifdef Q_OS_WIN
    identity = identity.toLower(); // one file, however its path is spelled
#endif
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
    const QString folder = GameFolder() + '/' +
                           BackupNames::HistoryName(file.fileName(), file.dir().dirName(), digest);
    // Windows took the longer names earlier versions gave; such a history stays in use.
    const QString earlier =
        GameFolder() + '/' +
        BackupNames::EarlierHistoryName(file.fileName(), file.dir().dirName(), digest);
    return earlier != folder && QFileInfo(earlier).isDir() ? earlier : folder;
}

QString BackupStore::NameOnlyFolderFor(const QString& path) const {
    const QString folder = GameFolder() + '/' + QFileInfo(path).fileName();
    return CopyNames(folder).isEmpty() ? QString() : folder;
}

QList<BackupVersion> BackupStore::Versions(const QString& path) const {
    const QString key = ResolvedPath(path);
    return CopiesIn(HistoryFolder(key), key);
}

QList<BackupVersion> BackupStore::VersionsUnderOtherPaths(const QString& path,
                                                          const QStringList& spellings) const {
    const QString key = ResolvedPath(path);
    QStringList folders{HistoryFolder(key)};
    QList<BackupVersion> versions;
    const auto take = [&](const QString& folder, const QString& keptFor) {
        folders << folder;
        versions += CopiesIn(folder, keptFor);
    };
    // Histories of earlier versions, kept for a path as spelled, are known only from the
    // spellings; each found names its path from now on. A spelling's own disk, which may be
    // slow or gone, is asked only when a history was kept for it.
    for (const QString& spelling : QStringList{path} + spellings) {
        if (spelling.isEmpty())
            continue;
        const QString spelled = SpelledPath(spelling);
        const QString folder = HistoryFolder(spelled);
        if (folders.contains(folder, PathCase) || CopyNames(folder).isEmpty() ||
            !SamePath(ResolvedPath(spelling), key))
            continue;
        RecordKeptFor(folder, spelled);
        take(folder, spelled);
    }
    // Histories that name their path, one small read each; only a path of the file's name
    // can lead to it (a link left where the file was), and only such a path is resolved.
    const QString name = QFileInfo(key).fileName();
    for (const QString& entry : QDir(GameFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = GameFolder() + '/' + entry;
        if (folders.contains(folder, PathCase))
            continue;
        if (const QString keptFor = KeptForIn(folder);
            !keptFor.isEmpty() && SamePath(QFileInfo(keptFor).fileName(), name) &&
            SamePath(ResolvedPath(keptFor), key))
            take(folder, keptFor);
    }
    std::stable_sort(versions.begin(), versions.end(), BackupVersion::NewerFirst);
    return versions;
}

bool BackupStore::BackUp(const QString& path, QString& reason) const {
    const QFileInfo source(path);
    // A new file replaces nothing; a Windows device or pipe name is never a new file.
    if (!source.exists() && NotRegularFileReason(path).isEmpty())
        return true;
    const QString name = source.fileName();
    // A pipe chosen in Save-As would otherwise block the program here.
    QFile file;
    if (QString problem; !OpenRegularFileForReading(file, path, problem)) {
        reason = QStringLiteral("no backup of %1: %2").arg(name, problem);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = QStringLiteral("no backup of %1: %2").arg(name, file.errorString());
        return false;
    }
    return Keep(path, bytes, reason);
}

bool BackupStore::Keep(const QString& path, const QByteArray& bytes, QString& reason) const {
    const QString name = QFileInfo(path).fileName();
    const QString key = ResolvedPath(path);
    const QString folder = HistoryFolder(key);
    const QList<BackupVersion> versions = CopiesIn(folder, key);
    if (!versions.isEmpty() && HoldsBytes(versions.front(), bytes))
        return true;

    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("no backup of %1: the folder %2 cannot be made")
                     .arg(name, QDir::toNativeSeparators(folder));
        return false;
    }
    // Never the same name twice, and never a time before the newest copy's.
    QDateTime taken = QDateTime::currentDateTimeUtc();
    if (!versions.isEmpty() && taken <= versions.front().Taken)
        taken = versions.front().Taken.toUTC().addMSecs(1);
    // Through the same safe save as the saved games: on the disk before the file it stands
    // for is replaced, not merely in the system's cache.
    const QString copy = folder + '/' + BackupNames::CopyName(QFileInfo(key).fileName(), taken);
    if (FileProblem problem; !WriteBytes(copy, bytes, problem)) {
        reason = QStringLiteral("no backup of %1: %2").arg(name, problem.Detail);
        return false;
    }
    RecordKeptFor(folder, key);
    DropOldest(folder);
    return true;
}

void BackupStore::DropOldest(const QString& folder) const {
    const QStringList names = CopyNames(folder);
    for (qsizetype i = 0; i < names.size() - KeptVersions; ++i)
        QFile::remove(folder + '/' + names[i]);
}
