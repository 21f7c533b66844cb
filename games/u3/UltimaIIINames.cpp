/*
 * Holds the fixed lists of the Ultima III page: letter codes, item names in code order, and places
 * with their tiles. An accessor builds its list on the first call as a function-local static and
 * returns a reference to that one object. The weapon and armour codes and the store lists are
 * derived from Weapons() and Armours(), so an edit there reaches them too. For places, Entries
 * makes the display text and Joined the plain table from the same pair of town and dungeon tables,
 * which keeps both in the same order.
 */
#include "games/u3/UltimaIIINames.h"

namespace UltimaIIINames {

namespace {

// The lists show headings and blank lines between towns and dungeons; those have no place.
QStringList Entries(const PlaceTable& towns, const PlaceTable& dungeons) {
    // These rows shift the list against the joined table, so a row number is not a place index. In
    // the Go to list, Dawn is row 3 and place 0, while Clues is row 17 and place 12, because two
    // more rows follow the twelve towns.
    QStringList entries{"Not Specified", "", "---- TOWNES,.. ----"};
    for (const auto& place : towns)
        entries << place.first;
    entries << ""
            << "---- DUNGEONS ----";
    for (const auto& place : dungeons)
        entries << place.first;
    return entries;
}

// Takes the towns by value, so the insert extends a copy and leaves the shared table as it was.
PlaceTable Joined(PlaceTable towns, const PlaceTable& dungeons) {
    towns.insert(towns.end(), dungeons.begin(), dungeons.end());
    return towns;
}

// Built during static initialisation, so the accessors that read these tables must not be called
// from another file's static initialiser: they could keep a list made from an unbuilt table.
const PlaceTable GoToTowns{
    {"Dawn", {37, 53}},        {"Devil Guard", {18, 31}}, {"Death Gultch", {56, 31}},
    {"Exodus", {10, 53}},      {"Fawn", {30, 2}},         {"Grey", {7, 44}},
    {"LB's Castle", {45, 18}}, {"LB's Town", {46, 19}},   {"Montor East", {49, 58}},
    {"Montor West", {47, 58}}, {"Moon", {6, 13}},         {"Yew", {34, 16}},
};
const PlaceTable GoToDungeons{
    {"Clues", {58, 44}},         {"Dardins Pit", {46, 7}},     {"Doom", {19, 57}},
    {"Fires of Hell", {49, 34}}, {"Mine of Morinia", {9, 28}}, {"Perinian Depths", {56, 6}},
    {"Time Awaits", {58, 30}},
};

// Dawn and Yew have no boat tile, so a row here does not match the same row of the Go to list.
const PlaceTable BoatTowns{
    {"Devil Guard", {19, 31}}, {"Death Gultch", {54, 31}}, {"Exodus", {10, 54}},
    {"Fawn", {30, 3}},         {"Grey", {7, 46}},          {"LB's Castle", {46, 18}},
    {"LB's Town", {47, 19}},   {"Montor East", {49, 59}},  {"Montor West", {47, 59}},
    {"Moon", {6, 15}},
};
const PlaceTable BoatDungeons{{"Clues", {58, 48}}, {"Mine of Morinia", {6, 28}}};

// Each tile is one step from the Go to tile of the same name: Dawn is {37, 53} there and {37, 52}
// here.
const PlaceTable HorseTowns{
    {"Dawn", {37, 52}},      {"Devil Guard", {18, 30}}, {"Death Gultch", {56, 32}},
    {"Fawn", {29, 2}},       {"Grey", {7, 43}},         {"LB's Castle", {44, 18}},
    {"LB's Town", {46, 20}}, {"Montor East", {50, 58}}, {"Montor West", {46, 58}},
    {"Moon", {6, 14}},       {"Yew", {34, 15}},
};
const PlaceTable HorseDungeons{
    {"Clues", {58, 45}},         {"Dardins Pit", {45, 7}},     {"Doom", {20, 57}},
    {"Fires of Hell", {49, 35}}, {"Mine of Morinia", {8, 28}}, {"Perinian Depths", {56, 7}},
};

} // namespace

const CodeList& Sexes() {
    static const CodeList list{{'F', "Female"}, {'M', "Male"}, {'O', "Other"}};
    return list;
}

const CodeList& Classes() {
    static const CodeList list{{'F', "Fighter"},   {'R', "Ranger"},    {'W', "Wizard"},
                               {'B', "Barbarian"}, {'C', "Cleric"},    {'T', "Thief"},
                               {'D', "Druid"},     {'A', "Alchemist"}, {'I', "Illusionist"},
                               {'L', "Lark"},      {'P', "Paladin"}};
    return list;
}

const CodeList& Races() {
    // The letter is not always the initial: Hobbit is 'B'. Letters also repeat between lists, 'D'
    // being Dwarf here, Druid in Classes() and Dead in Healths().
    static const CodeList list{
        {'H', "Human"}, {'E', "Elf"}, {'D', "Dwarf"}, {'B', "Hobbit"}, {'F', "Fuzzy"}};
    return list;
}

const CodeList& Healths() {
    static const CodeList list{{'G', "Good"}, {'D', "Dead"}, {'P', "Poisoned"}, {'S', "Asleep"}};
    return list;
}

const CodeList& WeaponCodes() {
    static const CodeList list(Weapons());
    return list;
}

const CodeList& ArmourCodes() {
    static const CodeList list(Armours());
    return list;
}

const QStringList& Weapons() {
    // Position is the code, Dagger 1 and Exotic 15, so inserting or reordering a name changes what
    // existing codes mean.
    static const QStringList names{"Hands",  "Dagger",   "Mace",     "Sling",  "Axe",      "Bow",
                                   "Sword",  "2H Sword", "+2 Axe",   "+2 Bow", "+2 Sword", "Gloves",
                                   "+4 Axe", "+4 Bow",   "+4 Sword", "Exotic"};
    return names;
}

const QStringList& Armours() {
    static const QStringList names{"Skin",  "Cloth",    "Leather",  "Chain",
                                   "Plate", "+2 Chain", "+2 Plate", "Exotic"};
    return names;
}

const QStringList& WeaponStores() {
    // Dropping "Hands" makes an index here one less than the weapon code: Dagger is index 0 but
    // code 1.
    static const QStringList names = Weapons().mid(1);
    return names;
}

const QStringList& ArmourStores() {
    static const QStringList names = Armours().mid(1);
    return names;
}

const QStringList& MarkAndCardBits() {
    static const QStringList names{"cardOfLove",  "cardOfSol",  "cardOfMoon",  "cardOfDeath",
                                   "markOfForce", "markOfFire", "markOfSnake", "markOfKings"};
    return names;
}

const QStringList& GoToEntries() {
    static const QStringList entries = Entries(GoToTowns, GoToDungeons);
    return entries;
}

const PlaceTable& GoToPlaces() {
    static const PlaceTable places = Joined(GoToTowns, GoToDungeons);
    return places;
}

const QStringList& BoatEntries() {
    static const QStringList entries = Entries(BoatTowns, BoatDungeons);
    return entries;
}

const PlaceTable& BoatPlaces() {
    static const PlaceTable places = Joined(BoatTowns, BoatDungeons);
    return places;
}

const QStringList& HorseEntries() {
    static const QStringList entries = Entries(HorseTowns, HorseDungeons);
    return entries;
}

const PlaceTable& HorsePlaces() {
    static const PlaceTable places = Joined(HorseTowns, HorseDungeons);
    return places;
}

} // namespace UltimaIIINames
