#pragma once

#include "formats/CodeList.h"

#include <QStringList>

// The Ultima V page's lists. One code space of 48 items serves both what a character
// wears and the party's item counts; the stores index their counts by list position.
namespace UltimaVNames {

const CodeList& Sexes();
const CodeList& Classes();
const CodeList& Healths();

const QStringList& Items(); // indexed by item code 0..47
const QStringList& Spells();
const QStringList& Scrolls();
const QStringList& Potions();
const QStringList& Reagents();

// The item codes of one kind: helms 0..3, shields 4..8, armours 9..15, weapons 16..41,
// rings 42..44, amulets 45..47.
struct ItemRange {
    int First;
    int Count;
};
inline constexpr ItemRange HelmCodes{0, 4};
inline constexpr ItemRange ShieldCodes{4, 5};
inline constexpr ItemRange ArmourCodes{9, 7};
inline constexpr ItemRange WeaponCodes{16, 26};
inline constexpr ItemRange RingCodes{42, 3};
inline constexpr ItemRange AmuletCodes{45, 3};

QStringList ItemsOf(ItemRange range);
// The items of each kind, as the party's stores list them.
const QStringList& Helms();
const QStringList& Shields();
const QStringList& Armours();
const QStringList& Weapons();
const QStringList& Rings();
const QStringList& Amulets();

// What a character's equipment byte shows: any item by its code, and 0xFF as nothing,
// which the weapon shows as "Hands", the armour as "Skin" and the other four as "None".
const CodeList& ItemCodesOrHands();
const CodeList& ItemCodesOrSkin();
const CodeList& ItemCodesOrNone();

// The map byte: Britannia or the Underworld; any other value numbers a floor.
const CodeList& Maps();

} // namespace UltimaVNames
