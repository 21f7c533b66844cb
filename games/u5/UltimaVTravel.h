#pragma once

#include "games/u5/UltimaVNames.h"

#include <QString>
#include <QStringList>

#include <vector>

// Where the Ultima V party is: the map byte, shown by name, and two coordinate bytes,
// each shown as two letters 'A'..'P' (high nibble, low nibble).
namespace UltimaVTravel {

inline const QString Britannia = UltimaVNames::Maps().TextFor(0x00);
inline const QString Underworld = UltimaVNames::Maps().TextFor(0xFF);

// The map byte also numbers the floor inside towns and dungeons, so any value other
// than the two maps is shown as its code and kept.
QString MapName(quint8 map);
// The byte a map name stands for; false for a name that stands for none.
bool MapCode(const QString& name, quint8& map);

// A "Go to" destination: its coordinate bytes and whether it lies in the Underworld.
struct Destination {
    const char* Name;
    quint8 Latitude;
    quint8 Longitude;
    bool Underworld;
};

// The "Go to" list in its order: "Not Specified", headings, empty entries and places.
const QStringList& GoToEntries();
// The entries that are places, in list order.
const std::vector<Destination>& Destinations();

} // namespace UltimaVTravel
