#include "games/u4/CFile_Data_U4.h"

#include "formats/FieldWalk.h"

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U4::FileSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x000).Le32(r.Unknown00);
        io.At(0x004).Le32(r.Moves);
        for (int k = 0; k < 8; ++k)
            WalkCharacter(io, 0x008 + 39 * k, r.Characters[k]);
        io.At(0x140).Le32(r.Food);
        io.At(0x144).Le16(r.Gold);
        for (int v = 0; v < 8; ++v)
            io.At(0x146 + 2 * v).Le16(r.Virtues[v]);
        io.At(0x156).Le16(r.Torches);
        io.At(0x158).Le16(r.Gems);
        io.At(0x15A).Le16(r.Keys);
        io.At(0x15C).Le16(r.Sextants);
        for (int code = 0; code < 8; ++code)
            io.At(0x15E + 2 * code).Le16(r.ArmourCounts[code]);
        for (int code = 0; code < 16; ++code)
            io.At(0x16E + 2 * code).Le16(r.WeaponCounts[code]);
        for (int i = 0; i < 8; ++i)
            io.At(0x18E + 2 * i).Le16(r.ReagentCounts[i]);
        for (int i = 0; i < 26; ++i)
            io.At(0x19E + 2 * i).Le16(r.MixedSpellCounts[i]);
        io.At(0x1D2).Byte(r.QuestItemsLow);
        io.At(0x1D3).Byte(r.QuestItemsHigh);
        io.At(0x1D4).Byte(r.Longitude);
        io.At(0x1D5).Byte(r.Latitude);
        io.At(0x1D6).Byte(r.Stones);
        io.At(0x1D7).Byte(r.Runes);
        io.At(0x1D8).Raw(r.Unknown1D8);
    }

    // One character; the offsets are from at, where its 39 bytes begin.
    template <class Io, class Character>
    static constexpr void WalkCharacter(Io& io, qsizetype at, Character& c) {
        io.At(at + 0x00).Le16(c.HitPoints);
        io.At(at + 0x02).Le16(c.MaxHitPoints);
        io.At(at + 0x04).Le16(c.Experience);
        io.At(at + 0x06).Le16(c.Strength);
        io.At(at + 0x08).Le16(c.Dexterity);
        io.At(at + 0x0A).Le16(c.Intelligence);
        io.At(at + 0x0C).Le16(c.MagicPoints);
        io.At(at + 0x0E).Le16(c.Unknown0E);
        io.At(at + 0x10).Le16(c.Weapon);
        io.At(at + 0x12).Le16(c.Armour);
        io.At(at + 0x14).Raw(c.Name);
        io.At(at + 0x24).Byte(c.Sex);
        io.At(at + 0x25).Byte(c.Class);
        io.At(at + 0x26).Byte(c.Status);
    }
};

} // namespace

void CFile_Data_U4::Clear() {
    Unknown00 = Moves = 0;
    for (auto& c : Characters) {
        c = Character{};
        c.Sex = 0x0C;
        c.Class = 0;
        c.Status = 'G';
    }
    Food = Gold = 0;
    Virtues.fill(0);
    Torches = Gems = Keys = Sextants = 0;
    ArmourCounts.fill(0);
    WeaponCounts.fill(0);
    ReagentCounts.fill(0);
    MixedSpellCounts.fill(0);
    QuestItemsLow = QuestItemsHigh = 0;
    Longitude = Latitude = 0;
    Stones = Runes = 0;
    Unknown1D8.fill(0);
}

void CFile_Data_U4::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

QByteArray CFile_Data_U4::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
