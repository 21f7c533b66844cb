#include "games/u2/UltimaIINames.h"

namespace UltimaIINames {

const CodeList& Sexes() {
    static const CodeList list{{'F', "Female"}, {'M', "Male"}};
    return list;
}

const CodeList& Classes() {
    static const CodeList list{{0, "Fighter"}, {1, "Clerc"}, {2, "Wizard"}, {3, "Thief"}};
    return list;
}

const CodeList& Races() {
    static const CodeList list{{0, "Human"}, {1, "Elf"}, {2, "Dwarf"}, {3, "Hobbit"}};
    return list;
}

const QStringList& Spells() {
    static const QStringList names{"Light",  "Down Ladder",   "Up Ladder", "Passwall", "Surface",
                                   "Prayer", "Magic Missile", "Blink",     "Kill"};
    return names;
}

const QStringList& Armours() {
    static const QStringList names{"Cloth", "Leather", "Chain", "Plate", "Reflect", "Power"};
    return names;
}

const QStringList& Weapons() {
    static const QStringList names{"Dagger",      "Mace",        "Axe",    "Bow",        "Sword",
                                   "Great Sword", "Light Sword", "Phaser", "Quick Sword"};
    return names;
}

const QStringList& Items() {
    static const QStringList names{"Rings",        "Wands",         "Staff",       "Boots",
                                   "Cloaks",       "Helms",         "Gems",        "Ankhs",
                                   "Red Gems",     "Skull Keys",    "Green Gem",   "Brass Buttons",
                                   "Blue Tassles", "Strange Coins", "Green Idols", "Tri Lithiums"};
    return names;
}

} // namespace UltimaIINames
