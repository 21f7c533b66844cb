/*
 * Supplies fixed name and code tables for an Ultima IV saved game. Every function builds its table
 * as a local static on the first call and then returns a reference to that same object, so callers
 * share one read-only copy and may keep the reference. Three code lists are made from the plain
 * name lists, so a class, weapon or armour is spelled in one place. The "Go to" entries and the
 * places are separate tables tied together by the spelling of their names.
 */
#include "games/u4/UltimaIVNames.h"

namespace UltimaIVNames {

// The order is also relied on by the magic point limit, whose table of halves of intelligence is
// indexed by the same class code. Druid is code 3 and takes 3 halves, so intelligence 50 gives 50
// * 3 / 2 = 75. Moving a name here without moving its number there would give a class the wrong
// maximum.
const QStringList& Classes() {
    static const QStringList names{"Mage",   "Bard",    "Fighter", "Druid",
                                   "Tinker", "Paladin", "Ranger",  "Shepherd"};
    return names;
}

// Position 0 is the bare hand, so a character without a weapon needs no special code. Counting
// from there, Sword is code 6 and Mystic Sword code 15. A name inserted in the middle would rename
// every weapon after it.
const QStringList& Weapons() {
    static const QStringList names{"Hands",       "Staff",       "Dagger",     "Sling",
                                   "Mace",        "Axe",         "Sword",      "Bow",
                                   "Crossbow",    "Flaming Oil", "Halberd",    "Magic Axe",
                                   "Magic Sword", "Magic Bow",   "Magic Wand", "Mystic Sword"};
    return names;
}

// As with the weapons, code 0 stands for wearing nothing and has the name Skin; Mystic Robe, the
// last, is code 7.
const QStringList& Armours() {
    static const QStringList names{"Skin",       "Cloth",       "Leather",     "Chain Mail",
                                   "Plate Mail", "Magic Chain", "Magic Plate", "Mystic Robe"};
    return names;
}

// The order is that of the counts and not of the alphabet: Sulfur Ash is count 0 and Mandrake
// count 7. Sorting the names would attach them to the wrong counts.
const QStringList& Reagents() {
    static const QStringList names{"Sulfur Ash", "Ginseng",     "Garlic",     "Spider Silk",
                                   "Blood Moos", "Black Pearl", "Nightshade", "Mandrake"};
    return names;
}

// There is one spell for each letter from A to Z, so a spell's index is its first letter's
// distance from A: Heal is 7 and Z-Down is 25.
const QStringList& Spells() {
    static const QStringList names{
        "Awaken", "Blink",   "Cure",      "Dispell",   "Energy", "Fireball",      "Gate",
        "Heal",   "Iceball", "Jinx",      "Kill",      "Light",  "Magic Missile", "Negate",
        "Open",   "Protect", "Quickness", "Ressurect", "Sleep",  "Tremor",        "Undead",
        "View",   "Winds",   "X-It",      "Y-Up",      "Z-Down"};
    return names;
}

// RuneBits() repeats this order in lower case; the two must change together, or a rune would be
// paired with another virtue.
const QStringList& Virtues() {
    static const QStringList names{"Honesty",   "Compassion", "Valor",        "Justice",
                                   "Sacrifice", "Honor",      "Spirituality", "Humility"};
    return names;
}

// These codes do not start at zero, so each entry carries its own code and the order of the
// entries is free: Female comes first although its code is the higher.
const CodeList& Sexes() {
    static const CodeList list{{0x0C, "Female"}, {0x0B, "Male"}};
    return list;
}

// The codes are the ASCII letters of the states, so a poisoned character holds 'P', which is 0x50.
// Asleep is stored as 'S' and not as its own first letter.
const CodeList& Statuses() {
    static const CodeList list{{'G', "Good"}, {'D', "Dead"}, {'P', "Poisoned"}, {'S', "Asleep"}};
    return list;
}

// Calling Classes() inside the initialiser makes sure the names exist before the code list is
// built from them, whichever of the two functions is called first. Paladin, at position 5, becomes
// code 5.
const CodeList& ClassCodes() {
    static const CodeList list(Classes());
    return list;
}

// Built from Weapons(), so a change to that table's order changes these codes as well.
const CodeList& WeaponCodes() {
    static const CodeList list(Weapons());
    return list;
}

// Built from Armours() in the same way, with Skin as code 0.
const CodeList& ArmourCodes() {
    static const CodeList list(Armours());
    return list;
}

// These are identifiers and not texts for the screen, hence the spelling without blanks. Position
// gives the bit: candleOfLove is third, so it is bit 2, value 0x04.
const QStringList& QuestItemBits() {
    static const QStringList names{"mondainsSkull", "skullDestroyed", "candleOfLove", "bookOfTruth",
                                   "bellOfCourage", "keyOfCourage",   "keyOfLove",    "keyOfTruth"};
    return names;
}

// Positions start again at zero for the second byte. The wheel is bit 1 of it, value 0x02, which
// is 0x0200 when both bytes are taken as one word.
const QStringList& MoreQuestItemBits() {
    static const QStringList names{"silverHorn", "wheel"};
    return names;
}

// Eight names fill the byte: blue is 0x01, red 0x04 and black 0x80.
const QStringList& StoneBits() {
    static const QStringList names{"blue",   "yellow", "red",   "green",
                                   "orange", "purple", "white", "black"};
    return names;
}

// Kept apart from Virtues() because these are lower-case identifiers, while those are names to
// show.
const QStringList& RuneBits() {
    static const QStringList names{"honesty",   "compassion", "valor",        "justice",
                                   "sacrifice", "honor",      "spirituality", "humility"};
    return names;
}

// The headings and "Not Specified" have no match in Places(), so a lookup by name must allow for
// finding nothing. The real places stand in the same order in both tables, and their spelling has
// to stay equal, apostrophes included, as in "LB's Castle".
const QStringList& GoToEntries() {
    static const QStringList names{"Not Specified",
                                   "",
                                   "---- TOWNES,.. ----",
                                   "Britain",
                                   "Buccaneers Den",
                                   "Cove",
                                   "Empath Abbey",
                                   "Jhelom",
                                   "LB's Castle",
                                   "Magincia",
                                   "Minoc",
                                   "Moonglow",
                                   "Paws",
                                   "Serpent's Hold",
                                   "Skara Brae",
                                   "The Lycaeum",
                                   "Trinsic",
                                   "Vesper",
                                   "Yew",
                                   "",
                                   "---- DUNGEONS ----",
                                   "Deceit",
                                   "Despise",
                                   "Destard",
                                   "Wrong",
                                   "Covetous",
                                   "Shame",
                                   "Hythloth",
                                   "",
                                   "---- SHRINES ----",
                                   "Compassion",
                                   "Honesty",
                                   "Honor",
                                   "Humility",
                                   "Justice",
                                   "Sacrifice",
                                   "Spirituality",
                                   "Valor",
                                   "",
                                   "---- SPOILERS----",
                                   "Bell of Courage",
                                   "Book of Truth",
                                   "Candle of Love",
                                   "Mondain's Skull",
                                   "Balloon",
                                   "Wheel",
                                   "Silver Horn",
                                   "Black Stone",
                                   "White Stone",
                                   "Mystic Armour",
                                   "Mystic Weapons",
                                   "Nightshade",
                                   "Mandrake Root"};
    return names;
}

// Each coordinate is two letters from a to p, read as two base-16 digits with a as 0. Britain's
// latitude "gk" is 6 * 16 + 10 = 106 and its longitude "fc" is 5 * 16 + 2 = 82. The entries hold
// pointers to string literals, so copying a Place copies no text and nothing has to be freed.
const std::vector<Place>& Places() {
    static const std::vector<Place> places{{"Britain", "gk", "fc"},
                                           {"Buccaneers Den", "jo", "ii"},
                                           {"Cove", "fk", "ii"},
                                           {"Empath Abbey", "dc", "bm"},
                                           {"Jhelom", "no", "ce"},
                                           {"LB's Castle", "gl", "fg"},
                                           {"Magincia", "kj", "ll"},
                                           {"Minoc", "be", "jp"},
                                           {"Moonglow", "ih", "oi"},
                                           {"Paws", "jb", "gc"},
                                           {"Serpent's Hold", "pb", "jc"},
                                           {"Skara Brae", "ia", "bg"},
                                           {"The Lycaeum", "gl", "nk"},
                                           {"Trinsic", "li", "gk"},
                                           {"Vesper", "dl", "mj"},
                                           {"Yew", "cl", "dk"},
                                           {"Deceit", "ej", "pa"},
                                           {"Despise", "ed", "fl"},
                                           {"Destard", "ki", "ei"},
                                           {"Wrong", "be", "ho"},
                                           {"Covetous", "bl", "jm"},
                                           {"Shame", "gg", "dk"},
                                           {"Hythloth", "pa", "op"},
                                           {"Compassion", "fm", "ia"},
                                           {"Honesty", "ec", "oj"},
                                           {"Honor", "mp", "fb"},
                                           {"Humility", "ni", "oh"},
                                           {"Justice", "al", "ej"},
                                           {"Sacrifice", "cn", "mn"},
                                           {"Spirituality", "bd", "kg"},
                                           {"Valor", "of", "ce"},
                                           {"Bell of Courage", "na", "la"},
                                           {"Book of Truth", "ag", "ag"},
                                           {"Candle of Love", "ab", "bg"},
                                           {"Mondain's Skull", "pf", "mf"},
                                           {"Balloon", "pc", "oj"},
                                           {"Wheel", "nh", "ga"},
                                           {"Silver Horn", "kn", "cn"},
                                           {"Black Stone", "if", "oa"},
                                           {"White Stone", "fa", "ea"},
                                           {"Mystic Armour", "ae", "bg"},
                                           {"Mystic Weapons", "ap", "ai"},
                                           {"Nightshade", "jf", "co"},
                                           {"Mandrake Root", "dg", "lg"}};
    return places;
}

} // namespace UltimaIVNames
