#include "pages/RecentSavedGames.h"

#include "platform/SettingsStore.h"

#include <QDir>

RecentSavedGames::RecentSavedGames(const QString& title) : Title(title) {}

QString RecentSavedGames::Name(int position) const {
    return QStringLiteral("%1/Recent Saved Game %2").arg(Title).arg(position + 1);
}

QStringList RecentSavedGames::Paths() const {
    QStringList paths;
    for (int position = 0; position < Kept; ++position)
        if (QString path; ReadSetting(Name(position), path) && !path.isEmpty())
            paths << path;
    return paths;
}

void RecentSavedGames::Add(const QString& path) const {
    // Kept as the player reads paths, in the system's own separators.
    const QString native = QDir::toNativeSeparators(path);
    QStringList paths = Paths();
    // Opened again, as after each Save: nothing to rewrite.
    if (!paths.isEmpty() && paths.first() == native)
        return;
    paths.removeAll(native);
    paths.prepend(native);
    // Every place is written, so an emptied one forgets what it held.
    for (int position = 0; position < Kept; ++position)
        WriteSetting(Name(position), position < paths.size() ? paths[position] : QString());
}
