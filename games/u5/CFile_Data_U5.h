#pragma once

#include "formats/SavedGameFile.h"

#include <array>

// An Ultima V saved game ("saved*.*"), 4192 bytes: a roster of sixteen 32-byte characters,
// the party's supplies, quest items and stores, its map and position, and a long run the
// editor does not interpret. Numbers are LE16 or single bytes; every byte not interpreted is
// kept and written back as read.
class CFile_Data_U5 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 4192;

    // One roster entry; offsets are from the start of the entry, which begins at
    // 0x002 + 0x20 * index. The six equipment bytes hold an item code, or 0xFF for nothing.
    struct Character {
        std::array<char, 9> Name{}; // 0x00 raw, zero-padded, not always zero-terminated
        quint8 Sex = 0;             // 0x09 0x0B male, 0x0C female
        quint8 Class = 0;           // 0x0A 'A' Avatar, 'B' Bard, 'F' Fighter, 'M' Mage
        quint8 Health = 0;          // 0x0B 'G' Good, 'D' Dead, 'P' Poisoned, 'S' Asleep
        quint8 Strength = 0;        // 0x0C
        quint8 Dexterity = 0;       // 0x0D
        quint8 Intelligence = 0;    // 0x0E
        quint8 MagicPoints = 0;     // 0x0F
        quint32 HitPoints = 0;      // 0x10 LE16
        quint32 MaxHitPoints = 0;   // 0x12 LE16
        quint32 Experience = 0;     // 0x14 LE16
        quint8 Level = 0;           // 0x16
        quint32 Unknown17 = 0;      // 0x17 LE16
        quint8 HelmWorn = 0;        // 0x19 item code 0..3
        quint8 ArmourWorn = 0;      // 0x1A item code 9..15
        quint8 WeaponHeld = 0;      // 0x1B item code 16..41
        quint8 ShieldUsed = 0;      // 0x1C item code 4..8
        quint8 RingWorn = 0;        // 0x1D item code 42..44
        quint8 AmuletWorn = 0;      // 0x1E item code 45..47
        quint8 Unknown1F = 0;       // 0x1F
    };

    quint32 Unknown000 = 0;                 // 0x000 LE16
    std::array<Character, 16> Characters{}; // 0x002
    quint32 Food = 0;                       // 0x202 LE16
    quint32 Gold = 0;                       // 0x204 LE16
    quint8 Keys = 0;                        // 0x206
    quint8 Gems = 0;                        // 0x207
    quint8 Torches = 0;                     // 0x208
    // Quest items: held when not zero; the page writes 0xFF and 0x00.
    quint8 Grapple = 0;          // 0x209
    quint8 MagicCarpet = 0;      // 0x20A
    quint8 SkullKeys = 0;        // 0x20B a count, not a quest item
    quint8 Unknown20C = 0;       // 0x20C
    quint8 Amulet = 0;           // 0x20D
    quint8 Crown = 0;            // 0x20E
    quint8 Sceptre = 0;          // 0x20F
    quint8 ShardOfFalsehood = 0; // 0x210
    quint8 ShardOfHatred = 0;    // 0x211
    quint8 ShardOfCowardice = 0; // 0x212
    quint8 Unknown213 = 0;       // 0x213
    quint8 Spyglass = 0;         // 0x214
    quint8 ShipPlans = 0;        // 0x215
    quint8 Sextant = 0;          // 0x216
    quint8 PocketWatch = 0;      // 0x217
    quint8 BlackBadge = 0;       // 0x218
    quint8 SandalwoodBox = 0;    // 0x219
    // The party's item counts, one run of 48 in the file indexed by item code (code c at
    // 0x21A + c), split here by kind.
    std::array<quint8, 4> HelmCounts{};    // 0x21A codes 0..3
    std::array<quint8, 5> ShieldCounts{};  // 0x21E codes 4..8
    std::array<quint8, 7> ArmourCounts{};  // 0x223 codes 9..15
    std::array<quint8, 26> WeaponCounts{}; // 0x22A codes 16..41
    std::array<quint8, 3> RingCounts{};    // 0x244 codes 42..44
    std::array<quint8, 3> AmuletCounts{};  // 0x247 codes 45..47
    std::array<quint8, 48> SpellCounts{};  // 0x24A In Lor .. An Tym
    std::array<quint8, 8> ScrollCounts{};  // 0x27A
    std::array<quint8, 8> PotionCounts{};  // 0x282
    std::array<quint8, 32> Unknown28A{};   // 0x28A
    // 0x2AA Sulfur Ash, Ginseng, Garlic, Spider Silk, Blood Moss, Black Pearl, Nightshade,
    // Mandrake.
    std::array<quint8, 8> ReagentCounts{};
    std::array<quint8, 32> Unknown2B2{};   // 0x2B2
    quint8 Unknown2D2 = 0;                 // 0x2D2
    std::array<quint8, 28> Unknown2D3{};   // 0x2D3
    quint8 Map = 0;                        // 0x2EF 0 Britannia, 0xFF Underworld; others kept
    quint8 Longitude = 0;                  // 0x2F0 nibbles are the letters A..P
    quint8 Latitude = 0;                   // 0x2F1
    std::array<quint8, 3438> Unknown2F2{}; // 0x2F2 to the end

    // Zeroes the roster's names, statistics and equipment (each character then a Female
    // Fighter in Good health), the first word, the supplies and quest bytes, all counts and
    // the position. Leaves the map byte and the unknown bytes and runs.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
