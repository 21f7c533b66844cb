#include "platform/SettingsStore.h"

#include "formats/RegularFile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace {

const char* const Organisation = "Morvand";
const char* const Application = "Tarnwick";
const char* const Version = "1.3.1";

// The files the settings library would open, found without it: it reads them as soon as it
// is constructed. On Windows the settings are in the registry, and no pipe can sit in a
// folder.
QStringList StoreFiles() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           '/' + Organisation + '/' + Application;
#ifdef Q_OS_WIN
    return {};
#else
    return {folder + ".conf", folder + ".ini"};
#endif
}

} // namespace

QString SettingsStoreProblem() {
    for (const QString& file : StoreFiles())
        if (const QString reason = NotRegularFileReason(file); !reason.isEmpty())
            return QStringLiteral("%1 %2: settings are neither read nor kept this time")
                .arg(QDir::toNativeSeparators(file), reason);
    return {};
}

bool WriteSetting(const QString& name, const QString& value) {
    if (!SettingsStoreProblem().isEmpty())
        return false;
    QSettings settings(Organisation, Application);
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
    const QSettings settings(Organisation, Application);
    const QVariant stored = settings.value(name);
    // Only strings count: a number or a list stored by another tool is ignored.
    if (stored.typeId() != QMetaType::QString)
        return false;
    value = stored.toString();
    return true;
}

void WriteProfileInt(const QString& section, const QString& entry, int value) {
    if (!SettingsStoreProblem().isEmpty())
        return;
#ifdef Q_OS_WIN
    // The registry, with every other setting: Windows keeps no INI file of a user's program.
    QSettings profile(Organisation, Application);
#else
    // An INI file of its own, beside but apart from the settings.
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, Organisation, Application);
#endif
    profile.setValue(section + '/' + entry, value);
}
