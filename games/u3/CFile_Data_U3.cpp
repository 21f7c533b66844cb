#include "games/u3/CFile_Data_U3.h"

#include "formats/FieldReader.h"
#include "formats/FieldWriter.h"

namespace {

// The file in order; reading and writing both run these, so they cannot drift apart.
template <class Io, class Character> void WalkCharacter(Io& io, Character& c) {
    io.Raw(c.Name);
    io.Byte(c.MarksAndCards);
    io.Bcd2(c.Torches);
    io.Byte(c.Unknown10);
    io.Byte(c.Health);
    io.Bcd2(c.Strength);
    io.Bcd2(c.Dexterity);
    io.Bcd2(c.Intelligence);
    io.Bcd2(c.Wisdom);
    io.Byte(c.Race);
    io.Byte(c.Class);
    io.Byte(c.Sex);
    io.Bcd2(c.MagicPoints);
    io.Bcd4L(c.HitPoints);
    io.Bcd4L(c.MaxHitPoints);
    io.Bcd4L(c.Experience);
    io.Byte(c.Unknown20);
    io.Bcd4L(c.Food);
    io.Bcd4L(c.Gold);
    io.Bcd2(c.MagicGems);
    io.Bcd2(c.SkullKeys);
    io.Bcd2(c.TimeStopPowder);
    io.Byte(c.ArmourWorn);
    for (std::size_t code = 1; code < c.ArmourCounts.size(); ++code)
        io.Byte(c.ArmourCounts[code]);
    io.Byte(c.WeaponHeld);
    for (std::size_t code = 1; code < c.WeaponCounts.size(); ++code)
        io.Byte(c.WeaponCounts[code]);
}

template <class Io, class Record> void Walk(Io& io, Record& r) {
    io.Byte(r.Unknown00);
    io.Le16(r.Unknown01);
    io.Bcd4L(r.Moves);
    io.Raw(r.Unknown05);
    io.Byte(r.Longitude);
    io.Byte(r.Latitude);
    io.Raw(r.Unknown0A);
    for (auto& character : r.Characters)
        WalkCharacter(io, character);
}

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
    FieldReader in(bytes);
    Walk(in, *this);
    Q_ASSERT(in.Position() == FileSize);
}

QByteArray CFile_Data_U3::Encode() const {
    FieldWriter out;
    Walk(out, *this);
    Q_ASSERT(out.Position() == FileSize);
    return out.Result();
}
