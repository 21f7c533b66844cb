#pragma once

#include <QString>

// The program's remembered paths, one string value per name, under
// organisation "Morvand", application "Tarnwick". Every write also records
// the version that wrote it.
bool WriteSetting(const QString& name, const QString& value);
// True and value set only when a string value of that name exists;
// otherwise value is left as it was.
bool ReadSetting(const QString& name, QString& value);

// The one integer kept in the program's own profile file, apart from the settings.
void WriteProfileInt(const QString& section, const QString& entry, int value);

// Why the settings are neither read nor kept this run, for the player to hear once (a named
// pipe in the place of a settings file or of its lock file would block the program inside the
// settings library, and a file far larger than settings ever are would be read whole; a file in
// the folder's place lets no setting be written); empty when they are. Such a file is left as
// it is.
QString SettingsStoreProblem();
