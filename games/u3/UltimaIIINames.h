#pragma once

#include "formats/CodeList.h"

#include <QStringList>

#include <utility>
#include <vector>

// The Ultima III page's lists: the letter codes its combos show, the item names whose
// positions are the weapon and armour codes, and the places of its "Go to" and object lists.
namespace UltimaIIINames {

struct Tile {
    quint32 X = 0, Y = 0; // longitude (column), latitude (row)
};
using PlaceTable = std::vector<std::pair<QString, Tile>>;

const CodeList& Sexes();
const CodeList& Classes();
const CodeList& Races();
const CodeList& Healths();
const CodeList& WeaponCodes(); // the weapon table, code = position
const CodeList& ArmourCodes(); // the armour table, code = position

const QStringList& Weapons(); // "Hands" first: code 0 has a count in memory only
const QStringList& Armours(); // "Skin" first: likewise
// The items the file keeps a count of: every code but 0, "Dagger" and "Cloth" first.
const QStringList& WeaponStores();
const QStringList& ArmourStores();

// A character's cards (bits 0..3) and marks (bits 4..7), bit 0 first.
const QStringList& MarkAndCardBits();

const QStringList& GoToEntries();
const PlaceTable& GoToPlaces(); // where the party stands
const QStringList& BoatEntries();
const PlaceTable& BoatPlaces(); // a tile of water beside each place
const QStringList& HorseEntries();
const PlaceTable& HorsePlaces();

} // namespace UltimaIIINames
