#pragma once

#include "formats/SavedGameFile.h"

#include <array>

// An Ultima IV party saved game ("party*.*"), 502 bytes: eight 39-byte characters and what
// the party shares. Numbers are little-endian; every byte the editor does not interpret is
// kept and written back as read.
class CFile_Data_U4 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 502;

    // One member of the party; offsets are from the start of its block, which begins at
    // 0x08 + 39 * index.
    struct Character {
        quint32 HitPoints = 0;    // 0x00 LE16
        quint32 MaxHitPoints = 0; // 0x02 LE16
        quint32 Experience = 0;   // 0x04 LE16
        quint32 Strength = 0;     // 0x06 LE16
        quint32 Dexterity = 0;    // 0x08 LE16
        quint32 Intelligence = 0; // 0x0A LE16
        quint32 MagicPoints = 0;  // 0x0C LE16
        quint32 Unknown0E = 0;    // 0x0E LE16
        quint32 Weapon = 0;       // 0x10 LE16, weapon code 0..15
        quint32 Armour = 0;       // 0x12 LE16, armour code 0..7
        // 0x14 raw, zero-padded. The game leaves junk after the terminating zero, which is
        // kept like any other byte.
        std::array<char, 16> Name{};
        quint8 Sex = 0;    // 0x24 raw: 0x0B male, 0x0C female
        quint8 Class = 0;  // 0x25 raw: 0 Mage .. 7 Shepherd
        quint8 Status = 0; // 0x26 raw: 'G' Good, 'D' Dead, 'P' Poisoned, 'S' Asleep
    };

    quint32 Unknown00 = 0;                 // 0x000 LE32
    quint32 Moves = 0;                     // 0x004 LE32
    std::array<Character, 8> Characters{}; // 0x008
    quint32 Food = 0;                      // 0x140 LE32, in hundredths
    quint32 Gold = 0;                      // 0x144 LE16
    // 0x146 LE16 each, 0 = Avatar in that virtue: Honesty, Compassion, Valor, Justice,
    // Sacrifice, Honor, Spirituality, Humility.
    std::array<quint32, 8> Virtues{};
    quint32 Torches = 0;                    // 0x156 LE16
    quint32 Gems = 0;                       // 0x158 LE16
    quint32 Keys = 0;                       // 0x15A LE16
    quint32 Sextants = 0;                   // 0x15C LE16
    std::array<quint32, 8> ArmourCounts{};  // 0x15E LE16 each, by armour code
    std::array<quint32, 16> WeaponCounts{}; // 0x16E LE16 each, by weapon code
    // 0x18E LE16 each: Sulfur Ash, Ginseng, Garlic, Spider Silk, Blood Moss, Black Pearl,
    // Nightshade, Mandrake.
    std::array<quint32, 8> ReagentCounts{};
    std::array<quint32, 26> MixedSpellCounts{}; // 0x19E LE16 each, Awaken .. Z-Down
    // 0x1D2 bits: 0 Mondain's Skull, 1 the skull destroyed, 2 Candle of Love, 3 Book of Truth,
    // 4 Bell of Courage, 5 Key of Courage, 6 Key of Love, 7 Key of Truth.
    quint8 QuestItemsLow = 0;
    quint8 QuestItemsHigh = 0; // 0x1D3 bits: 0 Silver Horn, 1 Wheel
    quint8 Longitude = 0;      // 0x1D4 raw (x), nibbles are the letters A..P
    quint8 Latitude = 0;       // 0x1D5 raw (y)
    // 0x1D6 bits: Blue, Yellow, Red, Green, Orange, Purple, White, Black.
    quint8 Stones = 0;
    quint8 Runes = 0;                    // 0x1D7 bit n = rune of virtue n
    std::array<quint8, 30> Unknown1D8{}; // 0x1D8 raw, to the end

    // Zeroes everything, then makes each character a female Mage in Good health.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
