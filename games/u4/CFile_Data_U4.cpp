/*
 * Converts a 502-byte Ultima IV party file to the members of CFile_Data_U4 and back. Layout::Walk
 * states the offset, width, name and permitted values of the fields once, and Decode, Encode and
 * Fields all pass the record through it, so they share one description. Clear does not use the
 * walk, so a new field has to be added there by hand as well.
 */
#include "games/u4/CFile_Data_U4.h"

#include "formats/FieldWalk.h"
#include "games/u4/UltimaIVNames.h"

#include <limits>

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U4::FileSize;

    // Io and Record are template parameters so that the same statements serve different passes,
    // and accept the const record of Encode as well as the mutable one of Decode.
    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        using namespace UltimaIVNames;
        // Bytes of unknown meaning are walked too, without a range, so that they survive a load
        // and save.
        io.At(0x000).Le32("unknown000", r.Unknown00);
        io.At(0x004)
            .Le32("moves", r.Moves)
            .Range(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        // Eight records of 39 bytes run from 0x008 up to 0x140, where food begins; character 7
        // starts at 0x119.
        for (int k = 0; k < 8; ++k)
            WalkCharacter(io, 0x008 + 39 * k, {"characters", k}, r.Characters[k]);
        // Stored in hundredths: 30000 in the file is 300 food.
        io.At(0x140).Le32("food", r.Food).Scale(100).Range(0, 9999);
        io.At(0x144).Le16("gold", r.Gold).Range(0, 9999);
        for (int v = 0; v < 8; ++v)
            io.At(0x146 + 2 * v).Le16({"virtues", v}, r.Virtues[v]).Range(0, 99).Items(Virtues);
        io.At(0x156).Le16("torches", r.Torches).Range(0, 99);
        io.At(0x158).Le16("gems", r.Gems).Range(0, 99);
        io.At(0x15A).Le16("keys", r.Keys).Range(0, 99);
        io.At(0x15C).Le16("sextants", r.Sextants).Range(0, 99);
        // The four count tables lie end to end, so their lengths fix the next offset: 8 two-byte
        // armour counts from 0x15E end at 0x16E, where the weapons start.
        for (int code = 0; code < 8; ++code)
            io.At(0x15E + 2 * code)
                .Le16({"armourCounts", code}, r.ArmourCounts[code])
                .Range(0, 99)
                .Items(Armours);
        for (int code = 0; code < 16; ++code)
            io.At(0x16E + 2 * code)
                .Le16({"weaponCounts", code}, r.WeaponCounts[code])
                .Range(0, 99)
                .Items(Weapons);
        for (int i = 0; i < 8; ++i)
            io.At(0x18E + 2 * i)
                .Le16({"reagentCounts", i}, r.ReagentCounts[i])
                .Range(0, 99)
                .Items(Reagents);
        for (int i = 0; i < 26; ++i)
            io.At(0x19E + 2 * i)
                .Le16({"spellCounts", i}, r.MixedSpellCounts[i])
                .Range(0, 99)
                .Items(Spells);
        io.At(0x1D2).Byte("questItems", r.QuestItemsLow).Bits(QuestItemBits);
        io.At(0x1D3).Byte("moreQuestItems", r.QuestItemsHigh).Bits(MoreQuestItemBits);
        io.At(0x1D4).Byte("longitude", r.Longitude).Letters();
        io.At(0x1D5).Byte("latitude", r.Latitude).Letters();
        io.At(0x1D6).Byte("stones", r.Stones).Bits(StoneBits);
        io.At(0x1D7).Byte("runes", r.Runes).Bits(RuneBits);
        // The last 30 bytes, from 472 to the end at 502.
        io.At(0x1D8).Raw("unknown1D8", r.Unknown1D8);
    }

    // One character; the offsets are from at, where its 39 bytes begin.
    template <class Io, class Character>
    static constexpr void WalkCharacter(Io& io, qsizetype at, FieldScope c, Character& ch) {
        using namespace UltimaIVNames;
        io.At(at + 0x00).Le16(c("hitPoints"), ch.HitPoints).Range(0, 999);
        io.At(at + 0x02).Le16(c("maxHitPoints"), ch.MaxHitPoints).Range(0, 999);
        io.At(at + 0x04).Le16(c("experience"), ch.Experience).Range(0, 9999);
        io.At(at + 0x06).Le16(c("strength"), ch.Strength).Range(0, 99);
        io.At(at + 0x08).Le16(c("dexterity"), ch.Dexterity).Range(0, 99);
        io.At(at + 0x0A).Le16(c("intelligence"), ch.Intelligence).Range(0, 99);
        io.At(at + 0x0C).Le16(c("magicPoints"), ch.MagicPoints).Range(0, 99);
        io.At(at + 0x0E).Le16(c("unknown0E"), ch.Unknown0E);
        io.At(at + 0x10).Le16(c("weapon"), ch.Weapon).Codes(WeaponCodes);
        io.At(at + 0x12).Le16(c("armour"), ch.Armour).Codes(ArmourCodes);
        // Takes the 16 bytes from 0x14 up to the sex byte at 0x24.
        io.At(at + 0x14).Name(c("name"), ch.Name);
        io.At(at + 0x24).Byte(c("sex"), ch.Sex).Codes(Sexes);
        io.At(at + 0x25).Byte(c("class"), ch.Class).Codes(ClassCodes);
        io.At(at + 0x26).Byte(c("status"), ch.Status).Codes(Statuses);
    }
};

} // namespace

void CFile_Data_U4::Clear() {
    Unknown00 = Moves = 0;
    for (auto& c : Characters) {
        // A fresh Character also clears the name and the unknown word. Sex and status then need
        // real codes, since zero is neither a sex code nor a health letter.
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
    // Cleared as well, so that no bytes of an earlier file carry over into a new party.
    Unknown1D8.fill(0);
}

void CFile_Data_U4::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

RecordFields CFile_Data_U4::Fields() {
    return FieldWalk::List<Layout>(*this);
}

QByteArray CFile_Data_U4::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
