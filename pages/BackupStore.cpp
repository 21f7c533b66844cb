#include "pages/BackupStore.h"

#include "formats/RegularFile.h"
#include "formats/SavedGameFile.h"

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

} // namespace

BackupStore::BackupStore(const QString& game) : Game(game) {}

QString BackupStore::Root() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/backups";
}

QString BackupStore::GameFolder() const {
    return Root() + '/' + Game;
}

QString BackupStore::FolderFor(const QString& path) const {
    return GameFolder() + '/' + QFileInfo(path).fileName();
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
    if (!source.exists())
        return true; // a new file replaces nothing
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
    if (!versions.isEmpty()) {
        QFile newest(versions.front().Path);
        if (newest.open(QIODevice::ReadOnly) && newest.readAll() == bytes)
            return true;
    }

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
