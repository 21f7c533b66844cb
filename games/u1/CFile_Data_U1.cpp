#include "games/u1/CFile_Data_U1.h"

#include "formats/FieldWalk.h"
#include "games/u1/UltimaINames.h"

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U1::FileSize;

    // Record is a template parameter because Encode hands over a const record while Decode and
    // Fields hand over one that can be changed.
    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        using namespace UltimaINames;
        io.At(0x000).Name("name", r.Name);
        io.At(0x010).Byte("race", r.Race).Codes(Races);
        io.At(0x011).Byte("unknown11", r.Unknown11);
        io.At(0x012).Byte("class", r.Class).Codes(Classes);
        io.At(0x013).Byte("unknown13", r.Unknown13);
        io.At(0x014).Byte("sex", r.Sex).Codes(Sexes);
        io.At(0x015).Byte("unknown15", r.Unknown15);
        io.At(0x016).Le16("hitPoints", r.HitPoints).Range(0, 9999);
        io.At(0x018).Le16("strength", r.Strength).Range(0, 99);
        io.At(0x01A).Le16("agility", r.Agility).Range(0, 99);
        io.At(0x01C).Le16("stamina", r.Stamina).Range(0, 99);
        io.At(0x01E).Le16("charisma", r.Charisma).Range(0, 99);
        io.At(0x020).Le16("wisdom", r.Wisdom).Range(0, 99);
        io.At(0x022).Le16("intelligence", r.Intelligence).Range(0, 99);
        io.At(0x024).Le16("coins", r.Coins).Range(0, 9999);
        io.At(0x026).Le16("experience", r.Experience).Range(0, 9999);
        io.At(0x028).Le16("food", r.Food).Range(0, 9999);
        // Ten bytes kept as they are: 0x02A + 10 = 0x034, where the position starts. The other
        // unknown runs bridge their gaps the same way, so an array's length must fit the next
        // offset.
        io.At(0x02A).Raw("unknown2A", r.Unknown2A);
        io.At(0x034).Le16("latitude", r.LocationY).Range(0, 0xFFFF);
        io.At(0x036).Le16("longitude", r.LocationX).Range(0, 0xFFFF);
        io.At(0x038).Raw("unknown38", r.Unknown38);
        io.At(0x04C).Le16("redGems", r.RedGems).Range(0, 0xFFFF);
        io.At(0x04E).Le16("greenGems", r.GreenGems).Range(0, 0xFFFF);
        io.At(0x050).Le16("blueGems", r.BlueGems).Range(0, 0xFFFF);
        io.At(0x052).Le16("whiteGems", r.WhiteGems).Range(0, 0xFFFF);
        io.At(0x054).Le16("unknown54", r.Unknown54);
        // Five counts of two bytes fill 0x056..0x05F, ending just before unknown60; a sixth would
        // land on it.
        for (int i = 0; i < 5; ++i) // the sixth count is memory only
            io.At(0x056 + 2 * i)
                .Le16({"armourCounts", i}, r.ArmourCounts[i])
                .Range(0, 99)
                .Items(Armours);
        io.At(0x060).Le16("unknown60", r.Unknown60);
        // The last count, i = 14, sits at 0x062 + 28 = 0x07E, and unknown80 follows directly.
        for (int i = 0; i < 15; ++i) // the sixteenth count is memory only
            io.At(0x062 + 2 * i)
                .Le16({"weaponCounts", i}, r.WeaponCounts[i])
                .Range(0, 99)
                .Items(Weapons);
        io.At(0x080).Le16("unknown80", r.Unknown80);
        // Here the array and the file agree on ten counts, the last at 0x094.
        for (int i = 0; i < 10; ++i)
            io.At(0x082 + 2 * i)
                .Le16({"spellCounts", i}, r.SpellCounts[i])
                .Range(0, 99)
                .Items(Spells);
        io.At(0x096).Le16("unknown96", r.Unknown96);
        io.At(0x098).Le16("horses", r.Horses).Range(0, 0xFFFF);
        io.At(0x09A).Le16("carts", r.Carts).Range(0, 0xFFFF);
        io.At(0x09C).Le16("rafts", r.Rafts).Range(0, 0xFFFF);
        io.At(0x09E).Le16("frigates", r.Frigates).Range(0, 0xFFFF);
        io.At(0x0A0).Le16("aircars", r.Aircars).Range(0, 0xFFFF);
        io.At(0x0A2).Le16("shuttles", r.Shuttles).Range(0, 0xFFFF);
        io.At(0x0A4).Le16("timeMachines", r.TimeMachines).Range(0, 0xFFFF);
        io.At(0x0A6).Le16("enemyShips", r.EnemyShips).Range(0, 99);
        io.At(0x0A8).Raw("unknownA8", r.UnknownA8);
        // The page writes the copies with the position, so they take its range.
        io.At(0x0B8).Le16("latitudeCopy", r.LocationYCopy).Range(0, 0xFFFF);
        io.At(0x0BA).Le16("longitudeCopy", r.LocationXCopy).Range(0, 0xFFFF);
        // The run closes the file: 0x0BC is 188, and 188 + 632 = 820, the file size.
        io.At(0x0BC).Raw("unknownBC", r.UnknownBC);
    }
};

} // namespace

// Zero is also a valid code, so a cleared character is a male Human Fighter.
void CFile_Data_U1::Clear() {
    Name.fill(0);
    Race = Unknown11 = Class = Unknown13 = Sex = Unknown15 = 0;
    HitPoints = Strength = Agility = Stamina = Charisma = Wisdom = Intelligence = 0;
    Coins = Experience = Food = 0;
    // fill covers the whole array, the memory-only last count of armour and weapons included.
    ArmourCounts.fill(0);
    WeaponCounts.fill(0);
    SpellCounts.fill(0);
}

void CFile_Data_U1::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

// Not const, unlike Encode: the list is made from the record itself, and an import stores values
// through such fields.
RecordFields CFile_Data_U1::Fields() {
    return FieldWalk::List<Layout>(*this);
}

QByteArray CFile_Data_U1::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
