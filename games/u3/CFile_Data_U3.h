#pragma once

#include "formats/PackedDecimal.h"
#include "formats/SavedGameFile.h"

#include <array>

// An Ultima III party saved game ("party*.*"): an 18-byte party header and four 64-byte
// characters, 274 bytes. Numbers are packed decimal (two-byte ones low pair first), codes are
// letters, item counts plain bytes. Packed-decimal fields keep the bytes they were read from
// until given a value, so a byte no game writes (0x1A) survives a save. Every byte the editor does
// not interpret is kept.
class CFile_Data_U3 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 274;

    // One member of the party; offsets are from the start of its record, which begins at
    // 0x12 + 0x40 * index.
    struct Character {
        std::array<char, 14> Name{}; // 0x00 raw, zero-padded, not always zero-terminated
        // 0x0E bits 0..3 the cards Love, Sol, Moon, Death; bits 4..7 the marks Force, Fire,
        // Snake, Kings.
        quint8 MarksAndCards = 0;
        Bcd2Field Torches;        // 0x0F BCD2
        quint8 Unknown10 = 0;     // 0x10 raw
        quint8 Health = 0;        // 0x11 raw: 'G' Good, 'D' Dead, 'P' Poisoned, 'S' Asleep
        Bcd2Field Strength;       // 0x12 BCD2
        Bcd2Field Dexterity;      // 0x13 BCD2
        Bcd2Field Intelligence;   // 0x14 BCD2
        Bcd2Field Wisdom;         // 0x15 BCD2
        quint8 Race = 0;          // 0x16 raw: 'H', 'E', 'D', 'B' (Hobbit), 'F' (Fuzzy)
        quint8 Class = 0;         // 0x17 raw: 'F', 'R', 'W', 'B', 'C', 'T', 'D', 'A', 'I', 'L', 'P'
        quint8 Sex = 0;           // 0x18 raw: 'F', 'M', 'O'
        Bcd2Field MagicPoints;    // 0x19 BCD2
        Bcd4LField HitPoints;     // 0x1A BCD4L
        Bcd4LField MaxHitPoints;  // 0x1C BCD4L
        Bcd4LField Experience;    // 0x1E BCD4L
        quint8 Unknown20 = 0;     // 0x20 raw
        Bcd4LField Food;          // 0x21 BCD4L
        Bcd4LField Gold;          // 0x23 BCD4L
        Bcd2Field MagicGems;      // 0x25 BCD2
        Bcd2Field SkullKeys;      // 0x26 BCD2
        Bcd2Field TimeStopPowder; // 0x27 BCD2
        quint8 ArmourWorn = 0;    // 0x28 raw, armour code 0..7
        // 0x29 raw, indexed by armour code: Skin, Cloth, Leather, Chain, Plate, +2 Chain,
        // +2 Plate, Exotic. Skin (code 0) is memory only; code c is at 0x28 + c.
        std::array<quint8, 8> ArmourCounts{};
        quint8 WeaponHeld = 0; // 0x30 raw, weapon code 0..15
        // 0x31 raw, indexed by weapon code: Hands, Dagger, Mace, Sling, Axe, Bow, Sword,
        // 2H Sword, +2 Axe, +2 Bow, +2 Sword, Gloves, +4 Axe, +4 Bow, +4 Sword, Exotic. Hands
        // (code 0) is memory only; code c is at 0x30 + c.
        std::array<quint8, 16> WeaponCounts{};
    };

    quint8 Unknown00 = 0;                  // 0x00 raw
    quint32 Unknown01 = 0;                 // 0x01 LE16
    Bcd4LField Moves;                      // 0x03 BCD4L
    std::array<quint8, 3> Unknown05{};     // 0x05 raw
    quint8 Longitude = 0;                  // 0x08 raw (x)
    quint8 Latitude = 0;                   // 0x09 raw (y)
    std::array<quint8, 8> Unknown0A{};     // 0x0A raw
    std::array<Character, 4> Characters{}; // 0x12, 0x52, 0x92, 0xD2

    // Zeroes moves and position and every byte of the four characters, then makes each a
    // Good Human Fighter, Female. The rest of the header is left as it is.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
