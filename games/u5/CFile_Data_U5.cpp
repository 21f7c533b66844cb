/*
 * Converts an Ultima V saved game between its bytes and the members of the record. A single
 * templated walk names each field with its offset, encoding and allowed values; decoding, listing
 * the fields and encoding all hand that walk to FieldWalk, so they cannot disagree about the
 * layout. Resetting the record is written out separately, so a new member needs a line in the walk
 * and, if it is to be reset, one in Clear() too.
 */
#include "games/u5/CFile_Data_U5.h"

#include "formats/FieldWalk.h"
#include "games/u5/UltimaVNames.h"

namespace {

// The file, field by field at its offset; reading and writing both run this walk, and the
// build checks every offset it states.
struct Layout {
    // The stated fields cover this size without a gap, from 0x000 to the end of the last run.
    static constexpr qsizetype Size = CFile_Data_U5::FileSize;

    // Io decides what a step does with a field. Record is a template parameter so that the same
    // walk accepts the const object of Encode() and the writable one of Decode().
    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        using namespace UltimaVNames;
        io.At(0x000).Le16("unknown000", r.Unknown000);
        for (int k = 0; k < 16; ++k)
            WalkCharacter(io, 0x002 + 0x20 * k, {"characters", k}, r.Characters[k]);
        // Sixteen characters of 0x20 bytes from 0x002 end at 0x202, where the food begins.
        io.At(0x202).Le16("food", r.Food).Range(0, 9999);
        io.At(0x204).Le16("gold", r.Gold).Range(0, 9999);
        io.At(0x206).Byte("keys", r.Keys).Range(0, 99);
        io.At(0x207).Byte("gems", r.Gems).Range(0, 99);
        io.At(0x208).Byte("torches", r.Torches).Range(0, 99);
        io.At(0x209).Byte("grapple", r.Grapple).YesNo();
        io.At(0x20A).Byte("magicCarpet", r.MagicCarpet).YesNo();
        io.At(0x20B).Byte("skullKeys", r.SkullKeys).Range(0, 99);
        io.At(0x20C).Byte("unknown20C", r.Unknown20C);
        io.At(0x20D).Byte("amuletOfLordBritish", r.Amulet).YesNo();
        io.At(0x20E).Byte("crownOfLordBritish", r.Crown).YesNo();
        io.At(0x20F).Byte("sceptreOfLordBritish", r.Sceptre).YesNo();
        io.At(0x210).Byte("shardOfFalsehood", r.ShardOfFalsehood).YesNo();
        io.At(0x211).Byte("shardOfHatred", r.ShardOfHatred).YesNo();
        io.At(0x212).Byte("shardOfCowardice", r.ShardOfCowardice).YesNo();
        io.At(0x213).Byte("unknown213", r.Unknown213);
        io.At(0x214).Byte("spyglass", r.Spyglass).YesNo();
        io.At(0x215).Byte("hmsCapePlans", r.ShipPlans).YesNo();
        io.At(0x216).Byte("sextant", r.Sextant).YesNo();
        io.At(0x217).Byte("pocketWatch", r.PocketWatch).YesNo();
        io.At(0x218).Byte("blackBadge", r.BlackBadge).YesNo();
        io.At(0x219).Byte("sandalwoodBox", r.SandalwoodBox).YesNo();
        // The party's item counts: one run indexed by item code, the count of code c at
        // 0x21A + c, held by kind.
        WalkCounts(io, 0x21A + HelmCodes.First, "helmCounts", r.HelmCounts, Helms);
        // The shield codes start at 4, so these counts begin at 0x21E, right after the four helms.
        WalkCounts(io, 0x21A + ShieldCodes.First, "shieldCounts", r.ShieldCounts, Shields);
        WalkCounts(io, 0x21A + ArmourCodes.First, "armourCounts", r.ArmourCounts, Armours);
        WalkCounts(io, 0x21A + WeaponCodes.First, "weaponCounts", r.WeaponCounts, Weapons);
        WalkCounts(io, 0x21A + RingCodes.First, "ringCounts", r.RingCounts, Rings);
        // The amulets, codes 45 to 47, take 0x247 to 0x249 and close the run of 48; the spells
        // follow at 0x24A.
        WalkCounts(io, 0x21A + AmuletCodes.First, "amuletCounts", r.AmuletCounts, Amulets);
        WalkCounts(io, 0x24A, "spellCounts", r.SpellCounts, Spells);
        WalkCounts(io, 0x27A, "scrollCounts", r.ScrollCounts, Scrolls);
        WalkCounts(io, 0x282, "potionCounts", r.PotionCounts, Potions);
        io.At(0x28A).Raw("unknown28A", r.Unknown28A);
        WalkCounts(io, 0x2AA, "reagentCounts", r.ReagentCounts, Reagents);
        io.At(0x2B2).Raw("unknown2B2", r.Unknown2B2);
        io.At(0x2D2).Byte("unknown2D2", r.Unknown2D2);
        io.At(0x2D3).Raw("unknown2D3", r.Unknown2D3);
        io.At(0x2EF).Byte("map", r.Map).Codes(Maps);
        // Longitude comes before latitude in the file, the reverse of the order in which the page
        // shows them.
        io.At(0x2F0).Byte("longitude", r.Longitude).Letters();
        io.At(0x2F1).Byte("latitude", r.Latitude).Letters();
        // 0x2F2 is 754, and 754 + 3438 = 4192, so this run reaches exactly to the end of the file.
        io.At(0x2F2).Raw("unknown2F2", r.Unknown2F2);
    }

