/*
 * Pairs two leaf listings by path through a hash of the earlier one, and spells a difference out
 * as text.
 */
#include "formats/FieldDiff.h"

#include "formats/FieldValue.h"

#include <QHash>

std::vector<FieldChange> DiffLeaves(const FieldLeaves& before, const FieldLeaves& after) {
    QHash<QString, const FieldLeaf*> earlier;
    for (const FieldLeaf& leaf : before)
        earlier.insert(leaf.Path, &leaf);
    std::vector<FieldChange> changes;
    for (const FieldLeaf& leaf : after) {
        // Taking the entry out leaves in the hash just the paths that after lacks; an unknown path
        // gives null.
        const FieldLeaf* old = earlier.take(leaf.Path);
        const QJsonValue was = old ? FieldValue::Of(*old) : QJsonValue(QJsonValue::Undefined);
        const QJsonValue now = FieldValue::Of(leaf);
        if (was != now)
            changes.push_back({leaf.Path, was, now, &leaf});
    }
    // Walks the listing, not the hash, whose order is arbitrary.
    for (const FieldLeaf& leaf : before)
        if (earlier.contains(leaf.Path))
            changes.push_back(
                {leaf.Path, FieldValue::Of(leaf), QJsonValue(QJsonValue::Undefined), &leaf});
    return changes;
}

QString ChangeText(const FieldChange& change) {
    const auto text = [](const QJsonValue& value) {
        return value.isUndefined() ? QStringLiteral("(none)") : FieldValue::Text(value);
    };
    // One arg call with three texts, so a "%1" inside a value is not substituted again.
    return QStringLiteral("%1: %2 -> %3").arg(change.Path, text(change.Before), text(change.After));
}
