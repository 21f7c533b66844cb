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
    FieldAfterTheRest
};

template <Mistake M> struct SampleLayout {
    static constexpr qsizetype Size = M == Mistake::SizeMistyped ? 9 : 8;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x0).Raw(r.Name);
        if constexpr (M == Mistake::FieldAdded)
            io.Byte(r.Added); // squeezed in after the name, whose run was not made shorter
        io.At(M == Mistake::OffsetMistyped ? 0x5 : 0x4).Byte(r.Level);
        if constexpr (M == Mistake::FieldWidened)
            io.At(0x5).Le32(r.Gold);
        else if constexpr (M != Mistake::FieldDropped)
            io.At(0x5).Le16(r.Gold);
        io.At(0x7).Bcd2(r.Gems);
        io.At(0x8).Rest(r.After);
        if constexpr (M == Mistake::FieldAfterTheRest)
            io.Byte(r.Added);
    }
};

template <Mistake M> constexpr bool Holds = FieldWalk::OffsetsHold<SampleLayout<M>, Sample>;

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

} // namespace
