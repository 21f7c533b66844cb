#pragma once

#include "formats/PackedDecimal.h"
#include "formats/SavedGameFile.h"

#include <array>

// An Ultima III party saved game ("party*.*"): an 18-byte party header and four 64-byte
// characters, 274 bytes; or the roster ("roster*.*"): twenty of the same characters, 1280 bytes,
// the ones in the party marked and waiting for Disperse to copy the party's records back. Numbers,
// item counts too, are packed decimal (the longer ones low pair first), codes are letters.
// Packed-decimal fields keep the bytes they were read from until given a value, so a byte no game
// writes (0x1A) survives a save. Every byte the editor does not interpret is kept. The fields are
// in file order; the walk in CFile_Data_U3.cpp gives each one's offset and encoding.
class CFile_Data_U3 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 274;
    static constexpr qsizetype RosterSize = 1280;
    static constexpr qsizetype CharacterSize = 64;
    static constexpr int PartyCount = 4;
    static constexpr int RosterCount = 20;

    // One member of the party, or one slot of the roster: empty while its name's first byte is 0.
    struct Character {
        std::array<char, 14> Name{}; // zero-padded, not always zero-terminated
        // Bits 0..3 the cards Love, Sol, Moon, Death; bits 4..7 the marks Force, Fire, Snake,
        // Kings.
        quint8 MarksAndCards = 0;
        Bcd2Field Torches;
        // 0xFF while the character is in the party: the roster's copy then waits for Disperse.
        quint8 InParty = 0;
        quint8 Health = 0; // 'G' Good, 'D' Dead, 'P' Poisoned, 'S' Asleep
        Bcd2Field Strength;
        Bcd2Field Dexterity;
        Bcd2Field Intelligence;
        Bcd2Field Wisdom;
        quint8 Race = 0;  // 'H', 'E', 'D', 'B' (Hobbit), 'F' (Fuzzy)
        quint8 Class = 0; // 'F', 'R', 'W', 'B', 'C', 'T', 'D', 'A', 'I', 'L', 'P'
        quint8 Sex = 0;   // 'F', 'M', 'O'
        Bcd2Field MagicPoints;
        Bcd4LField HitPoints;
        Bcd4LField MaxHitPoints;
        Bcd4LField Experience;
        quint8 Unknown20 = 0;
        Bcd4LField Food;
        Bcd4LField Gold;
        Bcd2Field MagicGems;
        Bcd2Field SkullKeys;
        Bcd2Field TimeStopPowder;
        quint8 ArmourWorn = 0; // armour code 0..7
        // Indexed by armour code: Skin, Cloth, Leather, Chain, Plate, +2 Chain, +2 Plate,
        // Exotic. Skin (code 0) is memory only.
        std::array<Bcd2Field, 8> ArmourCounts{};
        quint8 WeaponHeld = 0; // weapon code 0..15
        // Indexed by weapon code: Hands, Dagger, Mace, Sling, Axe, Bow, Sword, 2H Sword,
        // +2 Axe, +2 Bow, +2 Sword, Gloves, +4 Axe, +4 Bow, +4 Sword, Exotic. Hands (code 0) is
        // memory only.
        std::array<Bcd2Field, 16> WeaponCounts{};
    };

    quint8 Unknown00 = 0;
    quint32 Unknown01 = 0;
    Bcd8LField Moves;
    std::array<quint8, 1> Unknown07{};
    quint8 Longitude = 0;                // x
    quint8 Latitude = 0;                 // y
    std::array<quint8, 4> RosterSlots{}; // where each member's record goes back at Disperse
    std::array<quint8, 4> Unknown0E{};
    // The first four in a party, all twenty in a roster.
    std::array<Character, RosterCount> Characters{};

    bool IsRoster() const { return Roster; }
    int CharacterCount() const { return Roster ? RosterCount : PartyCount; }
    // Slot k of a roster as the game marks it: in the party, and so written over at Disperse.
    bool InParty(int k) const;
    // A character as the game makes a new one in an empty slot, with this name.
    static Character NewCharacter(const QString& name);

    // Makes the record a party; zeroes moves and position and every byte of the four
    // characters, then makes each a Good Human Fighter, Female. The rest of the header is left
    // as it is.
    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize, RosterSize}; }
    RecordFields Fields() override;
    // A roster's party members changed: the game writes the party's copies over them.
    QString WriteNote(const QByteArray& before) const override;

protected:
    // The Apple II game's roster, which has the DOS roster's size.
    QString Refusal(const QByteArray& bytes) const override;
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;

private:
    bool Roster = false;
};
