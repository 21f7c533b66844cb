#include "pages/BackupStore.h"

#include "formats/RegularFile.h"
#include "formats/SavedGameFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimeZone>

namespace {

// Universal time, so that the names sort in the order the copies were taken, whatever the
// clock's zone did in between; no colons, which some file systems refuse.
const QString NameFormat = QStringLiteral("yyyy-MM-dd'T'HH-mm-ss.zzz'Z'");

QDateTime TakenFromName(const QString& name) {
    const QDateTime parsed = QDateTime::fromString(name, NameFormat);
    if (!parsed.isValid())
        return {};
    return QDateTime(parsed.date(), parsed.time(), QTimeZone::utc());
}

// The copies in a folder, oldest first; other files someone put there are left alone.
QStringList CopyNames(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (TakenFromName(name).isValid())
            names << name;
    return names;
}

// Through the one regular-file read: a pipe planted in a copy's place would block here.
bool HoldsBytes(const QString& path, const QByteArray& bytes) {
    QFile file;
    QString reason;
    return OpenRegularFileForReading(file, path, reason) && file.readAll() == bytes;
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
    // One history per file: two folders' PLAYER1.U1 must never share one. The name and its
    // folder's name make it readable; a digest of the whole path makes it the file's own.
    const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString identity = file.absoluteFilePath();
#ifdef Q_OS_WIN
    identity = identity.toLower(); // one file, however its path is spelled
#endif
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
    // Short enough for any file system's limit on a name, whatever the names are.
    return QStringLiteral("%1/%2 in %3 %4")
        .arg(GameFolder(), file.fileName().left(100), file.dir().dirName().left(100), digest);
}

QString BackupStore::NameOnlyFolderFor(const QString& path) const {
    const QString folder = GameFolder() + '/' + QFileInfo(path).fileName();
    return CopyNames(folder).isEmpty() ? QString() : folder;
}

QList<BackupVersion> BackupStore::Versions(const QString& path) const {
    const QString folder = FolderFor(path);
    QList<BackupVersion> versions;
    const QStringList names = CopyNames(folder);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        const QString copy = folder + '/' + *name;
        versions.append({copy, TakenFromName(*name).toLocalTime(), QFileInfo(copy).size()});
    }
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

    const QList<BackupVersion> versions = Versions(path);
    if (!versions.isEmpty() && HoldsBytes(versions.front().Path, bytes))
        return true;

    const QString folder = FolderFor(path);
    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("no backup of %1: the folder %2 cannot be made").arg(name, folder);
        return false;
    }
    // Never the same name twice, and never a name that sorts before the newest copy.
    QDateTime taken = QDateTime::currentDateTimeUtc();
    if (!versions.isEmpty() && taken <= versions.front().Taken)
        taken = versions.front().Taken.toUTC().addMSecs(1);
    // Through the same safe save as the saved games: on the disk before the file it stands
    // for is replaced, not merely in the system's cache.
    if (FileProblem problem;
        !WriteBytes(folder + '/' + taken.toString(NameFormat), bytes, problem)) {
        reason = QStringLiteral("no backup of %1: %2").arg(name, problem.Detail);
        return false;
    }
    DropOldest(folder);
    return true;
}

void BackupStore::DropOldest(const QString& folder) const {
    const QStringList names = CopyNames(folder);
    for (qsizetype i = 0; i < names.size() - KeptVersions; ++i)
        QFile::remove(folder + '/' + names[i]);
}
