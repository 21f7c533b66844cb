#include "platform/SettingsStore.h"

#include <QSettings>
#include <QVariant>

namespace {

const char* const Organisation = "Morvand";
const char* const Application = "Tarnwick";
const char* const Version = "1.3.1";

} // namespace

bool WriteSetting(const QString& name, const QString& value) {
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
    const QSettings settings(Organisation, Application);
    const QVariant stored = settings.value(name);
    // Only strings count: a number or a list stored by another tool is ignored.
    if (stored.typeId() != QMetaType::QString)
        return false;
    value = stored.toString();
    return true;
}

void WriteProfileInt(const QString& section, const QString& entry, int value) {
    // An INI file of its own, beside but apart from the settings.
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, Organisation, Application);
    profile.setValue(section + '/' + entry, value);
}
