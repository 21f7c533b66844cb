#include "games/u4/CFile_Data_U4.h"
#include "tests/formats/RecordTestSupport.h"

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_Data_U4>;

constexpr qsizetype Character(int index) {
    return 8 + 39 * index;
}

TEST(CFile_Data_U4, NewRecordIsZero) {
    ExpectNewRecordIsZero<CFile_Data_U4>(502);
}

TEST(CFile_Data_U4, RoundTripsEveryByte) {
    CFile_Data_U4 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Pattern(502)), Pattern(502)));
}

TEST(CFile_Data_U4, FieldsSitAtTheirOffsets) {
    ExpectFieldsAtOffsets<CFile_Data_U4>(
        Pattern(502), {
                          Case{FIELD(Unknown00), 0x000, 0x12345678, Hex("78 56 34 12")},
                          Case{FIELD(Moves), 0x004, 70000, Hex("70 11 01 00")},
                          Case{FIELD(Characters[0].HitPoints), Character(0), 390, Hex("86 01")},
                          Case{FIELD(Characters[1].Weapon), Character(1) + 16, 15, Hex("0F 00")},
                          Case{FIELD(Characters[6].Armour), Character(6) + 18, 7, Hex("07 00")},
                          Case{FIELD(Characters[7].Sex), Character(7) + 36, 0x0B, Hex("0B")},
                          Case{FIELD(Characters[7].Status), Character(7) + 38, 'D', Hex("44")},
                          Case{FIELD(Food), 0x140, 30099, Hex("93 75 00 00")},
                          Case{FIELD(Gold), 0x144, 9999, Hex("0F 27")},
                          Case{FIELD(Virtues[7]), 0x154, 99, Hex("63 00")},
                          Case{FIELD(Sextants), 0x15C, 1, Hex("01 00")},
                          Case{FIELD(ArmourCounts[0]), 0x15E, 2, Hex("02 00")},
                          Case{FIELD(WeaponCounts[15]), 0x18C, 3, Hex("03 00")},
                          Case{FIELD(ReagentCounts[5]), 0x198, 87, Hex("57 00")},
                          Case{FIELD(MixedSpellCounts[25]), 0x1D0, 98, Hex("62 00")},
                          Case{FIELD(QuestItemsLow), 0x1D2, 0xFD, Hex("FD")},
                          Case{FIELD(QuestItemsHigh), 0x1D3, 0x03, Hex("03")},
                          Case{FIELD(Longitude), 0x1D4, 0x92, Hex("92")},
                          Case{FIELD(Latitude), 0x1D5, 0xF2, Hex("F2")},
                          Case{FIELD(Stones), 0x1D6, 0xFF, Hex("FF")},
                          Case{FIELD(Runes), 0x1D7, 0x12, Hex("12")},
                      });
}

TEST(CFile_Data_U4, ClearZeroesEverythingButTheDefaultCodes) {
    QByteArray expected(502, '\0');
    for (int k = 0; k < 8; ++k) {
        expected[Character(k) + 36] = 0x0C;
        expected[Character(k) + 38] = 'G';
    }
    ExpectClearGives<CFile_Data_U4>(Pattern(502), expected);
}

TEST(CFile_Data_U4, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_Data_U4>(Pattern(502), {502}, {0, 501, 503, 256});
}

} // namespace
