/*
 * Supplies the texts for coded bytes and for counted stores, each list built on the first call and
 * returned by the same reference afterwards. A CodeList ties a text to a stored code, while in a
 * QStringList the position alone carries the meaning. The lists of helms, shields, armours,
 * weapons, rings and amulets are slices of Items, and the three equipment lists are built on Items
 * too, so its order governs all nine.
 */
#include "games/u5/UltimaVNames.h"

namespace UltimaVNames {

const CodeList& Sexes() {
    // The entries do not follow their codes, 0x0C coming before 0x0B, so a position in this list
    // must not be taken for the stored byte.
    static const CodeList list{{0x0C, "Female"}, {0x0B, "Male"}};
    return list;
}

const CodeList& Classes() {
    // The limits on magic points switch on the same letters 'A', 'M' and 'B', so a letter changed
    // here has to change there as well.
    static const CodeList list{{'A', "Avatar"}, {'B', "Bard"}, {'F', "Fighter"}, {'M', "Mage"}};
    return list;
}

const CodeList& Healths() {
    static const CodeList list{{'G', "Good"}, {'D', "Dead"}, {'S', "Asleep"}, {'P', "Poisoned"}};
    return list;
}

const QStringList& Items() {
    // The groups must keep the order and sizes of the ItemRange constants: 4 + 5 + 7 names come
    // before the weapons, which puts "Dagger" at code 16. A name inserted or removed would shift
    // the code of every item after it.
    static const QStringList names{
        // helms
        "Leather Helm", "Chain Coif", "Iron Helm", "Spiked Helm",
        // shields
        "Small Shield", "Large Shield", "Spiked Shield", "Magic Shield", "Jeweled Shield",
        // armours
        "Cloth", "Leather", "Ring Mail", "Scale", "Chain", "Plate", "Mystic Armor",
        // weapons
        "Dagger", "Sling", "Club", "Flaming Oil", "Main Gauche", "Spear", "Throwing Axe",
        "Short Sword", "Mace", "Morning Star", "Bow", "Arrows", "Crossbow", "Quarrels",
        "Long Sword", "2H Hammer", "2H Axe", "2H Sword", "Halberd", "Chaos Sword", "Magic Bow",
        "Silver Sword", "Magic Axe", "Glass Sword", "Jeweled Sword", "Mystic Sword",
        // rings
        "Invisibility", "Protection", "Regeneration",
        // amulets
        "A. of Turning", "Spiked Collar", "Ankh"};
    return names;
}

const QStringList& Spells() {
    // The order is data, not presentation: "In Lor" is position 0 and "An Tym" position 47, and
    // sorting the names would attach counts to the wrong spells.
    static const QStringList names{
        "In Lor",          "Grav Por",     "An Zu",        "An Nox",       "Mani",
        "An Ylem",         "An Sanct",     "An Xen Corp",  "Rel Hur",      "In Wis",
        "Kal Xen",         "In Xen Mani",  "Vas Lor",      "Vas Flam",     "In Flam Grav",
        "In Nox Grav",     "In Zu Grav",   "In Por",       "An Grav",      "In Sanct",
        "In Sanct Grav",   "Uus Por",      "Des Por",      "Wis Quas",     "In Bet Xen",
        "An Ex Por",       "In Ex Por",    "Vas Mani",     "In Zu",        "Rel Tym",
        "In Vas Por Ylem", "Quas An Wis",  "In An",        "Wis An Ylem",  "An Xen Ex",
        "Rel Xen Bet",     "Sanct Lor",    "Xen Corp",     "In Quas Xen",  "In Quas Wis",
        "In Nox Hur",      "In Quas Corp", "In Mani Corp", "Kal Xen Corp", "In Vas Grav Corp",
        "In Flam Hur",     "Vas Rel Por",  "An Tym"};
    return names;
}

const QStringList& Scrolls() {
    // Scrolls carry spell names but have their own numbering: "Vas Lor" is 0 here and 12 in
    // Spells.
    static const QStringList names{"Vas Lor",    "Rel Hur",      "In Sanct",     "In An",
                                   "In Nox Hur", "Kal Xen Corp", "In Mani Corp", "An Tym"};
    return names;
}

const QStringList& Potions() {
    static const QStringList names{"Blue",   "Yellow", "Red",   "Green",
                                   "Orange", "Purlpe", "Black", "White"};
    return names;
}

const QStringList& Reagents() {
    static const QStringList names{"Sulfur Ash", "Ginseng",     "Garlic",     "Spider Silk",
                                   "Blood Moss", "Black Pearl", "Nightshade", "Mandrake"};
    return names;
}

QStringList ItemsOf(ItemRange range) {
    // Position p of the result stands for item code First + p: with ShieldCodes {4, 5}, position 2
    // is "Spiked Shield", code 6. A range reaching past the end would be cut short by mid without
    // any error.
    return Items().mid(range.First, range.Count);
}

const QStringList& Helms() {
    // ItemsOf returns a temporary, so the slice is held in a static to keep the returned reference
    // valid; the five functions after this one do the same.
    static const QStringList names = ItemsOf(HelmCodes);
    return names;
}

const QStringList& Shields() {
    static const QStringList names = ItemsOf(ShieldCodes);
    return names;
}

const QStringList& Armours() {
    static const QStringList names = ItemsOf(ArmourCodes);
    return names;
}

const QStringList& Weapons() {
    static const QStringList names = ItemsOf(WeaponCodes);
    return names;
}

const QStringList& Rings() {
    static const QStringList names = ItemsOf(RingCodes);
    return names;
}

const QStringList& Amulets() {
    static const QStringList names = ItemsOf(AmuletCodes);
    return names;
}

const CodeList& ItemCodesOrHands() {
    // 0xFF lies outside the item codes 0 to 47, so the extra entry cannot collide with an item.
    static const CodeList list(Items(), {{0xFF, "Hands"}});
    return list;
}

const CodeList& ItemCodesOrSkin() {
    static const CodeList list(Items(), {{0xFF, "Skin"}});
    return list;
}

const CodeList& ItemCodesOrNone() {
    static const CodeList list(Items(), {{0xFF, "None"}});
    return list;
}

const CodeList& Maps() {
    // UltimaVTravel's namespace constants call this during static initialisation; a static inside
    // the function is built on that first call, whichever source file is initialised first.
    static const CodeList list{{0x00, "Britannia"}, {0xFF, "Underworld"}};
    return list;
}

} // namespace UltimaVNames
