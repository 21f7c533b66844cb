#pragma once

#include "formats/SavedGameFile.h"

#include <array>

// An Ultima I saved game ("player*.u1"): one character in 820 bytes. Numbers are LE16.
// Every byte the editor does not interpret is kept and written back as read. The fields are
// in file order; the walk in CFile_Data_U1.cpp gives each one's offset and encoding.
class CFile_Data_U1 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 820;

    std::array<char, 16> Name{}; // zero-padded, not always zero-terminated
    quint8 Race = 0;             // 0 Human, 1 Elf, 2 Dwarf, 3 Bobbit
    quint8 Unknown11 = 0;
    quint8 Class = 0; // 0 Fighter, 1 Cleric, 2 Wizard, 3 Thief
    quint8 Unknown13 = 0;
    quint8 Sex = 0; // 0 male, 1 female
    quint8 Unknown15 = 0;
    quint32 HitPoints = 0;
    quint32 Strength = 0;
    quint32 Agility = 0;
    quint32 Stamina = 0;
    quint32 Charisma = 0;
    quint32 Wisdom = 0;
    quint32 Intelligence = 0;
    quint32 Coins = 0;
    quint32 Experience = 0;
    quint32 Food = 0;
    std::array<quint8, 10> Unknown2A{};
    quint32 LocationY = 0;
    quint32 LocationX = 0;
    std::array<quint8, 20> Unknown38{};
    quint32 RedGems = 0;
    quint32 GreenGems = 0;
    quint32 BlueGems = 0;
    quint32 WhiteGems = 0;
    quint32 Unknown54 = 0;
    // Leather Armor, Chain Mail, Plate Mail, Vacuum Suit, Reflect Suit. The file holds five;
    // the sixth serves the page's empty list entry and never reaches the file.
    std::array<quint32, 6> ArmourCounts{};
    quint32 Unknown60 = 0;
    // Daggers, Mace, Axe, Rope & Spikes, Sword, Great Sword, Bow & Arrows, Amulet, Wand, Staff,
    // Triangle, Pistol, Light Sword, Phazor, Blaster; the sixteenth is memory only.
    std::array<quint32, 16> WeaponCounts{};
    quint32 Unknown80 = 0;
    // Open, Unlock, Magic Missile, Steal, Ladder Down, Ladder Up, Blink, Create, Destroy, Kill.
    std::array<quint32, 10> SpellCounts{};
    quint32 Unknown96 = 0;
    quint32 Horses = 0;
    quint32 Carts = 0;
    quint32 Rafts = 0;
    quint32 Frigates = 0;
    quint32 Aircars = 0;
    quint32 Shuttles = 0;
    quint32 TimeMachines = 0;
    quint32 EnemyShips = 0;
    std::array<quint8, 16> UnknownA8{};
    // The game keeps the position twice; the copy is a field of its own so a file
    // whose copies differ keeps both.
    quint32 LocationYCopy = 0;
    quint32 LocationXCopy = 0;
    std::array<quint8, 632> UnknownBC{}; // to the end

    // Zeroes the name, the six code and spare bytes, the statistics from hit points to food
    // and all counts; leaves positions, gems, transports and the unknown runs.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }
    RecordFields Fields() override;

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
