#pragma once

#include <QString>

// Asks for the game's executable; on a choice stores it in exePath and under
// title + " Exe Path". Returns the status line text for the outcome.
QString SetExecutable(const QString& title, QString& exePath);

// Starts the game from its own folder, asking for it first when exePath is empty; a game in a
// GOG folder starts as GOG's shortcut starts it, so it plays from the copy the editor sees.
// The editor does not wait for the game. Returns the status line text when the game could
// not be started, empty when it started or the player cancelled the choice.
QString LaunchGame(const QString& title, QString& exePath);
