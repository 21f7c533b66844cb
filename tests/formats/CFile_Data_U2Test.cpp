#include "games/u2/CFile_Data_U2.h"
#include "tests/formats/RecordTestSupport.h"

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_Data_U2>;

// A record with valid packed decimal in every field stored that way.
QByteArray Record() {
    QByteArray bytes = Pattern(256);
    for (const auto& [from, to] : {std::pair{0x15, 0x1F},
                                   {0x20, 0x24},
                                   {0x2E, 0x31},
                                   {0x41, 0x4A},
                                   {0x61, 0x67},
                                   {0x81, 0x8A},
                                   {0xA0, 0xB0}})
        MakeBcd(bytes, from, to);
    return bytes;
}

TEST(CFile_Data_U2, NewRecordIsZero) {
    ExpectNewRecordIsZero<CFile_Data_U2>(256);
}

TEST(CFile_Data_U2, RoundTripsEveryByteWithWhatFollowsTheRecord) {
    const struct {
        const char* What;
        QByteArray After;
    } cases[] = {
        {"record alone", {}},
        {"as the DOS game writes it", Hex("1A") + QByteArray(127, '\0')},
        {"anything after the record", Pattern(128 + 3).mid(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        CFile_Data_U2 record;
        EXPECT_TRUE(SameBytes(RoundTrip(record, Record() + c.After), Record() + c.After));
    }
}

TEST(CFile_Data_U2, KeepsBytesThatAreNoPackedDecimalUntilGivenAValue) {
    QByteArray damaged = Record();
    damaged[0x15] = '\x1A';
    damaged.replace(0x1B, 2, Hex("FF FF"));
    CFile_Data_U2 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, damaged), damaged));
    EXPECT_EQ(record.Strength.Value(), 20u);
    EXPECT_EQ(record.HitPoints.Value(), 16665u);

    record.Strength = Bcd2Field(20);
    QByteArray expected = damaged;
    expected[0x15] = '\x20';
    Scratch scratch;
    ASSERT_TRUE(record.Write(scratch.Path("changed")));
    EXPECT_TRUE(SameBytes(Scratch::Get(scratch.Path("changed")), expected));
}

TEST(CFile_Data_U2, FieldsSitAtTheirOffsets) {
    ExpectFieldsAtOffsets<CFile_Data_U2>(Record(),
                                         {
                                             Case{FIELD(Sex), 0x10, 'M', Hex("4D")},
                                             Case{FIELD(Race), 0x12, 3, Hex("03")},
                                             Case{FIELD(Strength), 0x15, 42, Hex("42")},
                                             Case{FIELD(Intelligence), 0x1A, 99, Hex("99")},
                                             Case{FIELD(HitPoints), 0x1B, 1234, Hex("12 34")},
                                             Case{FIELD(Food), 0x1D, 9999, Hex("99 99")},
                                             // Raw, so a byte that is no packed decimal survives.
                                             Case{FIELD(Unknown1F), 0x1F, 0x1A, Hex("1A")},
                                             Case{FIELD(Experience), 0x20, 10, Hex("00 10")},
                                             Case{FIELD(Coins), 0x22, 500, Hex("05 00")},
                                             Case{FIELD(Longitude), 0x24, 63, Hex("3F")},
                                             Case{FIELD(Latitude), 0x25, 40, Hex("28")},
                                             Case{FIELD(Tools), 0x30, 12, Hex("12")},
                                             Case{FIELD(WeaponCounts[8]), 0x49, 7, Hex("07")},
                                             Case{FIELD(ArmourCounts[0]), 0x61, 15, Hex("15")},
                                             Case{FIELD(SpellCounts[8]), 0x89, 20, Hex("20")},
                                             Case{FIELD(ItemCounts[15]), 0xAF, 33, Hex("33")},
                                         });
}

TEST(CFile_Data_U2, ClearZeroesCharacterAndCountsOnly) {
    const QByteArray base = Record() + Pattern(128);
    QByteArray expected = base;
    for (const auto& [from, to] : {std::pair{0x00, 0x13},
                                   {0x15, 0x1F},
                                   {0x20, 0x24},
                                   {0x2E, 0x31},
                                   {0x41, 0x4A},
                                   {0x61, 0x67},
                                   {0x81, 0x8A},
                                   {0xA0, 0xB0}})
        Fill(expected, from, to, 0);
    ExpectClearGives<CFile_Data_U2>(base, expected);
}

TEST(CFile_Data_U2, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_Data_U2>(Record(), {256, 384}, {0, 255, 257, 383, 385, 512});
}

} // namespace
