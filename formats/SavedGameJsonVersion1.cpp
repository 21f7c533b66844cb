#include "formats/SavedGameJsonVersion1.h"

#include "formats/FieldLister.h"
#include "formats/FieldValue.h"
#include "formats/SavedGameJson.h"

#include <algorithm>

namespace SavedGameJson {

namespace {

template <std::size_t N>
void Take(const QByteArray& bytes, qsizetype at, std::array<quint8, N>& run) {
    std::copy_n(bytes.constData() + at, N, reinterpret_cast<char*>(run.data()));
}

// Bytes 0x03..0x07 of an Ultima III party, walked as each version walked them; the bytes are
// the truth both readings share.
struct Version1Moves {
    Bcd4LField Moves;                  // 0x03: the low four digits only
    std::array<quint8, 3> Unknown05{}; // 0x05: the upper four digits, then unknown07

    explicit Version1Moves(const QByteArray& bytes) {
        Take(bytes, 0, Moves.Bytes);
        Take(bytes, 2, Unknown05);
    }
    RecordFields Fields() {
        FieldLister list;
        list.At(0x03).Bcd4L("moves", Moves).Range(0, 9999);
        list.At(0x05).Raw("unknown05", Unknown05);
        return list.Result();
    }
};

struct Version2Moves {
    Bcd8LField Moves;                  // 0x03: all eight digits
    std::array<quint8, 1> Unknown07{}; // 0x07

    explicit Version2Moves(const QByteArray& bytes) {
        Take(bytes, 0, Moves.Bytes);
        Take(bytes, 4, Unknown07);
    }
    RecordFields Fields() {
        FieldLister list;
        list.At(0x03).Bcd8L("moves", Moves).Range(0, 99999999);
        list.At(0x07).Raw("unknown07", Unknown07);
        return list.Result();
    }
};

const FieldLeaf* Named(const FieldLeaves& leaves, const QString& path) {
    const auto it = std::find_if(leaves.begin(), leaves.end(),
                                 [&path](const FieldLeaf& leaf) { return leaf.Path == path; });
    return it == leaves.end() ? nullptr : &*it;
}

} // namespace

QJsonObject FromVersion1(QJsonObject document, const QString& game, const FieldLeaves& leaves,
                         QStringList& problems) {
    document["formatVersion"] = FormatVersion;
    // Only the party holds moves, in either version; any other record's fields are the same.
    const FieldLeaf* moves = Named(leaves, QStringLiteral("moves"));
    const FieldLeaf* unknown07 = Named(leaves, QStringLiteral("unknown07"));
    if (game != QLatin1String("Ultima III") || !moves || !unknown07 ||
        moves->Field->Encoding != FieldEncoding::Bcd8L || unknown07->Field->Size != 1 ||
        !document.value("fields").isObject())
        return document;
    QJsonObject fields = document.value("fields").toObject();
    // Version 1 had no such field, and taking it would set one byte twice with unknown05.
    if (fields.contains(QStringLiteral("unknown07"))) {
        problems << QStringLiteral("unknown07: no such field");
        fields.remove(QStringLiteral("unknown07"));
    }
    if (!fields.contains(QStringLiteral("moves")) &&
        !fields.contains(QStringLiteral("unknown05"))) {
        document["fields"] = fields;
        return document;
    }

    // What the version-1 values make of the bytes the record holds.
    Version1Moves before(moves->Field->Bytes() + unknown07->Field->Bytes());
    const RecordFields beforeFields = before.Fields();
    bool stored = true;
    for (const FieldLeaf& leaf : LeavesOf(beforeFields)) {
        if (!fields.contains(leaf.Path))
            continue;
        if (const QString problem = FieldValue::Store(leaf, fields.value(leaf.Path));
            !problem.isEmpty()) {
            problems << leaf.Path + ": " + problem;
            stored = false;
        }
    }
    const bool hadUnknown05 = fields.contains(QStringLiteral("unknown05"));
    fields.remove(QStringLiteral("moves"));
    fields.remove(QStringLiteral("unknown05"));
    if (stored) {
        // The same bytes read as version 2 reads them: a number where they are packed
        // decimal, else hex, so bytes no game writes come back as they were.
        Version2Moves after(beforeFields[0].Bytes() + beforeFields[1].Bytes());
        const RecordFields afterFields = after.Fields();
        const FieldLeaves afterLeaves = LeavesOf(afterFields);
        fields["moves"] = FieldValue::Of(afterLeaves[0]);
        if (hadUnknown05)
            fields["unknown07"] = FieldValue::Of(afterLeaves[1]);
    }
    document["fields"] = fields;
    return document;
}

} // namespace SavedGameJson
