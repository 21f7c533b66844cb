/*
 * Compares a record's values with what its game accepts and collects warnings, changing nothing.
 * CheckLimits goes leaf by leaf, lets Concerns pick the limits by path, then asks a limit's Wrong
 * and Most. The Most of NotAbove is a fixed number, that of NotAboveSibling another leaf's value,
 * looked up through Sibling at each check. Warnings point into the leaves passed in, which must
 * outlive them.
 */
#include "formats/GameLimit.h"

#include <algorithm>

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
                // No such leaf, or one that is no number, means no maximum and so no warning.
                if (!other || !IsNumberLeaf(*other))
                    return std::nullopt;
                return other->Field->Shown();
            },
            {}};
}

bool GameLimit::Concerns(const FieldLeaf& leaf) const {
    // A limit names its leaves by their last segment: every other leaf is told by its end.
    const QStringView last = QStringView(Path).mid(Path.lastIndexOf('.') + 1);
    // For "characters.*.strength" this compares "strength" only. It is a first sieve, as a longer
    // name with the same ending passes too; PathReaches decides.
    if (last != u"*" && !QStringView(leaf.Path).endsWith(last))
        return false;
    return PathReaches(Path, leaf.Path);
}

QString LimitWarning::Text() const {
    return QStringLiteral("%1: %2 (%3)").arg(Leaf->Path, Problem, Consequence);
}

std::vector<LimitWarning> CheckLimits(const GameLimits& limits, const FieldLeaves& leaves) {
    std::vector<LimitWarning> warnings;
    for (const FieldLeaf& leaf : leaves) {
        for (const GameLimit& limit : limits) {
            if (!limit.Concerns(leaf))
                continue;
            // Wrong and Most are asked independently, so one limit can warn twice about the same
            // leaf.
            if (const QString wrong = limit.Wrong ? limit.Wrong(leaves, leaf) : QString();
                !wrong.isEmpty())
                warnings.push_back({&leaf, wrong, limit.Consequence});
            if (!limit.Most || !IsNumberLeaf(leaf))
                continue;
            const std::optional<qint64> most = limit.Most(leaves, leaf);
            // The maximum itself is allowed: with 70 as most, 70 passes and 71 warns.
            if (const qint64 value = leaf.Field->Shown(); most && value > *most)
                warnings.push_back({&leaf, QStringLiteral("%1 is above %2").arg(value).arg(*most),
                                    limit.Consequence});
        }
    }
    return warnings;
}

const FieldLeaf* Sibling(const FieldLeaves& leaves, const FieldLeaf& leaf, const QString& name) {
    const qsizetype dot = leaf.Path.lastIndexOf('.');
    // "race" beside "characters.2.strength" becomes "characters.2.race"; a leaf without a dot has
    // its siblings at the top, under the bare name.
    const QString path = dot < 0 ? name : leaf.Path.left(dot + 1) + name;
    const auto named = [&path](const FieldLeaf& each) { return each.Path == path; };
    // An object's leaves lie together: the search goes out from the leaf, both ways, while the
    // leaves are of its object; a leaf from elsewhere has everything searched.
    const auto at = std::find_if(leaves.begin(), leaves.end(),
                                 [&leaf](const FieldLeaf& each) { return &each == &leaf; });
    if (at == leaves.end()) {
        const auto found = std::find_if(leaves.begin(), leaves.end(), named);
        return found == leaves.end() ? nullptr : &*found;
    }
    // The closing dot stays in, or "characters.1" would take in the leaves of "characters.10" as
    // well.
    const QStringView object = QStringView(leaf.Path).left(dot + 1);
    const auto ofObject = [object](const FieldLeaf& each) {
        return QStringView(each.Path).startsWith(object);
    };
    for (auto i = at;; --i) {
        if (!ofObject(*i))
            break;
        if (named(*i))
            return &*i;
        // Checked before the step back, since an iterator must not move below begin().
        if (i == leaves.begin())
            break;
    }
    for (auto i = at + 1; i != leaves.end() && ofObject(*i); ++i)
        if (named(*i))
            return &*i;
    return nullptr;
}
