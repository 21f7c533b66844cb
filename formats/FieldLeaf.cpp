/*
 * Flattens a record's fields into leaves with dotted paths, and matches typed paths against them
 * segment by segment.
 */
#include "formats/FieldLeaf.h"

#include <QStringList>

FieldLeaves LeavesOf(const RecordFields& fields) {
    FieldLeaves leaves;
    leaves.reserve(fields.size());
    for (const RecordField& field : fields) {
        const QString path = PathOfName(field.Name);
        if (field.Meaning != FieldMeaning::Bits) {
            // The leaf points into fields, so the listing must outlive the leaves and not be
            // resized meanwhile.
            leaves.push_back({path, &field});
            continue;
        }
        for (int bit = 0; bit < 8; ++bit) {
            // A field of bits must carry a name list, though it may hold fewer than eight names.
            const QString name = bit < field.BitNames->size() ? field.BitNames->at(bit)
                                                              : QStringLiteral("bit%1").arg(bit);
            leaves.push_back({path + '.' + name, &field, bit});
        }
    }
    return leaves;
}

QString PathOfName(const QString& fieldName) {
    QString path = fieldName;
    path.replace('[', '.');
    path.remove(']');
    return path;
}

bool PathReaches(const QString& typed, const QString& leafPath) {
    const QStringList wanted = typed.split('.');
    const QStringList segments = leafPath.split('.');
    if (wanted.size() > segments.size())
        return false;
    // Just the typed segments are compared, so a shorter path reaches whatever lies below it:
    // "characters.1" matches "characters.1.strength" but not "characters.10.strength".
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (wanted[i] != QLatin1String("*") && wanted[i] != segments[i])
            return false;
    return true;
}
