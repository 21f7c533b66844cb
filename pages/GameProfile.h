#pragma once

#include "formats/GameLimit.h"

#include <QString>

// A page's constant texts and names, and its game's own limits.
struct GameProfile {
    QString Title;      // also the tab's caption, e.g. "Ultima I"
    QString OpenFilter; // "Description | pattern||"
    QString SaveAsFilter;
    QString SaveAsExtension;
    QString SavedGamePathValue; // settings value of the last saved game
    QString ExePathValue;       // settings value of the executable
    QString ExeFilter;
    QString ExePathSetText;
    QString LoadFailText;
    QString SaveFailText;
    QString SaveAsFailText;
    QString SaveAsCancelText;
    QString FileDescription; // "an Ultima III party file", for refusals by size
    QString Picture;         // image resource of the game's picture
    // Where the common controls sit on this page's template, which differs a little per game.
    int PictureId = 1100;
    int PictureX = 372;
    int StatusFrameWidth = 474;
    // What the game itself refuses, caps or shows wrongly, though the page takes it.
    const GameLimits* Limits = nullptr;
};

// The fields every page derives from its title the same way.
GameProfile MakeGameProfile(const QString& title, const QString& picture);
