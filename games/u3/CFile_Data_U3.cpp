#include "games/u3/CFile_Data_U3.h"

#include "formats/FieldWalk.h"

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U3::FileSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x00).Byte(r.Unknown00);
        io.At(0x01).Le16(r.Unknown01);
        io.At(0x03).Bcd4L(r.Moves);
        io.At(0x05).Raw(r.Unknown05);
        io.At(0x08).Byte(r.Longitude);
        io.At(0x09).Byte(r.Latitude);
        io.At(0x0A).Raw(r.Unknown0A);
        for (int k = 0; k < 4; ++k)
            WalkCharacter(io, 0x12 + 0x40 * k, r.Characters[k]);
    }

    // One character; the offsets are from at, where its 64 bytes begin.
    template <class Io, class Character>
    static constexpr void WalkCharacter(Io& io, qsizetype at, Character& c) {
        io.At(at + 0x00).Raw(c.Name);
        io.At(at + 0x0E).Byte(c.MarksAndCards);
        io.At(at + 0x0F).Bcd2(c.Torches);
        io.At(at + 0x10).Byte(c.Unknown10);
        io.At(at + 0x11).Byte(c.Health);
        io.At(at + 0x12).Bcd2(c.Strength);
        io.At(at + 0x13).Bcd2(c.Dexterity);
        io.At(at + 0x14).Bcd2(c.Intelligence);
        io.At(at + 0x15).Bcd2(c.Wisdom);
        io.At(at + 0x16).Byte(c.Race);
        io.At(at + 0x17).Byte(c.Class);
        io.At(at + 0x18).Byte(c.Sex);
        io.At(at + 0x19).Bcd2(c.MagicPoints);
        io.At(at + 0x1A).Bcd4L(c.HitPoints);
        io.At(at + 0x1C).Bcd4L(c.MaxHitPoints);
        io.At(at + 0x1E).Bcd4L(c.Experience);
        io.At(at + 0x20).Byte(c.Unknown20);
        io.At(at + 0x21).Bcd4L(c.Food);
        io.At(at + 0x23).Bcd4L(c.Gold);
        io.At(at + 0x25).Bcd2(c.MagicGems);
        io.At(at + 0x26).Bcd2(c.SkullKeys);
        io.At(at + 0x27).Bcd2(c.TimeStopPowder);
        io.At(at + 0x28).Byte(c.ArmourWorn);
        for (int code = 1; code < 8; ++code) // Skin, code 0, is memory only
            io.At(at + 0x28 + code).Byte(c.ArmourCounts[code]);
        io.At(at + 0x30).Byte(c.WeaponHeld);
        for (int code = 1; code < 16; ++code) // Hands, code 0, is memory only
            io.At(at + 0x30 + code).Byte(c.WeaponCounts[code]);
    }
};

} // namespace

void CFile_Data_U3::Clear() {
    Moves = {};
    Longitude = Latitude = 0;
    for (auto& c : Characters) {
        c = Character{};
        c.Health = 'G';
        c.Race = 'H';
        c.Class = 'F';
        c.Sex = 'F';
    }
}

void CFile_Data_U3::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

QByteArray CFile_Data_U3::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
