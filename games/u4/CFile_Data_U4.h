#pragma once

#include "formats/SavedGameFile.h"

#include <array>

// An Ultima IV party saved game ("party*.*"), 502 bytes: eight 39-byte characters and what
// the party shares. Numbers are little-endian; every byte the editor does not interpret is
// kept and written back as read. The fields are in file order; the walk in CFile_Data_U4.cpp
// gives each one's offset and encoding.
class CFile_Data_U4 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 502;

    // One member of the party.
    struct Character {
        quint32 HitPoints = 0;
        quint32 MaxHitPoints = 0;
        quint32 Experience = 0;
        quint32 Strength = 0;
        quint32 Dexterity = 0;
        quint32 Intelligence = 0;
        quint32 MagicPoints = 0;
        quint32 Unknown0E = 0;
        quint32 Weapon = 0; // weapon code 0..15
        quint32 Armour = 0; // armour code 0..7
        // Zero-padded. The game leaves junk after the terminating zero, which is kept like any
        // other byte.
        std::array<char, 16> Name{};
        quint8 Sex = 0;    // 0x0B male, 0x0C female
        quint8 Class = 0;  // 0 Mage .. 7 Shepherd
        quint8 Status = 0; // 'G' Good, 'D' Dead, 'P' Poisoned, 'S' Asleep
    };

    quint32 Unknown00 = 0;
    quint32 Moves = 0;
    std::array<Character, 8> Characters{};
    quint32 Food = 0; // in hundredths
    quint32 Gold = 0;
    // 0 = Avatar in that virtue: Honesty, Compassion, Valor, Justice, Sacrifice, Honor,
    // Spirituality, Humility.
    std::array<quint32, 8> Virtues{};
    quint32 Torches = 0;
    quint32 Gems = 0;
    quint32 Keys = 0;
    quint32 Sextants = 0;
    std::array<quint32, 8> ArmourCounts{};  // by armour code
    std::array<quint32, 16> WeaponCounts{}; // by weapon code
    // Sulfur Ash, Ginseng, Garlic, Spider Silk, Blood Moss, Black Pearl, Nightshade, Mandrake.
    std::array<quint32, 8> ReagentCounts{};
    std::array<quint32, 26> MixedSpellCounts{}; // Awaken .. Z-Down
    // Bits: 0 Mondain's Skull, 1 the skull destroyed, 2 Candle of Love, 3 Book of Truth,
    // 4 Bell of Courage, 5 Key of Courage, 6 Key of Love, 7 Key of Truth.
    quint8 QuestItemsLow = 0;
    quint8 QuestItemsHigh = 0; // bits: 0 Silver Horn, 1 Wheel
    quint8 Longitude = 0;      // x; the nibbles are the letters A..P
    quint8 Latitude = 0;       // y
    // Bits: Blue, Yellow, Red, Green, Orange, Purple, White, Black.
    quint8 Stones = 0;
    quint8 Runes = 0;                    // bit n = rune of virtue n
    std::array<quint8, 30> Unknown1D8{}; // to the end

    // Zeroes everything, then makes each character a female Mage in Good health.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }
    RecordFields Fields() override;

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
