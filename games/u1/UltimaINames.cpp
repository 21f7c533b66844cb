#include "games/u1/UltimaINames.h"

namespace UltimaINames {

const CodeList& Sexes() {
    static const CodeList list{{1, "Female"}, {0, "Male"}};
    return list;
}

const CodeList& Classes() {
    static const CodeList list{{0, "Fighter"}, {1, "Clerc"}, {2, "Wizard"}, {3, "Thief"}};
    return list;
}

const CodeList& Races() {
    static const CodeList list{{0, "Human"}, {1, "Elf"}, {2, "Dwarf"}, {3, "Bobbit"}};
    return list;
}

const QStringList& Spells() {
    static const QStringList names{"Open",      "Unlock", "Magic Missile", "Steal",   "Ladder Down",
                                   "Ladder Up", "Blink",  "Create",        "Destroy", "Kill"};
    return names;
}

const QStringList& Armours() {
    static const QStringList names{"Leather Armor", "Chain Mail",   "Plate Mail",
                                   "Vacuum Suit",   "Reflect Suit", ""};
    return names;
}

const QStringList& Weapons() {
    static const QStringList names{"Daggers",     "Mace",        "Axe",          "Rope & Spikes",
                                   "Sword",       "Great Sword", "Bow & Arrows", "Amulet",
                                   "Wand",        "Staff",       "Triangle",     "Pistol",
                                   "Light Sword", "Phazor",      "Blaster",      ""};
    return names;
}

const QStringList& GoToPlaces() {
    static const QStringList names{"Not Specified",      "", "---- TOWNES,.. ----", "", "",
                                   "---- DUNGEONS ----", ""};
    return names;
}

} // namespace UltimaINames
