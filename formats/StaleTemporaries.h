#pragma once

#include <QString>

// The name of the file a save writes before it takes the saved game's place: short, so that
// a name near the system's limit still leaves room for it.
inline constexpr const char* TemporaryNameTemplate = ".tarnwick-XXXXXX";

// Removes what saves that never finished (the program was killed, the machine stopped) left
// in folder: only regular files named after TemporaryNameTemplate, and only those too old to
// belong to a save still under way.
void RemoveStaleTemporaries(const QString& folder);
