#include "games/u3/CFile_Data_U3.h"

#include "formats/FieldWalk.h"
#include "formats/NameBytes.h"
#include "formats/NameRule.h"
#include "games/u3/UltimaIIINames.h"

#include <algorithm>

namespace {

// The files, field by field at their offsets; reading and writing both run these walks, and
// the build checks every offset they state. Party and roster share the character's walk.
struct Layout {
    static constexpr qsizetype Size = CFile_Data_U3::FileSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0x00).Byte("unknown00", r.Unknown00);
        io.At(0x01).Le16("unknown01", r.Unknown01);
        // Eight digits: the game counts every move in all four bytes.
        io.At(0x03).Bcd8L("moves", r.Moves).Range(0, 99999999);
        io.At(0x07).Raw("unknown07", r.Unknown07);
        io.At(0x08).Byte("longitude", r.Longitude).Range(0, 63);
        io.At(0x09).Byte("latitude", r.Latitude).Range(0, 63);
        for (int i = 0; i < 4; ++i)
            io.At(0x0A + i).Byte({"rosterSlots", i}, r.RosterSlots[i]);
        io.At(0x0E).Raw("unknown0E", r.Unknown0E);
        for (int k = 0; k < CFile_Data_U3::PartyCount; ++k)
            WalkCharacter(io, 0x12 + 0x40 * k, {"characters", k}, r.Characters[k]);
    }

    // One character; the offsets are from at, where its 64 bytes begin.
    template <class Io, class Character>
    static constexpr void WalkCharacter(Io& io, qsizetype at, FieldScope c, Character& ch) {
        using namespace UltimaIIINames;
        io.At(at + 0x00).Name(c("name"), ch.Name);
        io.At(at + 0x0E).Byte(c("marksAndCards"), ch.MarksAndCards).Bits(MarkAndCardBits);
        io.At(at + 0x0F).Bcd2(c("torches"), ch.Torches).Range(0, 99);
        io.At(at + 0x10).Byte(c("inParty"), ch.InParty).YesNo();
        io.At(at + 0x11).Byte(c("health"), ch.Health).Codes(Healths);
        io.At(at + 0x12).Bcd2(c("strength"), ch.Strength).Range(0, 99);
        io.At(at + 0x13).Bcd2(c("dexterity"), ch.Dexterity).Range(0, 99);
        io.At(at + 0x14).Bcd2(c("intelligence"), ch.Intelligence).Range(0, 99);
        io.At(at + 0x15).Bcd2(c("wisdom"), ch.Wisdom).Range(0, 99);
        io.At(at + 0x16).Byte(c("race"), ch.Race).Codes(Races);
        io.At(at + 0x17).Byte(c("class"), ch.Class).Codes(Classes);
        io.At(at + 0x18).Byte(c("sex"), ch.Sex).Codes(Sexes);
        io.At(at + 0x19).Bcd2(c("magicPoints"), ch.MagicPoints).Range(0, 99);
        io.At(at + 0x1A).Bcd4L(c("hitPoints"), ch.HitPoints).Range(0, 9999);
        io.At(at + 0x1C).Bcd4L(c("maxHitPoints"), ch.MaxHitPoints).Range(0, 9999);
        io.At(at + 0x1E).Bcd4L(c("experience"), ch.Experience).Range(0, 9999);
        io.At(at + 0x20).Byte(c("unknown20"), ch.Unknown20);
        io.At(at + 0x21).Bcd4L(c("food"), ch.Food).Range(0, 9999);
        io.At(at + 0x23).Bcd4L(c("gold"), ch.Gold).Range(0, 9999);
        io.At(at + 0x25).Bcd2(c("magicGems"), ch.MagicGems).Range(0, 99);
        io.At(at + 0x26).Bcd2(c("skullKeys"), ch.SkullKeys).Range(0, 99);
        io.At(at + 0x27).Bcd2(c("timeStopPowder"), ch.TimeStopPowder).Range(0, 99);
        io.At(at + 0x28).Byte(c("armour"), ch.ArmourWorn).Codes(ArmourCodes);
        // Counts are packed decimal like every other number of the record: the game's shops
        // and chests add to them with DAA and stop at 0x99.
        for (int code = 1; code < 8; ++code) // Skin, code 0, is memory only
            io.At(at + 0x28 + code)
                .Bcd2(c("armourCounts", code - 1), ch.ArmourCounts[code])
                .Range(0, 99)
                .Items(ArmourStores);
        io.At(at + 0x30).Byte(c("weapon"), ch.WeaponHeld).Codes(WeaponCodes);
        for (int code = 1; code < 16; ++code) // Hands, code 0, is memory only
            io.At(at + 0x30 + code)
                .Bcd2(c("weaponCounts", code - 1), ch.WeaponCounts[code])
                .Range(0, 99)
                .Items(WeaponStores);
    }
};

