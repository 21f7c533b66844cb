#pragma once

#include <QString>

// Both take savedGame, the page's open saved game (empty: the one remembered under
// title + " Saved Game Path"): the program is looked for in its game's folder.

// Asks for the game's executable; on a choice stores it in exePath and under
// title + " Exe Path". Returns the status line text for the outcome.
QString SetExecutable(const QString& title, QString& exePath, const QString& savedGame = {});

// Starts the game from its own folder, asking for it first when exePath is empty; a game in a
// GOG folder starts as GOG's shortcut starts it, so it plays from the copy the editor sees.
// The editor does not wait for the game. Returns the status line text for what was started or
// why nothing was; empty when the player cancelled the choice.
QString LaunchGame(const QString& title, QString& exePath, const QString& savedGame = {});
