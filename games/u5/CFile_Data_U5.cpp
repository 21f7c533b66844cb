#include "games/u5/CFile_Data_U5.h"

#include "formats/FieldWalk.h"

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U5::FileSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x000).Le16(r.Unknown000);
        for (int k = 0; k < 16; ++k)
            WalkCharacter(io, 0x002 + 0x20 * k, r.Characters[k]);
        io.At(0x202).Le16(r.Food);
        io.At(0x204).Le16(r.Gold);
        io.At(0x206).Byte(r.Keys);
        io.At(0x207).Byte(r.Gems);
        io.At(0x208).Byte(r.Torches);
        io.At(0x209).Byte(r.Grapple);
        io.At(0x20A).Byte(r.MagicCarpet);
        io.At(0x20B).Byte(r.SkullKeys);
        io.At(0x20C).Byte(r.Unknown20C);
        io.At(0x20D).Byte(r.Amulet);
        io.At(0x20E).Byte(r.Crown);
        io.At(0x20F).Byte(r.Sceptre);
        io.At(0x210).Byte(r.ShardOfFalsehood);
        io.At(0x211).Byte(r.ShardOfHatred);
        io.At(0x212).Byte(r.ShardOfCowardice);
        io.At(0x213).Byte(r.Unknown213);
        io.At(0x214).Byte(r.Spyglass);
        io.At(0x215).Byte(r.ShipPlans);
        io.At(0x216).Byte(r.Sextant);
        io.At(0x217).Byte(r.PocketWatch);
        io.At(0x218).Byte(r.BlackBadge);
        io.At(0x219).Byte(r.SandalwoodBox);
        // The party's item counts: one run indexed by item code, the count of code c at
        // 0x21A + c, held by kind.
        io.At(0x21A + 0).Raw(r.HelmCounts);
        io.At(0x21A + 4).Raw(r.ShieldCounts);
        io.At(0x21A + 9).Raw(r.ArmourCounts);
        io.At(0x21A + 16).Raw(r.WeaponCounts);
        io.At(0x21A + 42).Raw(r.RingCounts);
        io.At(0x21A + 45).Raw(r.AmuletCounts);
        io.At(0x24A).Raw(r.SpellCounts);
        io.At(0x27A).Raw(r.ScrollCounts);
        io.At(0x282).Raw(r.PotionCounts);
        io.At(0x28A).Raw(r.Unknown28A);
        io.At(0x2AA).Raw(r.ReagentCounts);
        io.At(0x2B2).Raw(r.Unknown2B2);
        io.At(0x2D2).Byte(r.Unknown2D2);
        io.At(0x2D3).Raw(r.Unknown2D3);
        io.At(0x2EF).Byte(r.Map);
        io.At(0x2F0).Byte(r.Longitude);
        io.At(0x2F1).Byte(r.Latitude);
        io.At(0x2F2).Raw(r.Unknown2F2);
    }

    // One roster entry; the offsets are from at, where its 32 bytes begin.
    template <class Io, class Character>
    static constexpr void WalkCharacter(Io& io, qsizetype at, Character& c) {
        io.At(at + 0x00).Raw(c.Name);
        io.At(at + 0x09).Byte(c.Sex);
        io.At(at + 0x0A).Byte(c.Class);
        io.At(at + 0x0B).Byte(c.Health);
        io.At(at + 0x0C).Byte(c.Strength);
        io.At(at + 0x0D).Byte(c.Dexterity);
        io.At(at + 0x0E).Byte(c.Intelligence);
        io.At(at + 0x0F).Byte(c.MagicPoints);
        io.At(at + 0x10).Le16(c.HitPoints);
        io.At(at + 0x12).Le16(c.MaxHitPoints);
        io.At(at + 0x14).Le16(c.Experience);
        io.At(at + 0x16).Byte(c.Level);
        io.At(at + 0x17).Le16(c.Unknown17);
        io.At(at + 0x19).Byte(c.HelmWorn);
        io.At(at + 0x1A).Byte(c.ArmourWorn);
        io.At(at + 0x1B).Byte(c.WeaponHeld);
        io.At(at + 0x1C).Byte(c.ShieldUsed);
        io.At(at + 0x1D).Byte(c.RingWorn);
        io.At(at + 0x1E).Byte(c.AmuletWorn);
        io.At(at + 0x1F).Byte(c.Unknown1F);
    }
};

} // namespace

void CFile_Data_U5::Clear() {
    Unknown000 = 0;
    for (auto& c : Characters) {
        c.Name.fill(0);
        c.Sex = 0x0C;
        c.Class = 'F';
        c.Health = 'G';
        c.Strength = c.Dexterity = c.Intelligence = c.MagicPoints = 0;
        c.HitPoints = c.MaxHitPoints = c.Experience = 0;
        c.Level = 0;
        c.HelmWorn = c.ArmourWorn = c.WeaponHeld = c.ShieldUsed = c.RingWorn = c.AmuletWorn = 0;
    }
    Food = Gold = 0;
    Keys = Gems = Torches = SkullKeys = 0;
    Grapple = MagicCarpet = Amulet = Crown = Sceptre = 0;
    ShardOfFalsehood = ShardOfHatred = ShardOfCowardice = 0;
    Spyglass = ShipPlans = Sextant = PocketWatch = BlackBadge = SandalwoodBox = 0;
    Unknown20C = Unknown213 = 0;
    HelmCounts.fill(0);
    ShieldCounts.fill(0);
    ArmourCounts.fill(0);
    WeaponCounts.fill(0);
    RingCounts.fill(0);
    AmuletCounts.fill(0);
    SpellCounts.fill(0);
    ScrollCounts.fill(0);
    PotionCounts.fill(0);
    ReagentCounts.fill(0);
    Longitude = Latitude = 0;
}

void CFile_Data_U5::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

QByteArray CFile_Data_U5::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
