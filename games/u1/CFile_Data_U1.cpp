#include "games/u1/CFile_Data_U1.h"

#include "formats/FieldWalk.h"

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U1::FileSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x000).Raw(r.Name);
        io.At(0x010).Byte(r.Race);
        io.At(0x011).Byte(r.Unknown11);
        io.At(0x012).Byte(r.Class);
        io.At(0x013).Byte(r.Unknown13);
        io.At(0x014).Byte(r.Sex);
        io.At(0x015).Byte(r.Unknown15);
        io.At(0x016).Le16(r.HitPoints);
        io.At(0x018).Le16(r.Strength);
        io.At(0x01A).Le16(r.Agility);
        io.At(0x01C).Le16(r.Stamina);
        io.At(0x01E).Le16(r.Charisma);
        io.At(0x020).Le16(r.Wisdom);
        io.At(0x022).Le16(r.Intelligence);
        io.At(0x024).Le16(r.Coins);
        io.At(0x026).Le16(r.Experience);
        io.At(0x028).Le16(r.Food);
        io.At(0x02A).Raw(r.Unknown2A);
        io.At(0x034).Le16(r.LocationY);
        io.At(0x036).Le16(r.LocationX);
        io.At(0x038).Raw(r.Unknown38);
        io.At(0x04C).Le16(r.RedGems);
        io.At(0x04E).Le16(r.GreenGems);
        io.At(0x050).Le16(r.BlueGems);
        io.At(0x052).Le16(r.WhiteGems);
        io.At(0x054).Le16(r.Unknown54);
        for (int i = 0; i < 5; ++i) // the sixth count is memory only
            io.At(0x056 + 2 * i).Le16(r.ArmourCounts[i]);
        io.At(0x060).Le16(r.Unknown60);
        for (int i = 0; i < 15; ++i) // the sixteenth count is memory only
            io.At(0x062 + 2 * i).Le16(r.WeaponCounts[i]);
        io.At(0x080).Le16(r.Unknown80);
        for (int i = 0; i < 10; ++i)
            io.At(0x082 + 2 * i).Le16(r.SpellCounts[i]);
        io.At(0x096).Le16(r.Unknown96);
        io.At(0x098).Le16(r.Horses);
        io.At(0x09A).Le16(r.Carts);
        io.At(0x09C).Le16(r.Rafts);
        io.At(0x09E).Le16(r.Frigates);
        io.At(0x0A0).Le16(r.Aircars);
        io.At(0x0A2).Le16(r.Shuttles);
        io.At(0x0A4).Le16(r.TimeMachines);
        io.At(0x0A6).Le16(r.EnemyShips);
        io.At(0x0A8).Raw(r.UnknownA8);
        io.At(0x0B8).Le16(r.LocationYCopy);
        io.At(0x0BA).Le16(r.LocationXCopy);
        io.At(0x0BC).Raw(r.UnknownBC);
    }
};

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
    FieldWalk::Read<Layout>(bytes, *this);
}

QByteArray CFile_Data_U1::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
