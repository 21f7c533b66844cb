#include "games/u2/UltimaIILimits.h"

#include "formats/RecordField.h"

namespace {

// Hit points are packed decimal; the game shows a byte of 0xFF as "??". Source:
// sloppy-seconds/ultima2-decompile, docs/save-format.md.
QString NotDecimal(const FieldLeaves&, const FieldLeaf& leaf) {
    return leaf.Field->Bytes().contains(char(0xFF)) ? QStringLiteral("hold a byte of 0xFF")
                                                    : QString();
}

} // namespace

const GameLimits& UltimaIILimits() {
    static const GameLimits limits = {
        {"hitPoints", QStringLiteral("Ultima II will show the hit points as ??"), {}, NotDecimal},
    };
    return limits;
}
