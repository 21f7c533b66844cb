#include "games/u2/CFile_Data_U2.h"

#include "formats/FieldReader.h"
#include "formats/FieldWriter.h"

namespace {

// The file in order; reading and writing both run this, so they cannot drift apart.
template <class Io, class Record> void Walk(Io& io, Record& r) {
    io.Raw(r.Name);
    io.Byte(r.Sex);
    io.Byte(r.Class);
    io.Byte(r.Race);
    io.Byte(r.Unknown13);
    io.Byte(r.Unknown14);
    io.Bcd2(r.Strength);
    io.Bcd2(r.Agility);
    io.Bcd2(r.Stamina);
    io.Bcd2(r.Charisma);
    io.Bcd2(r.Wisdom);
    io.Bcd2(r.Intelligence);
    io.Bcd4H(r.HitPoints);
    io.Bcd4H(r.Food);
    io.Byte(r.Unknown1F);
    io.Bcd4H(r.Experience);
    io.Bcd4H(r.Coins);
    io.Byte(r.Longitude);
    io.Byte(r.Latitude);
    io.Raw(r.Unknown26);
    io.Bcd2(r.Torches);
    io.Bcd2(r.Keys);
    io.Bcd2(r.Tools);
    io.Raw(r.Unknown31);
    for (auto& count : r.WeaponCounts)
        io.Bcd2(count);
    io.Raw(r.Unknown4A);
    for (auto& count : r.ArmourCounts)
        io.Bcd2(count);
    io.Raw(r.Unknown67);
    for (auto& count : r.SpellCounts)
        io.Bcd2(count);
    io.Raw(r.Unknown8A);
    for (auto& count : r.ItemCounts)
        io.Bcd2(count);
    io.Raw(r.UnknownB0);
    io.Rest(r.Trailer);
}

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
    FieldReader in(bytes);
    Walk(in, *this);
    Q_ASSERT(in.Position() == bytes.size());
}

QByteArray CFile_Data_U2::Encode() const {
    FieldWriter out;
    Walk(out, *this);
    Q_ASSERT(out.Position() == RecordSize + Trailer.size());
    return out.Result();
}
