#include "games/u3/CFile_Data_U3.h"
#include "tests/formats/RecordTestSupport.h"

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_Data_U3>;

constexpr qsizetype Character(int index) {
    return 0x12 + 0x40 * index;
}

// A party file with valid packed decimal in every field stored that way.
QByteArray Party() {
    QByteArray bytes = Pattern(274);
    MakeBcd(bytes, 0x03, 0x05);
    for (int k = 0; k < 4; ++k) {
        for (const auto& [from, to] :
             {std::pair{0x0F, 0x10}, {0x12, 0x16}, {0x19, 0x20}, {0x21, 0x28}})
            MakeBcd(bytes, Character(k) + from, Character(k) + to);
    }
    return bytes;
}

TEST(CFile_Data_U3, NewRecordIsZero) {
    ExpectNewRecordIsZero<CFile_Data_U3>(274);
}

TEST(CFile_Data_U3, RoundTripsEveryByte) {
    CFile_Data_U3 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Party()), Party()));
}

TEST(CFile_Data_U3, FieldsSitAtTheirOffsets) {
    ExpectFieldsAtOffsets<CFile_Data_U3>(
        Party(),
        {
            Case{FIELD(Unknown01), 0x01, 0x1234, Hex("34 12")},
            Case{FIELD(Moves), 0x03, 2139, Hex("39 21")},
            Case{FIELD(Longitude), 0x08, 45, Hex("2D")},
            Case{FIELD(Latitude), 0x09, 64, Hex("40")},
            Case{FIELD(Characters[0].MarksAndCards), Character(0) + 0x0E, 0x81, Hex("81")},
            Case{FIELD(Characters[1].Torches), Character(1) + 0x0F, 20, Hex("20")},
            Case{FIELD(Characters[1].Health), Character(1) + 0x11, 'P', Hex("50")},
            Case{FIELD(Characters[2].Wisdom), Character(2) + 0x15, 75, Hex("75")},
            Case{FIELD(Characters[2].Sex), Character(2) + 0x18, 'O', Hex("4F")},
            Case{FIELD(Characters[3].HitPoints), Character(3) + 0x1A, 1234, Hex("34 12")},
            Case{FIELD(Characters[3].MaxHitPoints), Character(3) + 0x1C, 9999, Hex("99 99")},
            Case{FIELD(Characters[0].Food), Character(0) + 0x21, 116, Hex("16 01")},
            Case{FIELD(Characters[3].Gold), Character(3) + 0x23, 150, Hex("50 01")},
            Case{FIELD(Characters[2].TimeStopPowder), Character(2) + 0x27, 3, Hex("03")},
            // Counts are packed decimal, indexed by code; code 0 is not in the file.
            Case{FIELD(Characters[0].ArmourCounts[1]), Character(0) + 0x29, 50, Hex("50")},
            Case{FIELD(Characters[0].ArmourCounts[0]), 0, 5, {}},
            Case{FIELD(Characters[1].WeaponHeld), Character(1) + 0x30, 15, Hex("0F")},
            Case{FIELD(Characters[1].WeaponCounts[1]), Character(1) + 0x31, 1, Hex("01")},
            Case{FIELD(Characters[3].WeaponCounts[15]), Character(3) + 0x3F, 99, Hex("99")},
            Case{FIELD(Characters[3].WeaponCounts[0]), 0, 5, {}},
        });
}

TEST(CFile_Data_U3, ClearZeroesThePartyButTheHeaderRest) {
    QByteArray expected = Party();
    Fill(expected, 0x03, 0x05, 0); // moves
    Fill(expected, 0x08, 0x0A, 0); // position
    for (int k = 0; k < 4; ++k) {
        Fill(expected, Character(k), Character(k + 1), 0);
        expected[Character(k) + 0x11] = 'G';
        expected[Character(k) + 0x16] = 'H';
        expected[Character(k) + 0x17] = 'F';
        expected[Character(k) + 0x18] = 'F';
    }
    ExpectClearGives<CFile_Data_U3>(Party(), expected);
}

TEST(CFile_Data_U3, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_Data_U3>(Party(), {274, 1280}, {0, 273, 275, 1279, 1281});
}

// A roster file: twenty characters with valid packed decimal, each slot its own pattern.
QByteArray Roster() {
    QByteArray bytes = Pattern(1280);
    for (int k = 0; k < 20; ++k)
        for (const auto& [from, to] :
             {std::pair{0x0F, 0x10}, {0x12, 0x16}, {0x19, 0x20}, {0x21, 0x28}})
            MakeBcd(bytes, 0x40 * k + from, 0x40 * k + to);
    return bytes;
}

TEST(CFile_Data_U3, ARosterRoundTripsEveryByteAndNamesItsTwentyCharacters) {
    CFile_Data_U3 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Roster()), Roster()));
    EXPECT_TRUE(record.IsRoster());
    EXPECT_EQ(record.CharacterCount(), 20);
    const RecordFields fields = record.Fields();
    EXPECT_EQ(FindField(fields, "moves"), nullptr);
    const RecordField* gold = FindField(fields, "characters[19].gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Offset, 19 * 0x40 + 0x23);
    EXPECT_EQ(gold->Address, &record.Characters[19].Gold);

    // A party read after it is a party again, with none of the roster's slots.
    EXPECT_TRUE(SameBytes(RoundTrip(record, Party()), Party()));
    EXPECT_FALSE(record.IsRoster());
    EXPECT_NE(FindField(record.Fields(), "moves"), nullptr);
    EXPECT_EQ(record.Characters[4].Name[0], 0);
}

} // namespace
