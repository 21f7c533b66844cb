#include "formats/GameLimit.h"

namespace {

bool IsNumberLeaf(const FieldLeaf& leaf) {
    return leaf.Bit < 0 && leaf.Field->IsNumber();
}

} // namespace

GameLimit NotAbove(const QString& path, qint64 most, const QString& consequence) {
    return {path,
            consequence,
            [most](const FieldLeaves&, const FieldLeaf&) -> std::optional<qint64> { return most; },
            {}};
}

GameLimit NotAboveSibling(const QString& path, const QString& sibling, const QString& consequence) {
    return {path,
            consequence,
            [sibling](const FieldLeaves& leaves, const FieldLeaf& leaf) -> std::optional<qint64> {
                const FieldLeaf* other = Sibling(leaves, leaf, sibling);
                if (!other || !IsNumberLeaf(*other))
                    return std::nullopt;
                return other->Field->Shown();
            },
            {}};
}

QString LimitWarning::Text() const {
    return QStringLiteral("%1: %2 (%3)").arg(Leaf->Path, Problem, Consequence);
}

std::vector<LimitWarning> CheckLimits(const GameLimits& limits, const FieldLeaves& leaves) {
    std::vector<LimitWarning> warnings;
    for (const FieldLeaf& leaf : leaves) {
        for (const GameLimit& limit : limits) {
            if (!PathReaches(limit.Path, leaf.Path))
                continue;
            if (const QString wrong = limit.Wrong ? limit.Wrong(leaves, leaf) : QString();
                !wrong.isEmpty())
                warnings.push_back({&leaf, wrong, limit.Consequence});
            if (!limit.Most || !IsNumberLeaf(leaf))
                continue;
            const std::optional<qint64> most = limit.Most(leaves, leaf);
            if (const qint64 value = leaf.Field->Shown(); most && value > *most)
                warnings.push_back({&leaf, QStringLiteral("%1 is above %2").arg(value).arg(*most),
                                    limit.Consequence});
        }
    }
    return warnings;
}

const FieldLeaf* Sibling(const FieldLeaves& leaves, const FieldLeaf& leaf, const QString& name) {
    const qsizetype dot = leaf.Path.lastIndexOf('.');
    const QString path = dot < 0 ? name : leaf.Path.left(dot + 1) + name;
    for (const FieldLeaf& other : leaves)
        if (other.Path == path)
            return &other;
    return nullptr;
}
