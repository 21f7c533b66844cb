#pragma once

#include "formats/CodeList.h"

#include <QString>
#include <QStringList>

#include <vector>

// The Ultima IV page's lists: a name's position in its table is the code or the index
// of the count it stands for.
namespace UltimaIVNames {

const QStringList& Classes();  // class code 0..7
const QStringList& Weapons();  // weapon code 0..15
const QStringList& Armours();  // armour code 0..7
const QStringList& Reagents(); // reagent count 0..7
const QStringList& Spells();   // mixed-spell count 0..25, already alphabetical
const QStringList& Virtues();  // virtue value and rune bit 0..7

// The sex and health lists with the codes they stand for.
const CodeList& Sexes();
const CodeList& Statuses();
// The lists above whose positions are codes, as code lists.
const CodeList& ClassCodes();
const CodeList& WeaponCodes();
const CodeList& ArmourCodes();

// The names of the bits of the flag bytes, bit 0 first.
const QStringList& QuestItemBits();     // the low byte
const QStringList& MoreQuestItemBits(); // the high byte
const QStringList& StoneBits();
const QStringList& RuneBits(); // bit n: the rune of virtue n

// "Go to": the list's entries, and the places among them with their letters,
// latitude first, in lower case as the list keeps them.
const QStringList& GoToEntries();
struct Place {
    const char* Name;
    const char* Latitude;
    const char* Longitude;
};
const std::vector<Place>& Places();

} // namespace UltimaIVNames
