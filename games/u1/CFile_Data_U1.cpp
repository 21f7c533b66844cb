#include "games/u1/CFile_Data_U1.h"

#include "formats/FieldReader.h"
#include "formats/FieldWriter.h"

namespace {

// The file in order; reading and writing both run this, so they cannot drift apart.
template <class Io, class Record> void Walk(Io& io, Record& r) {
    io.Raw(r.Name);
    io.Byte(r.Race);
    io.Byte(r.Unknown11);
    io.Byte(r.Class);
    io.Byte(r.Unknown13);
    io.Byte(r.Sex);
    io.Byte(r.Unknown15);
    io.Le16(r.HitPoints);
    io.Le16(r.Strength);
    io.Le16(r.Agility);
    io.Le16(r.Stamina);
    io.Le16(r.Charisma);
    io.Le16(r.Wisdom);
    io.Le16(r.Intelligence);
    io.Le16(r.Coins);
    io.Le16(r.Experience);
    io.Le16(r.Food);
    io.Raw(r.Unknown2A);
    io.Le16(r.LocationY);
    io.Le16(r.LocationX);
    io.Raw(r.Unknown38);
    io.Le16(r.RedGems);
    io.Le16(r.GreenGems);
    io.Le16(r.BlueGems);
    io.Le16(r.WhiteGems);
    io.Le16(r.Unknown54);
    for (std::size_t i = 0; i < 5; ++i)
        io.Le16(r.ArmourCounts[i]);
    io.Le16(r.Unknown60);
    for (std::size_t i = 0; i < 15; ++i)
        io.Le16(r.WeaponCounts[i]);
    io.Le16(r.Unknown80);
    for (auto& count : r.SpellCounts)
        io.Le16(count);
    io.Le16(r.Unknown96);
    io.Le16(r.Horses);
    io.Le16(r.Carts);
    io.Le16(r.Rafts);
    io.Le16(r.Frigates);
    io.Le16(r.Aircars);
    io.Le16(r.Shuttles);
    io.Le16(r.TimeMachines);
    io.Le16(r.EnemyShips);
    io.Raw(r.UnknownA8);
    io.Le16(r.LocationYCopy);
    io.Le16(r.LocationXCopy);
    io.Raw(r.UnknownBC);
}

} // namespace

void CFile_Data_U1::Clear() {
    Name.fill(0);
    Race = Unknown11 = Class = Unknown13 = Sex = Unknown15 = 0;
    HitPoints = Strength = Agility = Stamina = Charisma = Wisdom = Intelligence = 0;
    Coins = Experience = Food = 0;
    ArmourCounts.fill(0);
    WeaponCounts.fill(0);
    SpellCounts.fill(0);
}

void CFile_Data_U1::Decode(const QByteArray& bytes) {
    FieldReader in(bytes);
    Walk(in, *this);
    Q_ASSERT(in.Position() == FileSize);
}

QByteArray CFile_Data_U1::Encode() const {
    FieldWriter out;
    Walk(out, *this);
    Q_ASSERT(out.Position() == FileSize);
    return out.Result();
}
