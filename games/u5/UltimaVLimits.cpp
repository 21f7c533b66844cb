#include "games/u5/UltimaVLimits.h"

#include "formats/RecordField.h"

#include <bit>

// Sources: the reverse-engineering notes of Ultimatum-Project/openu5, which cite the game's own
// code by overlay and address (quest/lordbritish.ts, world/shrines.ts, core/counters.ts).

namespace {

const QString Raised = QStringLiteral("Ultima V sets it down to 30 when it next raises it");

// The level a character's experience gives: 1, then one more at 100, 200, 400 ... 6400.
qint64 LevelOfExperience(qint64 experience) {
    return std::bit_width(quint64(experience / 100)) + 1;
}

// A camping apparition sets level, maximum hit points and hit points to what the experience
// gives, where the level differs (OUTSUBS 0x0658 to 0x0717). A level below it is the game's own
// state until then; one above it is undone.
std::optional<qint64> MostLevel(const FieldLeaves& leaves, const FieldLeaf& leaf) {
    const FieldLeaf* experience = Sibling(leaves, leaf, QStringLiteral("experience"));
    if (!experience)
        return std::nullopt;
    return LevelOfExperience(experience->Field->Shown());
}

// Inns and the apparition set an Avatar's or a Mage's magic points to the intelligence, a
// Bard's to half of it (OUTSUBS 0x079c, CMDS 0x0499).
std::optional<qint64> MostMagicPoints(const FieldLeaves& leaves, const FieldLeaf& leaf) {
    const FieldLeaf* job = Sibling(leaves, leaf, QStringLiteral("class"));
    const FieldLeaf* intelligence = Sibling(leaves, leaf, QStringLiteral("intelligence"));
    if (!job || !intelligence)
        return std::nullopt;
    switch (job->Field->Stored()) {
    case 'A':
    case 'M':
        return intelligence->Field->Shown();
    case 'B':
        return intelligence->Field->Shown() / 2;
    default:
        return std::nullopt;
    }
}

// No inn, camp or apparition gives any other class (a Fighter) magic points (CMDS 0x0483 to
// 0x04e2, OUTSUBS 0x07bb): any it holds come from an editor alone.
std::optional<qint64> NoMagicPoints(const FieldLeaves& leaves, const FieldLeaf& leaf) {
    const FieldLeaf* job = Sibling(leaves, leaf, QStringLiteral("class"));
    if (!job)
        return std::nullopt;
    switch (job->Field->Stored()) {
    case 'A':
    case 'M':
    case 'B':
        return std::nullopt;
    default:
        return 0;
    }
}

} // namespace

const GameLimits& UltimaVLimits() {
    static const GameLimits limits = {
        // A shrine's quest and each level raise an attribute to at most 30, and set one above
        // it down to 30 (CAST2 0x0cb1, OUTSUBS 0x0784). Only a transfer from Ultima IV brings
        // more; above 30, dexterity and intelligence also make every lock pick break and every
        // trap go unseen (re/notes/audit-byte-wrap.md).
        NotAbove("characters.*.strength", 30, Raised),
        NotAbove("characters.*.dexterity", 30, Raised),
        NotAbove("characters.*.intelligence", 30, Raised),
        {"characters.*.magicPoints",
         "Ultima V sets it to the class's own at the next inn",
         MostMagicPoints,
         {}},
        {"characters.*.magicPoints",
         "Ultima V gives this class none: no inn or camp restores them",
         NoMagicPoints,
         {}},
        {"characters.*.level",
         "Ultima V sets it back to the experience's level at a camping apparition",
         MostLevel,
         {}},
    };
    return limits;
}
