#include "games/u3/UltimaIIILimits.h"

#include "formats/RecordField.h"

#include <array>

namespace {

// Each race's greatest strength, dexterity, intelligence and wisdom, by its letter; a race the
// table lacks gets the last row. A shrine sets an attribute above it down to it. Source:
// KarlClinckspoor/u3-decompiled, c/exodus/items.c (RaceStatMax) and c/exodus/shrine.c.
struct RaceMaxima {
    char Race;
    std::array<int, 4> Most;
};
constexpr std::array<RaceMaxima, 5> Races = {{{'H', {75, 75, 75, 75}},
                                              {'E', {75, 99, 75, 50}},
                                              {'D', {99, 75, 50, 75}},
                                              {'B', {75, 50, 75, 99}},
                                              {'F', {25, 99, 99, 75}}}};

GameLimit RaceMaximum(const char* attribute, int column) {
    return {QStringLiteral("characters.*.%1").arg(QLatin1String(attribute)),
            QStringLiteral("Ultima III sets it down to the race's maximum at the next shrine"),
            [column](const FieldLeaves& leaves, const FieldLeaf& leaf) -> std::optional<qint64> {
                const FieldLeaf* race = Sibling(leaves, leaf, QStringLiteral("race"));
                const char letter = race ? char(race->Field->Stored()) : 0;
                for (const RaceMaxima& row : Races)
                    if (row.Race == letter)
                        return row.Most[size_t(column)];
                return Races.back().Most[size_t(column)];
            },
            {}};
}

} // namespace

const GameLimits& UltimaIIILimits() {
    static const GameLimits limits = {
        RaceMaximum("strength", 0),
        RaceMaximum("dexterity", 1),
        RaceMaximum("intelligence", 2),
        RaceMaximum("wisdom", 3),
        // Lord British raises the maximum by 100 up to 2550, and foes hit harder the higher its
        // hundreds are. Source: u3-decompiled, docs/MECHANICS.md 3.2 and 4.6.
        NotAbove("characters.*.maxHitPoints", 2550,
                 "Ultima III's Lord British gives at most 2550, and foes hit harder above it"),
        // Healing spells, temples and fountains cut hit points to the maximum. Source:
        // c/exodus/items.c (AddHitPoints), docs/MECHANICS.md 6.6.
        NotAboveSibling("characters.*.hitPoints", "maxHitPoints",
                        "Ultima III cuts it to the maximum at the next healing"),
        // The record holds fourteen letters of a name; the DOS game shows nine. Source:
        // u3-decompiled, docs/FORMATS.md (section 6).
        {QStringLiteral("characters.*.name"),
         QStringLiteral("Ultima III shows only its first nine letters"),
         {},
         [](const FieldLeaves&, const FieldLeaf& leaf) {
             const QString name = leaf.Field->Text();
             return name.size() > 9 ? QStringLiteral("\"%1\" has %2 letters").arg(name).arg(name.size())
                                    : QString();
         }},
    };
    return limits;
}