struct RosterLayout {
    static constexpr qsizetype Size = CFile_Data_U3::RosterSize;

    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        for (int k = 0; k < CFile_Data_U3::RosterCount; ++k)
            Layout::WalkCharacter(io, 0x40 * k, {"characters", k}, r.Characters[k]);
    }
};

} // namespace

CFile_Data_U3::Character CFile_Data_U3::NewCharacter(const QString& name) {
    // What the game's own creation gives: 150 hit points, food and gold, a Dagger and Cloth
    // armour owned but Hands and Skin in use, and the fifty points of the four attributes.
    Character c;
    NameBytes::Store(name, c.Name.data(), c.Name.size());
    c.Health = 'G';
    c.Race = 'H';
    c.Class = 'F';
    c.Sex = 'F';
    c.Strength.Set(15);
    c.Dexterity.Set(15);
    c.Intelligence.Set(10);
    c.Wisdom.Set(10);
    c.HitPoints.Set(150);
    c.MaxHitPoints.Set(150);
    c.Food.Set(150);
    c.Gold.Set(150);
    c.ArmourCounts[1].Set(1);
    c.WeaponCounts[1].Set(1);
    return c;
}

void CFile_Data_U3::Clear() {
    Roster = false;
    Moves = {};
    Longitude = Latitude = 0;
    for (auto& c : Characters) {
        c = Character{};
        c.Health = 'G';
        c.Race = 'H';
        c.Class = 'F';
        c.Sex = 'F';
    }
}

QString CFile_Data_U3::Refusal(const QByteArray& bytes) const {
    // The Apple II game's ROST has the roster's twenty 64-byte characters, but its names are
    // high-bit ASCII ('A' is 0xC1) and its two-byte numbers high pair first: read as a DOS roster
    // it shows garbled names and wrong gold, and a save writes DOS encodings into it. Source:
    // BradHawthorne/ult3edit, reference/FILE_FORMATS.md (ROST). A DOS name holds plain letters
    // (beside a Latin-1 one, 0xE9 and such, that a hand-edited file may give it), so any plain
    // letter in any name keeps the file open: it is refused only when every slot that holds a
    // name holds nothing but printable letters with bit 7 set up to its zero.
    if (bytes.size() != RosterSize)
        return {};
    const auto highBitLetter = [](char byte) {
        return (uchar(byte) & 0x80) != 0 && NameRule::IsAllowed(QChar(uchar(byte) & 0x7F));
    };
    bool named = false;
    for (int k = 0; k < RosterCount; ++k) {
        const QByteArray name = bytes.mid(CharacterSize * k, qsizetype(sizeof(Character::Name)));
        const qsizetype end = name.contains('\0') ? name.indexOf('\0') : name.size();
        if (end == 0)
            continue; // an empty slot
        named = true;
        if (!std::all_of(name.begin(), name.begin() + end, highBitLetter))
            return {};
    }
    if (!named)
        return {};
    return QStringLiteral(
        "this looks like an Apple II roster; Tarnwick edits the DOS version's files");
}

void CFile_Data_U3::Decode(const QByteArray& bytes) {
    Roster = bytes.size() == RosterSize;
    // A party after a roster keeps none of the roster's slots beyond its four.
    for (int k = PartyCount; k < RosterCount; ++k)
        Characters[size_t(k)] = {};
    if (Roster)
        FieldWalk::Read<RosterLayout>(bytes, *this);
    else
        FieldWalk::Read<Layout>(bytes, *this);
}

RecordFields CFile_Data_U3::Fields() {
    return Roster ? FieldWalk::List<RosterLayout>(*this) : FieldWalk::List<Layout>(*this);
}

QByteArray CFile_Data_U3::Encode() const {
    return Roster ? FieldWalk::Write<RosterLayout>(*this) : FieldWalk::Write<Layout>(*this);
}

bool CFile_Data_U3::InParty(int k) const {
    return Roster && Characters[size_t(k)].Name[0] != 0 && Characters[size_t(k)].InParty != 0;
}

QString CFile_Data_U3::WriteNote(const QByteArray& before) const {
    if (!Roster || before.size() != RosterSize)
        return {};
    const QByteArray now = Bytes();
    QStringList names;
    for (int k = 0; k < RosterCount; ++k)
        if (InParty(k) &&
            now.mid(CharacterSize * k, CharacterSize) != before.mid(CharacterSize * k, CharacterSize))
            names << NameBytes::Text(Characters[size_t(k)].Name.data(),
                                     Characters[size_t(k)].Name.size());
    if (names.isEmpty())
        return {};
    return QStringLiteral("%1 in the party: the game keeps the party in PARTY.ULT and writes it "
                          "over these changes at Disperse")
        .arg(names.join(QStringLiteral(", ")));
}
