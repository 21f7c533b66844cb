#pragma once

#include "formats/SavedGameFile.h"

#include <array>

// An Ultima V saved game ("saved*.*"), 4192 bytes: a roster of sixteen 32-byte characters,
// the party's supplies, quest items and stores, its map and position, and a long run the
// editor does not interpret. Numbers are LE16 or single bytes; every byte not interpreted is
// kept and written back as read. The fields are in file order; the walk in CFile_Data_U5.cpp
// gives each one's offset and encoding.
class CFile_Data_U5 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 4192;

    // One roster entry. The six equipment bytes hold an item code, or 0xFF for nothing.
    struct Character {
        std::array<char, 9> Name{}; // zero-padded, not always zero-terminated
        quint8 Sex = 0;             // 0x0B male, 0x0C female
        quint8 Class = 0;           // 'A' Avatar, 'B' Bard, 'F' Fighter, 'M' Mage
        quint8 Health = 0;          // 'G' Good, 'D' Dead, 'P' Poisoned, 'S' Asleep
        quint8 Strength = 0;
        quint8 Dexterity = 0;
        quint8 Intelligence = 0;
        quint8 MagicPoints = 0;
        quint32 HitPoints = 0;
        quint32 MaxHitPoints = 0;
        quint32 Experience = 0;
        quint8 Level = 0;
        quint32 Unknown17 = 0;
        quint8 HelmWorn = 0;   // item code 0..3
        quint8 ArmourWorn = 0; // item code 9..15
        quint8 WeaponHeld = 0; // item code 16..41
        quint8 ShieldUsed = 0; // item code 4..8
        quint8 RingWorn = 0;   // item code 42..44
        quint8 AmuletWorn = 0; // item code 45..47
        quint8 Unknown1F = 0;
    };

    quint32 Unknown000 = 0;
    std::array<Character, 16> Characters{};
    quint32 Food = 0;
    quint32 Gold = 0;
    quint8 Keys = 0;
    quint8 Gems = 0;
    quint8 Torches = 0;
    // Quest items: held when not zero; the page writes 0xFF and 0x00.
    quint8 Grapple = 0;
    quint8 MagicCarpet = 0;
    quint8 SkullKeys = 0; // a count, not a quest item
    quint8 Unknown20C = 0;
    quint8 Amulet = 0;
    quint8 Crown = 0;
    quint8 Sceptre = 0;
    quint8 ShardOfFalsehood = 0;
    quint8 ShardOfHatred = 0;
    quint8 ShardOfCowardice = 0;
    quint8 Unknown213 = 0;
    quint8 Spyglass = 0;
    quint8 ShipPlans = 0;
    quint8 Sextant = 0;
    quint8 PocketWatch = 0;
    quint8 BlackBadge = 0;
    quint8 SandalwoodBox = 0;
    // The party's item counts, one run of 48 in the file indexed by item code, split here by
    // kind.
    std::array<quint8, 4> HelmCounts{};    // codes 0..3
    std::array<quint8, 5> ShieldCounts{};  // codes 4..8
    std::array<quint8, 7> ArmourCounts{};  // codes 9..15
    std::array<quint8, 26> WeaponCounts{}; // codes 16..41
    std::array<quint8, 3> RingCounts{};    // codes 42..44
    std::array<quint8, 3> AmuletCounts{};  // codes 45..47
    std::array<quint8, 48> SpellCounts{};  // In Lor .. An Tym
    std::array<quint8, 8> ScrollCounts{};
    std::array<quint8, 8> PotionCounts{};
    std::array<quint8, 32> Unknown28A{};
    // Sulfur Ash, Ginseng, Garlic, Spider Silk, Blood Moss, Black Pearl, Nightshade, Mandrake.
    std::array<quint8, 8> ReagentCounts{};
    std::array<quint8, 32> Unknown2B2{};
    quint8 Unknown2D2 = 0;
    std::array<quint8, 28> Unknown2D3{};
    quint8 Map = 0;       // 0 Britannia, 0xFF Underworld; others kept
    quint8 Longitude = 0; // the nibbles are the letters A..P
    quint8 Latitude = 0;
    std::array<quint8, 3438> Unknown2F2{}; // to the end

    // Zeroes the roster's names, statistics and equipment (each character then a Female
    // Fighter in Good health), the first word, the supplies and quest bytes, all counts and
    // the position. Leaves the map byte and the unknown bytes and runs.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }
    RecordFields Fields() override;

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
