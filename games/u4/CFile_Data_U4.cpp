#include "games/u4/CFile_Data_U4.h"

#include "formats/FieldReader.h"
#include "formats/FieldWriter.h"

namespace {

// The file in order; reading and writing both run these, so they cannot drift apart.
template <class Io, class Character> void WalkCharacter(Io& io, Character& c) {
    io.Le16(c.HitPoints);
    io.Le16(c.MaxHitPoints);
    io.Le16(c.Experience);
    io.Le16(c.Strength);
    io.Le16(c.Dexterity);
    io.Le16(c.Intelligence);
    io.Le16(c.MagicPoints);
    io.Le16(c.Unknown0E);
    io.Le16(c.Weapon);
    io.Le16(c.Armour);
    io.Raw(c.Name);
    io.Byte(c.Sex);
    io.Byte(c.Class);
    io.Byte(c.Status);
}

template <class Io, class Record> void Walk(Io& io, Record& r) {
    io.Le32(r.Unknown00);
    io.Le32(r.Moves);
    for (auto& character : r.Characters)
        WalkCharacter(io, character);
    io.Le32(r.Food);
    io.Le16(r.Gold);
    for (auto& virtue : r.Virtues)
        io.Le16(virtue);
    io.Le16(r.Torches);
    io.Le16(r.Gems);
    io.Le16(r.Keys);
    io.Le16(r.Sextants);
    for (auto& count : r.ArmourCounts)
        io.Le16(count);
    for (auto& count : r.WeaponCounts)
        io.Le16(count);
    for (auto& count : r.ReagentCounts)
        io.Le16(count);
    for (auto& count : r.MixedSpellCounts)
        io.Le16(count);
    io.Byte(r.QuestItemsLow);
    io.Byte(r.QuestItemsHigh);
    io.Byte(r.Longitude);
    io.Byte(r.Latitude);
    io.Byte(r.Stones);
    io.Byte(r.Runes);
    io.Raw(r.Unknown1D8);
}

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
    FieldReader in(bytes);
    Walk(in, *this);
    Q_ASSERT(in.Position() == FileSize);
}

QByteArray CFile_Data_U4::Encode() const {
    FieldWriter out;
    Walk(out, *this);
    Q_ASSERT(out.Position() == FileSize);
    return out.Result();
}
