#include "platform/SettingsStore.h"

#include "formats/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const char* const Organisation = "Morvand";
const char* const Application = "Tarnwick";
const char* const Version = "1.3.1";

#ifndef Q_OS_WIN
QString StoreFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           Organisation;
}

// Where QSettings(Organisation, Application) keeps its file on Unix (".conf") and where the
// profile's INI file lies beside it.
QString StoreFile(const char* extension) {
    return StoreFolder() + '/' + Application + extension;
}
#endif

// Opened by its file's name, not by organisation and application: so constructed, QSettings
// would also read at once Morvand.conf beside the folder and both names again in every folder
// of XDG_CONFIG_DIRS, fallbacks this program never writes, any of which could block it. The
// settings are ".conf", the profile an INI file of its own beside them. On Windows both are the
// registry key HKEY_CURRENT_USER\Software\Morvand\Tarnwick, as ever: Windows keeps no INI
// file of a user's program.
QSettings Store(const char* extension) {
#ifdef Q_OS_WIN
    Q_UNUSED(extension);
    return QSettings(Organisation, Application);
#else
    return QSettings(StoreFile(extension), QSettings::IniFormat);
#endif
}

// The files QSettings opens itself, found without it: each store and the lock file it takes
// beside it to write. A named pipe there blocks the program; a folder in the lock's place
// keeps it waiting for ever for a lock it can never take; a huge lock file is read whole to
// see who holds it.
QStringList StoreFiles() {
#ifdef Q_OS_WIN
    return {};
#else
    QStringList files;
    for (const char* extension : {".conf", ".ini"})
        files << StoreFile(extension) << StoreFile(extension) + ".lock";
    return files;
#endif
}

// The store's folder, or the nearest part of it that exists, must be a folder: otherwise
// QSettings can make no file there and each write fails.
QString FolderInTheStoresWay() {
#ifdef Q_OS_WIN
    return {};
#else
    QFileInfo part(StoreFolder());
    while (!part.exists() && !part.isSymLink() && part.path() != part.filePath())
        part.setFile(part.path());
    return part.isDir() ? QString() : part.filePath();
#endif
}

// Far more than the few paths this program keeps: a larger file is none of its settings, and
// the settings library would read all of it into memory, and parse it, before the window shows.
constexpr qint64 MostSettingsBytes = 1024 * 1024;

// What keeps the settings library away from one of its files; empty when nothing does.
QString UnusableReason(const QString& file) {
    if (QString reason = NotRegularFileReason(file); !reason.isEmpty())
        return reason;
    if (const QFileInfo info(file); info.isFile() && info.size() > MostSettingsBytes)
        return QStringLiteral("has more than %1 bytes and is left as it is").arg(MostSettingsBytes);
    return {};
}

QString Problem(const QString& path, const QString& reason) {
    return QStringLiteral("%1 %2: settings are neither read nor kept this time")
        .arg(QDir::toNativeSeparators(path), reason);
}

#ifdef Q_OS_WIN
// The settings library reads an expandable string (REG_EXPAND_SZ) and binary data as plain
// strings, its %VARIABLES% or bytes left as they are, which no path of the player's is: only a
// value of the plain string type counts.
bool IsPlainStringValue(const QString& name) {
    // A name "group/value" is the value "value" of the key's subkey "group".
    const qsizetype slash = name.lastIndexOf('/');
    QString key = QStringLiteral("Software\\") + Organisation + '\\' + Application;
    if (slash >= 0)
        key += '\\' + name.left(slash).replace('/', '\\');
    const QString value = name.mid(slash + 1);
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.utf16()), 0,
                      KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    const LSTATUS status = RegQueryValueExW(opened, reinterpret_cast<const wchar_t*>(value.utf16()),
                                            nullptr, &type, nullptr, nullptr);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS && type == REG_SZ;
}
#endif

} // namespace

QString SettingsStoreProblem() {
    if (const QString folder = FolderInTheStoresWay(); !folder.isEmpty())
        return Problem(folder, QStringLiteral("is not a folder"));
    for (const QString& file : StoreFiles())
        if (const QString reason = UnusableReason(file); !reason.isEmpty())
            return Problem(file, reason);
    return {};
}

bool WriteSetting(const QString& name, const QString& value) {
    if (!SettingsStoreProblem().isEmpty())
        return false;
    QSettings settings = Store(".conf");
    if (!settings.isWritable())
        return false;
    // Every Save remembers its path; rewriting the same value would cost a locked,
    // synced rewrite of the whole store each time.
    if (settings.value(name) == QVariant(value) &&
        settings.value(QStringLiteral("Version")) == QVariant(QString::fromLatin1(Version)))
        return true;
    settings.setValue(name, value);
    settings.setValue(QStringLiteral("Version"), QString::fromLatin1(Version));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool ReadSetting(const QString& name, QString& value) {
    if (!SettingsStoreProblem().isEmpty())
        return false;
    const QSettings settings = Store(".conf");
    const QVariant stored = settings.value(name);
    // Only strings count: a number or a list stored by another tool is ignored.
    if (stored.typeId() != QMetaType::QString)
        return false;
#ifdef Q_OS_WIN
    if (!IsPlainStringValue(name))
        return false;
#endif
    value = stored.toString();
    return true;
}

void WriteProfileInt(const QString& section, const QString& entry, int value) {
    if (!SettingsStoreProblem().isEmpty())
        return;
    QSettings profile = Store(".ini");
    profile.setValue(section + '/' + entry, value);
}
