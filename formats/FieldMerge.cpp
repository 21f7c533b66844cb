/*
 * Merges two edited copies of a file leaf by leaf, then settles the bits no leaf covers.
 * ApplyChanges starts from theirs, finds mine's changes with Differs and copies them with Take;
 * MaskOf lets leaves that share a byte be judged and copied one bit at a time.
 */
#include "formats/FieldMerge.h"

namespace {

// The leaf's bits within its bytes: all of them, or its one bit.
quint8 MaskOf(const FieldLeaf& leaf) {
    return leaf.Bit < 0 ? quint8(0xFF) : quint8(1u << leaf.Bit);
}

bool Differs(const FieldLeaf& leaf, const QByteArray& one, const QByteArray& other) {
    const RecordField& field = *leaf.Field;
    for (qsizetype i = field.Offset; i < field.Offset + field.Size; ++i)
        if ((quint8(one[i]) ^ quint8(other[i])) & MaskOf(leaf))
            return true;
    return false;
}

void Take(const FieldLeaf& leaf, const QByteArray& from, QByteArray& into) {
    const RecordField& field = *leaf.Field;
    const quint8 mask = MaskOf(leaf);
    for (qsizetype i = field.Offset; i < field.Offset + field.Size; ++i)
        into[i] = char((quint8(into[i]) & ~mask) | (quint8(from[i]) & mask));
}

} // namespace

std::optional<MergedChanges> ApplyChanges(const FieldLeaves& leaves, const QByteArray& base,
                                          const QByteArray& mine, const QByteArray& theirs) {
    if (base.size() != mine.size() || theirs.size() != mine.size())
        return std::nullopt;
    MergedChanges merged{theirs, {}};
    QByteArray covered(mine.size(), '\0');
    for (const FieldLeaf& leaf : leaves) {
        const RecordField& field = *leaf.Field;
        // Checked before the byte loops, which index the arrays with no test of their own.
        if (field.Offset + field.Size > mine.size())
            return std::nullopt;
        for (qsizetype i = field.Offset; i < field.Offset + field.Size; ++i)
            covered[i] = char(quint8(covered[i]) | MaskOf(leaf));
        if (!Differs(leaf, base, mine))
            continue;
        // Both sides setting 7 over a base of 5 is no conflict; 7 against 8 is. The entries point
        // into leaves, which must outlive the result.
        if (Differs(leaf, base, theirs) && Differs(leaf, theirs, mine))
            merged.BothChanged.push_back(&leaf);
        Take(leaf, mine, merged.Bytes);
    }
    // A byte no field names is still the player's where the player changed it.
    for (qsizetype i = 0; i < mine.size(); ++i) {
        // Where only bits 0 and 1 are named, covered is 0x03 and free is 0xFC.
        const quint8 free = quint8(~quint8(covered[i]));
        if ((quint8(base[i]) ^ quint8(mine[i])) & free)
            merged.Bytes[i] = char((quint8(merged.Bytes[i]) & ~free) | (quint8(mine[i]) & free));
    }
    return merged;
}