    // A run of counts from at, one byte each; names()[i] is the item that count i counts.
    template <class Io, class Run>
    static constexpr void WalkCounts(Io& io, qsizetype at, const char* name, Run& counts,
                                     NameTable names) {
        // The index goes into the field's name as well as its offset, so each count has its own
        // path: shield count 2 is read at 0x21E + 2 = 0x220.
        for (std::size_t i = 0; i < counts.size(); ++i)
            io.At(at + qsizetype(i)).Byte({name, int(i)}, counts[i]).Range(0, 99).Items(names);
    }

    // One roster entry; the offsets are from at, where its 32 bytes begin.
    template <class Io, class Character>
    static constexpr void WalkCharacter(Io& io, qsizetype at, FieldScope c, Character& ch) {
        using namespace UltimaVNames;
        // The nine bytes of the name run up to the sex at 0x09; a name that fills them all has no
        // terminating zero.
        io.At(at + 0x00).Name(c("name"), ch.Name);
        io.At(at + 0x09).Byte(c("sex"), ch.Sex).Codes(Sexes);
        io.At(at + 0x0A).Byte(c("class"), ch.Class).Codes(Classes);
        io.At(at + 0x0B).Byte(c("health"), ch.Health).Codes(Healths);
        io.At(at + 0x0C).Byte(c("strength"), ch.Strength).Range(0, 99);
        io.At(at + 0x0D).Byte(c("dexterity"), ch.Dexterity).Range(0, 99);
        io.At(at + 0x0E).Byte(c("intelligence"), ch.Intelligence).Range(0, 99);
        io.At(at + 0x0F).Byte(c("magicPoints"), ch.MagicPoints).Range(0, 99);
        // Stored in two bytes but held in a wider member; the range is far below what two bytes
        // can hold.
        io.At(at + 0x10).Le16(c("hitPoints"), ch.HitPoints).Range(0, 999);
        io.At(at + 0x12).Le16(c("maxHitPoints"), ch.MaxHitPoints).Range(0, 999);
        io.At(at + 0x14).Le16(c("experience"), ch.Experience).Range(0, 9999);
        io.At(at + 0x16).Byte(c("level"), ch.Level).Range(0, 8);
        io.At(at + 0x17).Le16(c("unknown17"), ch.Unknown17);
        // Four slots share one code list. Armour and weapon have lists of their own because an
        // empty slot is called Skin or Hands there.
        io.At(at + 0x19).Byte(c("helm"), ch.HelmWorn).Codes(ItemCodesOrNone);
        io.At(at + 0x1A).Byte(c("armour"), ch.ArmourWorn).Codes(ItemCodesOrSkin);
        io.At(at + 0x1B).Byte(c("weapon"), ch.WeaponHeld).Codes(ItemCodesOrHands);
        io.At(at + 0x1C).Byte(c("shield"), ch.ShieldUsed).Codes(ItemCodesOrNone);
        io.At(at + 0x1D).Byte(c("ring"), ch.RingWorn).Codes(ItemCodesOrNone);
        io.At(at + 0x1E).Byte(c("amulet"), ch.AmuletWorn).Codes(ItemCodesOrNone);
        io.At(at + 0x1F).Byte(c("unknown1F"), ch.Unknown1F);
    }
};

} // namespace

// Works on the members alone. Within a character, Unknown17 and Unknown1F are not touched and keep
// what was last read.
void CFile_Data_U5::Clear() {
    Unknown000 = 0;
    for (auto& c : Characters) {
        c.Name.fill(0);
        // Sex, class and health get real codes because zero is not a listed code for any of them.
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
    // These two single bytes are zeroed with the quest items, while the longer unknown runs,
    // Unknown2D2 and the map stay as they are.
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
    // A zero byte is the letter pair A, A, so the position becomes the first corner of whichever
    // map is still set.
    Longitude = Latitude = 0;
}

// Overwrites each member named in the walk, the unknown ones included, so nothing from an earlier
// file remains.
void CFile_Data_U5::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

RecordFields CFile_Data_U5::Fields() {
    return FieldWalk::List<Layout>(*this);
}

// Builds the bytes from the members alone. That works because the unknown bytes are members too;
// one left out of the walk could not be written back.
QByteArray CFile_Data_U5::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
