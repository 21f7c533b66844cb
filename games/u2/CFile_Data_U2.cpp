#include "games/u2/CFile_Data_U2.h"

#include "formats/FieldWalk.h"

namespace {

// The record, field by field at its offset, then whatever the file holds after it; reading
// and writing both run this walk, and the build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U2::RecordSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x00).Raw(r.Name);
        io.At(0x10).Byte(r.Sex);
        io.At(0x11).Byte(r.Class);
        io.At(0x12).Byte(r.Race);
        io.At(0x13).Byte(r.Unknown13);
        io.At(0x14).Byte(r.Unknown14);
        io.At(0x15).Bcd2(r.Strength);
        io.At(0x16).Bcd2(r.Agility);
        io.At(0x17).Bcd2(r.Stamina);
        io.At(0x18).Bcd2(r.Charisma);
        io.At(0x19).Bcd2(r.Wisdom);
        io.At(0x1A).Bcd2(r.Intelligence);
        io.At(0x1B).Bcd4H(r.HitPoints);
        io.At(0x1D).Bcd4H(r.Food);
        io.At(0x1F).Byte(r.Unknown1F);
        io.At(0x20).Bcd4H(r.Experience);
        io.At(0x22).Bcd4H(r.Coins);
        io.At(0x24).Byte(r.Longitude);
        io.At(0x25).Byte(r.Latitude);
        io.At(0x26).Raw(r.Unknown26);
        io.At(0x2E).Bcd2(r.Torches);
        io.At(0x2F).Bcd2(r.Keys);
        io.At(0x30).Bcd2(r.Tools);
        io.At(0x31).Raw(r.Unknown31);
        for (int w = 0; w < 9; ++w)
            io.At(0x41 + w).Bcd2(r.WeaponCounts[w]);
        io.At(0x4A).Raw(r.Unknown4A);
        for (int a = 0; a < 6; ++a)
            io.At(0x61 + a).Bcd2(r.ArmourCounts[a]);
        io.At(0x67).Raw(r.Unknown67);
        for (int s = 0; s < 9; ++s)
            io.At(0x81 + s).Bcd2(r.SpellCounts[s]);
        io.At(0x8A).Raw(r.Unknown8A);
        for (int i = 0; i < 16; ++i)
            io.At(0xA0 + i).Bcd2(r.ItemCounts[i]);
        io.At(0xB0).Raw(r.UnknownB0);
        io.At(0x100).Rest(r.Trailer);
    }
};

} // namespace

void CFile_Data_U2::Clear() {
    Name.fill(0);
    Sex = Class = Race = 0;
    Strength = Agility = Stamina = Charisma = Wisdom = Intelligence = Bcd2Field();
    HitPoints = Food = Experience = Coins = Bcd4HField();
    Torches = Keys = Tools = Bcd2Field();
    WeaponCounts.fill(Bcd2Field());
    ArmourCounts.fill(Bcd2Field());
    SpellCounts.fill(Bcd2Field());
    ItemCounts.fill(Bcd2Field());
}

void CFile_Data_U2::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

QByteArray CFile_Data_U2::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
