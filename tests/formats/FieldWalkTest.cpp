#include "formats/FieldWalk.h"
#include "tests/formats/RecordTestSupport.h"

using namespace RecordTest;

namespace {

// A small record and its layout, correct as it stands; each mistake is one a newcomer could
// make while adding or changing a field.
struct Sample {
    std::array<char, 4> Name{};
    quint8 Level = 0;
    quint32 Gold = 0;
    Bcd2Field Gems;
    QByteArray After;
    quint8 Added = 0;
};

enum class Mistake {
    None,
    FieldAdded,
    FieldDropped,
    FieldWidened,
    OffsetMistyped,
    SizeMistyped,
    FieldAfterTheRest,
    RangePastTheByte,
    RangePastTheDigits,
    SignedRangeOfAnUnsignedByte,
    ScaledRangePastTheWord
};

template <Mistake M> struct SampleLayout {
    static constexpr qsizetype Size = M == Mistake::SizeMistyped ? 9 : 8;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x0).Name("name", r.Name);
        if constexpr (M == Mistake::FieldAdded)
            io.Byte("added", r.Added); // squeezed in after the name, whose run was not made shorter
        io.At(M == Mistake::OffsetMistyped ? 0x5 : 0x4)
            .Byte("level", r.Level)
            .Range(M == Mistake::SignedRangeOfAnUnsignedByte ? -1 : 0,
                   M == Mistake::RangePastTheByte ? 300 : 255);
        if constexpr (M == Mistake::FieldWidened)
            io.At(0x5).Le32("gold", r.Gold);
        else if constexpr (M != Mistake::FieldDropped)
            io.At(0x5)
                .Le16("gold", r.Gold)
                .Scale(100)
                .Range(0, M == Mistake::ScaledRangePastTheWord ? 700 : 600);
        io.At(0x7).Bcd2("gems", r.Gems).Range(0, M == Mistake::RangePastTheDigits ? 100 : 99);
        io.At(0x8).Rest("after", r.After);
        if constexpr (M == Mistake::FieldAfterTheRest)
            io.Byte("added", r.Added);
    }
};

template <Mistake M> constexpr bool Holds = FieldWalk::OffsetsHold<SampleLayout<M>, Sample>;

// A move counter of eight packed digits, which hold 0..99999999.
struct Counter {
    Bcd8LField Moves;
};

template <qint64 Max> struct CounterLayout {
    static constexpr qsizetype Size = 4;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x0).Bcd8L("moves", r.Moves).Range(0, Max);
    }
};

// A walk that compiles is proven: reading and writing refuse at compile time, in every build
// type, a walk whose offsets do not hold. Asked here as a question instead, so each mistake
// can be shown to be caught.
TEST(FieldWalk, AWalkWhoseFieldsMissTheirOffsetsIsCaught) {
    const struct {
        const char* What;
        bool Holds;
        bool Expected;
    } cases[] = {
        {"every field at its offset", Holds<Mistake::None>, true},
        {"a field added without moving the next offset", Holds<Mistake::FieldAdded>, false},
        {"a field dropped", Holds<Mistake::FieldDropped>, false},
        {"a field made wider", Holds<Mistake::FieldWidened>, false},
        {"an offset mistyped", Holds<Mistake::OffsetMistyped>, false},
        {"a walk that ends short of the size", Holds<Mistake::SizeMistyped>, false},
        {"a field after the rest of the file", Holds<Mistake::FieldAfterTheRest>, false},
        {"a byte's range past 255", Holds<Mistake::RangePastTheByte>, false},
        {"a packed byte's range past 99", Holds<Mistake::RangePastTheDigits>, false},
        {"a negative range for an unsigned byte", Holds<Mistake::SignedRangeOfAnUnsignedByte>,
         false},
        {"a scaled range past what the word holds", Holds<Mistake::ScaledRangePastTheWord>, false},
        {"eight packed digits up to 99999999",
         FieldWalk::OffsetsHold<CounterLayout<99999999>, Counter>, true},
        {"eight packed digits past 99999999",
         FieldWalk::OffsetsHold<CounterLayout<100000000>, Counter>, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Holds, c.Expected) << c.What;
}

TEST(FieldWalk, ReadsAndWritesTheSameFields) {
    const QByteArray bytes = Hex("41 6E 6E 00 07 34 12 42 1A 00");
    Sample sample;
    FieldWalk::Read<SampleLayout<Mistake::None>>(bytes, sample);
    EXPECT_EQ(QByteArray(sample.Name.data(), 4), QByteArray("Ann\0", 4));
    EXPECT_EQ(sample.Level, 7);
    EXPECT_EQ(sample.Gold, 0x1234u);
    EXPECT_EQ(sample.Gems.Value(), 42u);
    EXPECT_EQ(sample.After, Hex("1A 00"));
    EXPECT_TRUE(SameBytes(FieldWalk::Write<SampleLayout<Mistake::None>>(sample), bytes));
}

// The listing runs the same walk: each field with its place, and its range in shown units.
TEST(FieldWalk, ListsEachFieldWithItsPlaceAndRange) {
    Sample sample;
    FieldWalk::Read<SampleLayout<Mistake::None>>(Hex("41 6E 6E 00 07 34 12 42 1A 00"), sample);
    const RecordFields fields = FieldWalk::List<SampleLayout<Mistake::None>>(sample);
    const struct {
        const char* Name;
        qsizetype Offset, Size;
        qint64 Min, Max, EncodingMax;
    } expected[] = {
        {"name", 0, 4, 0, 0, 0},   {"level", 4, 1, 0, 255, 255}, {"gold", 5, 2, 0, 600, 655},
        {"gems", 7, 1, 0, 99, 99}, {"after", 8, 2, 0, 0, 0},
    };
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(fields[i].Name, QLatin1String(expected[i].Name));
        EXPECT_EQ(fields[i].Offset, expected[i].Offset);
        EXPECT_EQ(fields[i].Size, expected[i].Size);
        EXPECT_EQ(fields[i].Min, expected[i].Min);
        EXPECT_EQ(fields[i].Max, expected[i].Max);
        EXPECT_EQ(fields[i].EncodingMax, expected[i].EncodingMax);
    }
    EXPECT_EQ(fields[2].Shown(), 0x1234 / 100);
    EXPECT_EQ(fields[0].Text(), QStringLiteral("Ann"));
}

} // namespace
