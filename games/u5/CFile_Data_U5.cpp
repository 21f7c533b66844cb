#include "games/u5/CFile_Data_U5.h"

#include "formats/FieldReader.h"
#include "formats/FieldWriter.h"

namespace {

// The file in order; reading and writing both run these, so they cannot drift apart.
template <class Io, class Character> void WalkCharacter(Io& io, Character& c) {
    io.Raw(c.Name);
    io.Byte(c.Sex);
    io.Byte(c.Class);
    io.Byte(c.Health);
    io.Byte(c.Strength);
    io.Byte(c.Dexterity);
    io.Byte(c.Intelligence);
    io.Byte(c.MagicPoints);
    io.Le16(c.HitPoints);
    io.Le16(c.MaxHitPoints);
    io.Le16(c.Experience);
    io.Byte(c.Level);
    io.Le16(c.Unknown17);
    io.Byte(c.HelmWorn);
    io.Byte(c.ArmourWorn);
    io.Byte(c.WeaponHeld);
    io.Byte(c.ShieldUsed);
    io.Byte(c.RingWorn);
    io.Byte(c.AmuletWorn);
    io.Byte(c.Unknown1F);
}

template <class Io, class Record> void Walk(Io& io, Record& r) {
    io.Le16(r.Unknown000);
    for (auto& character : r.Characters)
        WalkCharacter(io, character);
    io.Le16(r.Food);
    io.Le16(r.Gold);
    io.Byte(r.Keys);
    io.Byte(r.Gems);
    io.Byte(r.Torches);
    io.Byte(r.Grapple);
    io.Byte(r.MagicCarpet);
    io.Byte(r.SkullKeys);
    io.Byte(r.Unknown20C);
    io.Byte(r.Amulet);
    io.Byte(r.Crown);
    io.Byte(r.Sceptre);
    io.Byte(r.ShardOfFalsehood);
    io.Byte(r.ShardOfHatred);
    io.Byte(r.ShardOfCowardice);
    io.Byte(r.Unknown213);
    io.Byte(r.Spyglass);
    io.Byte(r.ShipPlans);
    io.Byte(r.Sextant);
    io.Byte(r.PocketWatch);
    io.Byte(r.BlackBadge);
    io.Byte(r.SandalwoodBox);
    io.Raw(r.HelmCounts);
    io.Raw(r.ShieldCounts);
    io.Raw(r.ArmourCounts);
    io.Raw(r.WeaponCounts);
    io.Raw(r.RingCounts);
    io.Raw(r.AmuletCounts);
    io.Raw(r.SpellCounts);
    io.Raw(r.ScrollCounts);
    io.Raw(r.PotionCounts);
    io.Raw(r.Unknown28A);
    io.Raw(r.ReagentCounts);
    io.Raw(r.Unknown2B2);
    io.Byte(r.Unknown2D2);
    io.Raw(r.Unknown2D3);
    io.Byte(r.Map);
    io.Byte(r.Longitude);
    io.Byte(r.Latitude);
    io.Raw(r.Unknown2F2);
}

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
    FieldReader in(bytes);
    Walk(in, *this);
    Q_ASSERT(in.Position() == FileSize);
}

QByteArray CFile_Data_U5::Encode() const {
    FieldWriter out;
    Walk(out, *this);
    Q_ASSERT(out.Position() == FileSize);
    return out.Result();
}
