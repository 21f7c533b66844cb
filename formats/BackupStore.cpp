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

// Clocks are set right in steps of seconds: only a copy dated further than this ahead of the
// time a copy is taken cannot have been taken before it (a clock set wrong, a file put there).
constexpr qint64 ClockStepMilliseconds = 60 * 1000;

bool DatedAfter(const QDateTime& taken, const QDateTime& now) {
    return taken > now.addMSecs(ClockStepMilliseconds);
}

// The copies in a folder, oldest first; other files someone put there are left alone.
QStringList CopyNames(const QString& folder) {
    if (folder.isEmpty()) // no folder known, never the current one
        return {};
    QList<std::pair<QDateTime, QString>> copies;
    // A saved game's name may begin with a dot, and so its copies' names.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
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

// The name of a copy taken now: the time, a millisecond later for each name already there, so
// that two copies taken at once keep their own names and their order.
QString UnusedCopyName(const QString& folder, const QString& fileName, const QDateTime& now) {
    const QStringList present = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    QDateTime taken = now;
    QString name = BackupNames::CopyName(fileName, taken);
    while (present.contains(name, PathCase))
        name = BackupNames::CopyName(fileName, taken = taken.addMSecs(1));
    return name;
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
    // Only the line's end goes: a name may end in spaces, or a line break of its own.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return QDir::fromNativeSeparators(QString::fromUtf8(bytes));
}

// A history without its path still works; only finding it from another path needs it.
void RecordKeptFor(const QString& folder, const QString& path) {
    if (QFileInfo::exists(folder + '/' + KeptForFile))
        return;
    FileProblem ignored;
    WriteBytes(folder + '/' + KeptForFile, QDir::toNativeSeparators(path).toUtf8() + '\n', ignored);
}

// The user's own data folder, or empty with why there is none. Where the environment names it,
// Qt takes an unset home for the root of the file system, and a relative path from wherever
// the program was started: folders that are not the user's.
QString UserDataFolder(QString& why) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString home = qEnvironmentVariable("HOME");
    if (!dataHome.isEmpty() && !QDir::isAbsolutePath(dataHome)) {
        why = QStringLiteral("XDG_DATA_HOME is not an absolute path");
        return {};
    }
    if (dataHome.isEmpty() && !QDir::isAbsolutePath(home)) {
        if (!home.isEmpty())
            why = QStringLiteral("HOME is not an absolute path");
        else if (qEnvironmentVariableIsSet("HOME"))
            why = QStringLiteral("HOME is empty");
        else
            why = QStringLiteral("HOME is not set");
        return {};
    }
#endif
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir::isAbsolutePath(folder)) {
        why = QStringLiteral("the system names no data folder for this user");
        return {};
    }
    return folder;
}

} // namespace

BackupStore::BackupStore(const QString& game) : Game(game) {}

QString BackupStore::Root() {
    QString why;
    const QString data = UserDataFolder(why);
    return data.isEmpty() ? QString() : data + "/backups";
}

QString BackupStore::RootProblem() {
    QString why;
    UserDataFolder(why);
    return why;
}

QString BackupStore::GameFolder() const {
    const QString root = Root();
    return root.isEmpty() ? QString() : root + '/' + Game;
}

QString BackupStore::FolderFor(const QString& path) const {
    return HistoryFolder(ResolvedPath(path));
}

QString BackupStore::HistoryFolder(const QString& keyPath) const {
    const QString games = GameFolder();
    if (games.isEmpty())
        return {};
    // Two folders' PLAYER1.U1 must never share one history. The name and its folder's name
    // make it readable; a digest of the whole path makes it the file's own.
    const QFileInfo file(keyPath);
    QString identity = keyPath;
#ifdef Q_OS_WIN
    identity = identity.toLower(); // one file, however its path is spelled
#endif
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
    const QString folder =
        games + '/' + BackupNames::HistoryName(file.fileName(), file.dir().dirName(), digest);
    // Windows took the longer names earlier versions gave; such a history stays in use.
    const QString earlier =
        games + '/' +
        BackupNames::EarlierHistoryName(file.fileName(), file.dir().dirName(), digest);
    return earlier != folder && QFileInfo(earlier).isDir() ? earlier : folder;
}

QString BackupStore::NameOnlyFolderFor(const QString& path) const {
    if (GameFolder().isEmpty())
        return {};
    const QString folder = GameFolder() + '/' + QFileInfo(path).fileName();
    return CopyNames(folder).isEmpty() ? QString() : folder;
}

QList<BackupVersion> BackupStore::Versions(const QString& path) const {
    const QString key = ResolvedPath(path);
    return CopiesIn(HistoryFolder(key), key);
}

QList<BackupVersion> BackupStore::VersionsUnderOtherPaths(const QString& path,
                                                          const QStringList& spellings) const {
    const QString games = GameFolder();
    if (games.isEmpty())
        return {};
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
    for (const QString& entry :
         QDir(games).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString folder = games + '/' + entry;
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
    if (const QString why = RootProblem(); !why.isEmpty()) {
        reason =
            QStringLiteral("no backup of %1: there is no folder to keep it in (%2)").arg(name, why);
        return false;
    }
    const QString key = ResolvedPath(path);
    const QString folder = HistoryFolder(key);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The copy taken last: one dated after now was not.
    const QList<BackupVersion> versions = CopiesIn(folder, key);
    const auto last =
        std::find_if(versions.begin(), versions.end(), [&now](const BackupVersion& version) {
            return !DatedAfter(version.Taken, now);
        });
    if (last != versions.end() && HoldsBytes(*last, bytes))
        return true;

    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("no backup of %1: the folder %2 cannot be made")
                     .arg(name, QDir::toNativeSeparators(folder));
        return false;
    }
    // Named by the time it is taken, whatever dates other names carry. Through the same safe
    // save as the saved games: on the disk before the file it stands for is replaced, not
    // merely in the system's cache.
    const QString copy = UnusedCopyName(folder, QFileInfo(key).fileName(), now);
    if (FileProblem problem; !WriteBytes(folder + '/' + copy, bytes, problem)) {
        reason = QStringLiteral("no backup of %1: nothing can be written in the folder %2 (%3)")
                     .arg(name, QDir::toNativeSeparators(folder), problem.Detail);
        return false;
    }
    RecordKeptFor(folder, key);
    DropOldest(folder, copy, now);
    return true;
}

void BackupStore::DropOldest(const QString& folder, const QString& taken,
                             const QDateTime& now) const {
    // Copies dated after the one just taken cannot tell when they were taken: they go first,
    // and the copy just taken never goes.
    QStringList names = CopyNames(folder);
    const qsizetype surplus = names.size() - KeptVersions;
    names.removeOne(taken);
    std::stable_partition(names.begin(), names.end(), [&now](const QString& name) {
        return DatedAfter(BackupNames::TakenFromCopyName(name), now);
    });
    for (qsizetype i = 0; i < surplus; ++i)
        QFile::remove(folder + '/' + names[i]);
}
