#include "games/u2/CFile_Data_U2.h"

#include "formats/FieldWalk.h"
#include "games/u2/UltimaIINames.h"

namespace {

// The record, field by field at its offset, then whatever the file holds after it; reading
// and writing both run this walk, and the build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U2::RecordSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        using namespace UltimaIINames;
        io.At(0x00).Name("name", r.Name);
        io.At(0x10).Byte("sex", r.Sex).Codes(Sexes);
        io.At(0x11).Byte("class", r.Class).Codes(Classes);
        io.At(0x12).Byte("race", r.Race).Codes(Races);
        io.At(0x13).Byte("unknown13", r.Unknown13);
        io.At(0x14).Byte("unknown14", r.Unknown14);
        io.At(0x15).Bcd2("strength", r.Strength).Range(0, 99);
        io.At(0x16).Bcd2("agility", r.Agility).Range(0, 99);
        io.At(0x17).Bcd2("stamina", r.Stamina).Range(0, 99);
        io.At(0x18).Bcd2("charisma", r.Charisma).Range(0, 99);
        io.At(0x19).Bcd2("wisdom", r.Wisdom).Range(0, 99);
        io.At(0x1A).Bcd2("intelligence", r.Intelligence).Range(0, 99);
        io.At(0x1B).Bcd4H("hitPoints", r.HitPoints).Range(0, 9999);
        io.At(0x1D).Bcd4H("food", r.Food).Range(0, 9999);
        io.At(0x1F).Byte("unknown1F", r.Unknown1F);
        io.At(0x20).Bcd4H("experience", r.Experience).Range(0, 9999);
        io.At(0x22).Bcd4H("coins", r.Coins).Range(0, 9999);
        io.At(0x24).Byte("longitude", r.Longitude).Range(0, 63);
        io.At(0x25).Byte("latitude", r.Latitude).Range(0, 63);
        io.At(0x26).Raw("unknown26", r.Unknown26);
        io.At(0x2E).Bcd2("torches", r.Torches).Range(0, 99);
        io.At(0x2F).Bcd2("keys", r.Keys).Range(0, 99);
        io.At(0x30).Bcd2("tools", r.Tools).Range(0, 99);
        io.At(0x31).Raw("unknown31", r.Unknown31);
        for (int w = 0; w < 9; ++w)
            io.At(0x41 + w)
                .Bcd2({"weaponCounts", w}, r.WeaponCounts[w])
                .Range(0, 99)
                .Items(Weapons);
        io.At(0x4A).Raw("unknown4A", r.Unknown4A);
        for (int a = 0; a < 6; ++a)
            io.At(0x61 + a)
                .Bcd2({"armourCounts", a}, r.ArmourCounts[a])
                .Range(0, 99)
                .Items(Armours);
        io.At(0x67).Raw("unknown67", r.Unknown67);
        for (int s = 0; s < 9; ++s)
            io.At(0x81 + s).Bcd2({"spellCounts", s}, r.SpellCounts[s]).Range(0, 99).Items(Spells);
        io.At(0x8A).Raw("unknown8A", r.Unknown8A);
        for (int i = 0; i < 16; ++i)
            io.At(0xA0 + i).Bcd2({"itemCounts", i}, r.ItemCounts[i]).Range(0, 99).Items(Items);
        io.At(0xB0).Raw("unknownB0", r.UnknownB0);
        io.At(0x100).Rest("trailer", r.Trailer);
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

RecordFields CFile_Data_U2::Fields() {
    return FieldWalk::List<Layout>(*this);
}

QByteArray CFile_Data_U2::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
