#include "games/u4/UltimaIVLimits.h"

#include "formats/RecordField.h"

#include <array>

namespace {

// Ultima V's "Transfer from Ultima IV" reads the Avatar, the party's first character, and refuses
// the whole party ("contains bad data") past these. Source: wonst719/u5d, SRC/INTRO.C, the Ultima
// IV conversion (ConvertU4Savegame).
const QString Transfer = QStringLiteral("Ultima V will refuse to transfer this party");

// The transfer's name check: a byte below 0x20 before the first zero byte.
QString ControlCharacterIn(const FieldLeaves&, const FieldLeaf& leaf) {
    for (const char byte : leaf.Field->Bytes()) {
        if (byte == 0)
            break;
        if (quint8(byte) < 0x20)
            return QStringLiteral("holds a control character");
    }
    return {};
}

// Each turn the game cuts magic points to the class's maximum, from intelligence: in halves,
// Mage 4, Bard 2, Fighter 0, Druid 3, Tinker 1, Paladin 2, Ranger 2, Shepherd 0; never above 99.
// Source: ergonomy-joe/u4-decompiled, SRC/U4_UTIL.C (MP_recover).
std::optional<qint64> MostMagicPoints(const FieldLeaves& leaves, const FieldLeaf& leaf) {
    static constexpr std::array<int, 8> HalvesOfIntelligence = {4, 2, 0, 3, 1, 2, 2, 0};
    const FieldLeaf* job = Sibling(leaves, leaf, QStringLiteral("class"));
    const FieldLeaf* intelligence = Sibling(leaves, leaf, QStringLiteral("intelligence"));
    if (!job || !intelligence || quint64(job->Field->Stored()) >= HalvesOfIntelligence.size())
        return std::nullopt;
    const qint64 most =
        intelligence->Field->Shown() * HalvesOfIntelligence[job->Field->Stored()] / 2;
    return std::min<qint64>(most, 99);
}

} // namespace

const GameLimits& UltimaIVLimits() {
    static const GameLimits limits = {
        // Lord British's level and a dungeon's orb raise an attribute to at most 50, and set one
        // above it down to 50. Source: u4-decompiled, SRC/U4_LB.C and SRC/U4_SRCH2.C.
        NotAbove("characters.*.strength", 50,
                 "Ultima IV sets it down to 50 when it next raises it"),
        NotAbove("characters.*.dexterity", 50,
                 "Ultima IV sets it down to 50 when it next raises it"),
        NotAbove("characters.*.intelligence", 50,
                 "Ultima IV sets it down to 50 when it next raises it"),
        {"characters.*.magicPoints",
         "Ultima IV cuts it to the class's maximum on the next turn",
         MostMagicPoints,
         {}},
        // The status shows the level as maximum hit points / 100, one digit: 900 and more show
        // level 9, which the game never gives (its highest is 8). Source: SRC/U4_Z.C.
        NotAbove("characters.*.maxHitPoints", 899,
                 "Ultima IV shows level 9 from 900, a level the game never gives"),
        // Any healing cuts hit points to the maximum, and a healer charges for it. Source:
        // SRC/U4_UTIL.C (HP_inc) and SRC/U4_SHOPS.C.
        NotAboveSibling("characters.*.hitPoints", "maxHitPoints",
                        "Ultima IV cuts it to the maximum at the next healing"),
        NotAbove("characters.0.strength", 70, Transfer),
        NotAbove("characters.0.dexterity", 70, Transfer),
        NotAbove("characters.0.intelligence", 70, Transfer),
        NotAbove("characters.0.hitPoints", 9999, Transfer),
        NotAbove("characters.0.maxHitPoints", 9999, Transfer),
        NotAbove("characters.0.experience", 9999, Transfer),
        NotAbove("characters.0.class", 7, Transfer),
        {"characters.0.name", Transfer, {}, ControlCharacterIn},
    };
    return limits;
}
