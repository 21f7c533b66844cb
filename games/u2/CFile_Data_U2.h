#pragma once

#include "formats/PackedDecimal.h"
#include "formats/SavedGameFile.h"

#include <array>

// An Ultima II player saved game ("player*"): one character in a 256-byte record. The DOS
// game writes the record followed by 0x1A and zeros (384 bytes in all); whatever follows the
// record is kept, so a file keeps its size and content. Most numbers are packed decimal, held
// as the bytes read so that one the game never writes survives until it is given a value.
// The fields are in file order; the walk in CFile_Data_U2.cpp gives each one's offset and
// encoding.
class CFile_Data_U2 : public SavedGameFile {
public:
    static constexpr qsizetype RecordSize = 256;

    std::array<char, 16> Name{}; // zero-padded, not always zero-terminated
    quint8 Sex = 0;              // 'F' Female, 'M' Male
    quint8 Class = 0;            // 0 Fighter, 1 Cleric, 2 Wizard, 3 Thief
    quint8 Race = 0;             // 0 Human, 1 Elf, 2 Dwarf, 3 Hobbit
    quint8 Unknown13 = 0;
    quint8 Unknown14 = 0;
    Bcd2Field Strength;
    Bcd2Field Agility;
    Bcd2Field Stamina;
    Bcd2Field Charisma;
    Bcd2Field Wisdom;
    Bcd2Field Intelligence;
    Bcd4HField HitPoints;
    Bcd4HField Food;
    quint8 Unknown1F = 0; // not always packed decimal, so not decoded
    Bcd4HField Experience;
    Bcd4HField Coins;
    quint8 Longitude = 0; // 0..63
    quint8 Latitude = 0;  // 0..63
    std::array<quint8, 8> Unknown26{};
    Bcd2Field Torches;
    Bcd2Field Keys;
    Bcd2Field Tools;
    std::array<quint8, 16> Unknown31{};
    // Dagger, Mace, Axe, Bow, Sword, Great Sword, Light Sword, Phaser, Quick Sword.
    std::array<Bcd2Field, 9> WeaponCounts{};
    std::array<quint8, 23> Unknown4A{};
    // Cloth, Leather, Chain, Plate, Reflect, Power.
    std::array<Bcd2Field, 6> ArmourCounts{};
    std::array<quint8, 26> Unknown67{};
    // Light, Down Ladder, Up Ladder, Passwall, Surface, Prayer, Magic Missile, Blink, Kill.
    std::array<Bcd2Field, 9> SpellCounts{};
    std::array<quint8, 22> Unknown8A{};
    // Rings, Wands, Staff, Boots, Cloaks, Helms, Gems, Ankhs, Red Gems, Skull Keys, Green Gem,
    // Brass Buttons, Blue Tassles, Strange Coins, Green Idols, Tri Lithiums.
    std::array<Bcd2Field, 16> ItemCounts{};
    std::array<quint8, 80> UnknownB0{}; // to the end of the record
    QByteArray Trailer;                 // whatever the file holds after the record

    // Zeroes the name, the codes, attributes, hit points, food, experience, coins, torches,
    // keys, tools and all counts; leaves the position and every unknown byte.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {RecordSize, 384}; }
    RecordFields Fields() override;

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
