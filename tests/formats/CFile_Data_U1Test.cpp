#include "games/u1/CFile_Data_U1.h"
#include "tests/formats/RecordTestSupport.h"

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_Data_U1>;

TEST(CFile_Data_U1, NewRecordIsZero) {
    ExpectNewRecordIsZero<CFile_Data_U1>(820);
}

TEST(CFile_Data_U1, RoundTripsEveryByte) {
    CFile_Data_U1 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Pattern(820)), Pattern(820)));
}

TEST(CFile_Data_U1, FieldsSitAtTheirOffsets) {
    ExpectFieldsAtOffsets<CFile_Data_U1>(Pattern(820),
                                         {
                                             Case{FIELD(Race), 0x10, 3, Hex("03")},
                                             Case{FIELD(Sex), 0x14, 1, Hex("01")},
                                             Case{FIELD(HitPoints), 0x16, 4660, Hex("34 12")},
                                             Case{FIELD(Strength), 0x18, 45, Hex("2D 00")},
                                             Case{FIELD(Food), 0x28, 65535, Hex("FF FF")},
                                             Case{FIELD(LocationY), 0x34, 49, Hex("31 00")},
                                             Case{FIELD(LocationX), 0x36, 40, Hex("28 00")},
                                             Case{FIELD(WhiteGems), 0x52, 7, Hex("07 00")},
                                             Case{FIELD(ArmourCounts[4]), 0x5E, 2, Hex("02 00")},
                                             Case{FIELD(ArmourCounts[5]), 0, 9, {}},
                                             Case{FIELD(WeaponCounts[0]), 0x62, 2, Hex("02 00")},
                                             Case{FIELD(WeaponCounts[14]), 0x7E, 300, Hex("2C 01")},
                                             Case{FIELD(WeaponCounts[15]), 0, 9, {}},
                                             Case{FIELD(SpellCounts[9]), 0x94, 5, Hex("05 00")},
                                             Case{FIELD(EnemyShips), 0xA6, 1, Hex("01 00")},
                                             Case{FIELD(LocationYCopy), 0xB8, 49, Hex("31 00")},
                                             Case{FIELD(LocationXCopy), 0xBA, 40, Hex("28 00")},
                                         });
}

TEST(CFile_Data_U1, ClearZeroesCharacterAndCountsOnly) {
    QByteArray expected = Pattern(820);
    Fill(expected, 0x00, 0x2A, 0); // name, codes and the bytes between them, statistics
    Fill(expected, 0x56, 0x60, 0); // armour
    Fill(expected, 0x62, 0x80, 0); // weapons
    Fill(expected, 0x82, 0x96, 0); // spells
    ExpectClearGives<CFile_Data_U1>(Pattern(820), expected);

    CFile_Data_U1 record;
    record.ArmourCounts[5] = record.WeaponCounts[15] = 9;
    record.Clear();
    EXPECT_EQ(record.ArmourCounts[5], 0u);
    EXPECT_EQ(record.WeaponCounts[15], 0u);
}

TEST(CFile_Data_U1, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_Data_U1>(Pattern(820), {820}, {0, 819, 821, 1640});
}

} // namespace
