#pragma once

#include "formats/PackedDecimal.h"
#include "formats/SavedGameFile.h"

#include <array>

// An Ultima II player saved game ("player*"): one character in a 256-byte record. The DOS
// game writes the record followed by 0x1A and zeros (384 bytes in all); whatever follows the
// record is kept, so a file keeps its size and content. Most numbers are packed decimal, held
// as the bytes read so that one the game never writes survives until it is given a value.
class CFile_Data_U2 : public SavedGameFile {
public:
    static constexpr qsizetype RecordSize = 256;

    std::array<char, 16> Name{};        // 0x00 raw, zero-padded, not always zero-terminated
    quint8 Sex = 0;                     // 0x10 raw: 'F' Female, 'M' Male
    quint8 Class = 0;                   // 0x11 raw: 0 Fighter, 1 Cleric, 2 Wizard, 3 Thief
    quint8 Race = 0;                    // 0x12 raw: 0 Human, 1 Elf, 2 Dwarf, 3 Hobbit
    quint8 Unknown13 = 0;               // 0x13 raw
    quint8 Unknown14 = 0;               // 0x14 raw
    Bcd2Field Strength;                 // 0x15 BCD2
    Bcd2Field Agility;                  // 0x16 BCD2
    Bcd2Field Stamina;                  // 0x17 BCD2
    Bcd2Field Charisma;                 // 0x18 BCD2
    Bcd2Field Wisdom;                   // 0x19 BCD2
    Bcd2Field Intelligence;             // 0x1A BCD2
    Bcd4HField HitPoints;               // 0x1B BCD4H
    Bcd4HField Food;                    // 0x1D BCD4H
    quint8 Unknown1F = 0;               // 0x1F raw; not always packed decimal, so not decoded
    Bcd4HField Experience;              // 0x20 BCD4H
    Bcd4HField Coins;                   // 0x22 BCD4H
    quint8 Longitude = 0;               // 0x24 raw, 0..63
    quint8 Latitude = 0;                // 0x25 raw, 0..63
    std::array<quint8, 8> Unknown26{};  // 0x26 raw
    Bcd2Field Torches;                  // 0x2E BCD2
    Bcd2Field Keys;                     // 0x2F BCD2
    Bcd2Field Tools;                    // 0x30 BCD2
    std::array<quint8, 16> Unknown31{}; // 0x31 raw
    // 0x41 BCD2 each: Dagger, Mace, Axe, Bow, Sword, Great Sword, Light Sword, Phaser,
    // Quick Sword.
    std::array<Bcd2Field, 9> WeaponCounts{};
    std::array<quint8, 23> Unknown4A{}; // 0x4A raw
    // 0x61 BCD2 each: Cloth, Leather, Chain, Plate, Reflect, Power.
    std::array<Bcd2Field, 6> ArmourCounts{};
    std::array<quint8, 26> Unknown67{}; // 0x67 raw
    // 0x81 BCD2 each: Light, Down Ladder, Up Ladder, Passwall, Surface, Prayer, Magic Missile,
    // Blink, Kill.
    std::array<Bcd2Field, 9> SpellCounts{};
    std::array<quint8, 22> Unknown8A{}; // 0x8A raw
    // 0xA0 BCD2 each: Rings, Wands, Staff, Boots, Cloaks, Helms, Gems, Ankhs, Red Gems,
    // Skull Keys, Green Gem, Brass Buttons, Blue Tassles, Strange Coins, Green Idols,
    // Tri Lithiums.
    std::array<Bcd2Field, 16> ItemCounts{};
    std::array<quint8, 80> UnknownB0{}; // 0xB0 raw, to the end of the record
    QByteArray Trailer;                 // 0x100 whatever the file holds after the record

    // Zeroes the name, the codes, attributes, hit points, food, experience, coins, torches,
    // keys, tools and all counts; leaves the position and every unknown byte.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {RecordSize, 384}; }

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
