#include "games/u5/CFile_Data_U5.h"
#include "tests/formats/RecordTestSupport.h"

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_Data_U5>;

constexpr qsizetype Character(int index) {
    return 2 + 32 * index;
}

TEST(CFile_Data_U5, NewRecordIsZero) {
    ExpectNewRecordIsZero<CFile_Data_U5>(4192);
}

TEST(CFile_Data_U5, RoundTripsEveryByte) {
    CFile_Data_U5 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Pattern(4192)), Pattern(4192)));
}

TEST(CFile_Data_U5, FieldsSitAtTheirOffsets) {
    ExpectFieldsAtOffsets<CFile_Data_U5>(
        Pattern(4192),
        {
            Case{FIELD(Characters[0].Sex), Character(0) + 0x09, 0x0C, Hex("0C")},
            Case{FIELD(Characters[0].Strength), Character(0) + 0x0C, 21, Hex("15")},
            Case{FIELD(Characters[0].Dexterity), Character(0) + 0x0D, 22, Hex("16")},
            Case{FIELD(Characters[0].Intelligence), Character(0) + 0x0E, 23, Hex("17")},
            Case{FIELD(Characters[3].Experience), Character(3) + 0x14, 9999, Hex("0F 27")},
            Case{FIELD(Characters[3].Level), Character(3) + 0x16, 8, Hex("08")},
            Case{FIELD(Characters[15].HitPoints), Character(15) + 0x10, 999, Hex("E7 03")},
            Case{FIELD(Characters[15].MaxHitPoints), Character(15) + 0x12, 240, Hex("F0 00")},
            Case{FIELD(Characters[15].WeaponHeld), Character(15) + 0x1B, 0xFF, Hex("FF")},
            Case{FIELD(Characters[15].AmuletWorn), Character(15) + 0x1E, 47, Hex("2F")},
            Case{FIELD(Food), 0x202, 63, Hex("3F 00")},
            Case{FIELD(Gold), 0x204, 9164, Hex("CC 23")},
            Case{FIELD(SkullKeys), 0x20B, 99, Hex("63")},
            Case{FIELD(Amulet), 0x20D, 0xFF, Hex("FF")},
            Case{FIELD(SandalwoodBox), 0x219, 0x00, Hex("00")},
            // The item counts are one run in the file, indexed by item code.
            Case{FIELD(HelmCounts[0]), 0x21A, 1, Hex("01")},
            Case{FIELD(ShieldCounts[0]), 0x21E, 2, Hex("02")},
            Case{FIELD(ArmourCounts[0]), 0x223, 3, Hex("03")},
            Case{FIELD(WeaponCounts[0]), 0x22A, 4, Hex("04")},
            Case{FIELD(WeaponCounts[25]), 0x243, 5, Hex("05")},
            Case{FIELD(RingCounts[0]), 0x244, 6, Hex("06")},
            Case{FIELD(AmuletCounts[2]), 0x249, 7, Hex("07")},
            Case{FIELD(SpellCounts[13]), 0x257, 13, Hex("0D")},
            Case{FIELD(ScrollCounts[7]), 0x281, 9, Hex("09")},
            Case{FIELD(PotionCounts[0]), 0x282, 10, Hex("0A")},
            Case{FIELD(ReagentCounts[0]), 0x2AA, 11, Hex("0B")},
            Case{FIELD(ReagentCounts[7]), 0x2B1, 12, Hex("0C")},
            Case{FIELD(Map), 0x2EF, 3, Hex("03")},
            Case{FIELD(Longitude), 0x2F0, 0x5B, Hex("5B")},
            Case{FIELD(Latitude), 0x2F1, 0x70, Hex("70")},
        });
}

TEST(CFile_Data_U5, ClearZeroesRosterSuppliesCountsAndPosition) {
    QByteArray expected = Pattern(4192);
    Fill(expected, 0x000, 0x002, 0);
    for (int k = 0; k < 16; ++k) {
        Fill(expected, Character(k), Character(k) + 0x17, 0); // name, codes, statistics, level
        expected[Character(k) + 0x09] = 0x0C;
        expected[Character(k) + 0x0A] = 'F';
        expected[Character(k) + 0x0B] = 'G';
        Fill(expected, Character(k) + 0x19, Character(k) + 0x1F, 0); // equipment
    }
    Fill(expected, 0x202, 0x28A, 0); // supplies, quest bytes, items, spells, scrolls, potions
    Fill(expected, 0x2AA, 0x2B2, 0); // reagents
    Fill(expected, 0x2F0, 0x2F2, 0); // position
    ExpectClearGives<CFile_Data_U5>(Pattern(4192), expected);
}

TEST(CFile_Data_U5, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_Data_U5>(Pattern(4192), {4192}, {0, 4191, 4193, 4096});
}

} // namespace
