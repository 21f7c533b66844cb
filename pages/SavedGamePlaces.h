#pragma once

#include "formats/DosBoxConfig.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The folders of the player's system the finder looks in, and what they say of the copy a
// game reads.
struct SearchPlace {
    QString Folder;
    int Depth = 0; // how many folders down from Folder are searched
    // The DOSBox set-up that mounts this folder, which tells the copy the game reads; null
    // when the place has none (GOG's folders tell it themselves).
    std::shared_ptr<const DosBoxConfig> Config;
    bool GameReadsHere = false; // a port's own folder, such as xu4's
};

// Where the places are on this system; tests give a fake home.
struct SearchRoots {
    QString Home;
    QString AppData;      // Windows: %APPDATA%
    QString LocalAppData; // Windows: %LOCALAPPDATA%
    QStringList Drives;   // drive roots, such as C:\ on Windows
    QStringList GogGames; // the Ultimas' folders GOG's installer recorded (Windows registry)
    static SearchRoots OfThisSystem();
};

// Every place a saved game of these games is known to be kept: GOG's folders on a drive and
// in Wine and Heroic prefixes, the folders plain DOSBox set-ups mount, xu4's folders. A place
// that is not there is left out.
QList<SearchPlace> SavedGamePlaces(const SearchRoots& roots);
