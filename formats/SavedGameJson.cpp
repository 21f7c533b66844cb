#include "formats/SavedGameJson.h"

#include "formats/FieldValue.h"
#include "formats/JsonDuplicateKeys.h"
#include "formats/NameRule.h"
#include "formats/QuotedInput.h"
#include "formats/SavedGameFile.h"
#include "formats/SavedGameJsonVersion1.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace SavedGameJson {

namespace {

// A value placed at its path inside the tree, making the objects and arrays on the way.
void Place(QJsonValueRef slot, const QStringList& segments, qsizetype at, const QJsonValue& value) {
    if (at == segments.size()) {
        slot = value;
        return;
    }
    bool isIndex = false;
    const int index = segments[at].toInt(&isIndex);
    if (isIndex) {
        QJsonArray array = slot.toArray();
        while (array.size() <= index)
            array.append(QJsonValue());
        Place(array[index], segments, at + 1, value);
        slot = array;
    } else {
        QJsonObject object = slot.toObject();
        Place(object[segments[at]], segments, at + 1, value);
        slot = object;
    }
}

// Walks a document's "fields" along the paths the record has. A key too long to be any field's
// comes in already shortened for the problem line it makes (formats/QuotedInput.h).
class Reader {
public:
    explicit Reader(const FieldLeaves& leaves) {
        for (const FieldLeaf& leaf : leaves) {
            Leaves.insert(leaf.Path, &leaf);
            for (qsizetype dot = leaf.Path.indexOf('.'); dot >= 0;
                 dot = leaf.Path.indexOf('.', dot + 1))
                Inner.insert(leaf.Path.left(dot));
        }
    }

    void Read(const QString& path, const QJsonValue& value) {
        if (const FieldLeaf* leaf = Leaves.value(path)) {
            if (const QString problem = Store(*leaf, value); !problem.isEmpty())
                Problems << path + ": " + problem;
        } else if (!Inner.contains(path)) {
            Problems << path + ": no such field";
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                Read(path + '.' + QuotedInput::Key(it.key()), it.value());
        } else if (value.isArray()) {
            ReadArray(path, value.toArray());
        } else {
            Problems << QStringLiteral("%1: expects an object or an array, not %2")
                            .arg(path, QuotedInput::Value(value));
        }
    }

    QStringList Problems;

private:
    bool Knows(const QString& path) const { return Leaves.contains(path) || Inner.contains(path); }

    // The elements past the record's end are one problem however many they are: a document of
    // a million makes one line, not a million. A record's arrays count from 0 without gaps.
    void ReadArray(const QString& path, const QJsonArray& array) {
        qsizetype end = 0;
        while (end < array.size() && Knows(path + '.' + QString::number(end)))
            ++end;
        for (qsizetype i = 0; i < end; ++i)
            if (!array[i].isNull())
                Read(path + '.' + QString::number(i), array[i]);
        qsizetype first = -1, last = -1;
        for (qsizetype i = end; i < array.size(); ++i)
            if (!array[i].isNull()) {
                first = first < 0 ? i : first;
                last = i;
            }
        if (first == last && first >= 0)
            Problems << QStringLiteral("%1.%2: no such field").arg(path).arg(first);
        else if (first >= 0)
            Problems
                << QStringLiteral("%1.%2 to %1.%3: no such field").arg(path).arg(first).arg(last);
    }

    QHash<QString, const FieldLeaf*> Leaves;
    QSet<QString> Inner;
};

// A key given twice, named as the import names what it reads: a field by its path inside
// "fields", anything else from the top.
QStringList DuplicateKeys(const QByteArray& document) {
    QStringList problems;
    for (QStringList path : JsonDuplicateKeys::Find(document)) {
        if (path.size() > 1 && path[0] == QLatin1String("fields"))
            path.removeFirst();
        for (QString& key : path)
            key = QuotedInput::Key(key);
        problems << path.join('.') +
                        ": given more than once in its object; which one is meant cannot be told";
    }
    return problems;
}

QString Quoted(const QJsonValue& value) {
    return value.isUndefined() ? QStringLiteral("nothing") : QuotedInput::Value(value);
}

} // namespace

QString Store(const FieldLeaf& leaf, const QJsonValue& value) {
    // The rule covers the name up to its first zero; the bytes after that zero are the file's
    // own, which an export carries and which come back as they are.
    if (leaf.Bit < 0 && leaf.Field->Meaning == FieldMeaning::Text && value.isString()) {
        const QString name = value.toString().section(QChar(0), 0, 0);
        const QString refused = NameRule::Refused(name, leaf.Field->Text());
        // A letter past Latin-1 the file could not hold at all, which FieldValue says.
        if (!refused.isEmpty() && refused[0].unicode() <= 0xFF)
            return QStringLiteral("%1 holds %2, which is not one of the game's letters")
                .arg(QuotedInput::Value(value), FieldValue::Text(refused));
    }
    return FieldValue::Store(leaf, value);
}

QByteArray ExportText(const QString& game, const FieldLeaves& leaves) {
    // QJsonObject sorts its keys, which would put "fields" before the header.
    const auto value = [](const QJsonValue& v) { return FieldValue::Text(v).toUtf8(); };
    QByteArray fields = QJsonDocument(Tree(leaves)).toJson(QJsonDocument::Indented).trimmed();
    fields.replace("\n", "\n    ");
    return "{\n    \"format\": " + value(FormatName) +
           ",\n    \"formatVersion\": " + value(FormatVersion) + ",\n    \"game\": " + value(game) +
           ",\n    \"fields\": " + fields + "\n}\n";
}

QJsonObject Tree(const FieldLeaves& leaves) {
    QJsonArray holder{QJsonObject()}; // Place fills a slot, and the top is one too
    for (const FieldLeaf& leaf : leaves)
        Place(holder[0], leaf.Path.split('.'), 0, FieldValue::Of(leaf));
    return holder[0].toObject();
}

QStringList Import(const QByteArray& document, const QString& game, const FieldLeaves& leaves) {
    if (document.size() > LargestDocument)
        return {QStringLiteral("the JSON has %1 bytes; an export has far fewer, so it is not "
                               "read (at most %2)")
                    .arg(document.size())
                    .arg(LargestDocument)};
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError)
        return {
            QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset)};
    if (!parsed.isObject())
        return {QStringLiteral("not a saved game's JSON: it is not an object")};
    if (const QStringList duplicates = DuplicateKeys(document); !duplicates.isEmpty())
        return duplicates;
    const QJsonObject top = parsed.object();
    QStringList problems;
    const QJsonValue version = top["formatVersion"];
    if (top["format"] != FormatName)
        problems << QStringLiteral("format: %1 is not %2")
                        .arg(Quoted(top["format"]), FieldValue::Text(FormatName));
    else if (version != FormatVersion && version != EarlierFormatVersion)
        problems << QStringLiteral("formatVersion: %1 is not %2 or %3, the versions this program "
                                   "reads")
                        .arg(Quoted(version))
                        .arg(EarlierFormatVersion)
                        .arg(FormatVersion);
    if (top["game"] != game)
        problems << QStringLiteral("game: %1 is not %2, the game of this file")
                        .arg(Quoted(top["game"]), FieldValue::Text(game));
    if (!top["fields"].isObject())
        problems << QStringLiteral("fields: expects an object, not %1").arg(Quoted(top["fields"]));
    for (const QString& key : top.keys())
        if (key != "format" && key != "formatVersion" && key != "game" && key != "fields")
            problems << QuotedInput::Key(key) +
                            ": no such key (format, formatVersion, game and fields are)";
    if (!problems.isEmpty())
        return problems;
    Reader reader(leaves);
    const QJsonObject read =
        version == EarlierFormatVersion ? FromVersion1(top, game, leaves, reader.Problems) : top;
    const QJsonObject fields = read["fields"].toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        reader.Read(QuotedInput::Key(it.key()), it.value());
    return reader.Problems;
}

QStringList ImportInto(SavedGameFile& record, const QByteArray& document, const QString& game,
                       int* changed) {
    const QByteArray before = record.Bytes();
    const RecordFields fields = record.Fields();
    const FieldLeaves leaves = LeavesOf(fields);
    std::vector<QJsonValue> values;
    for (const FieldLeaf& leaf : leaves)
        values.push_back(FieldValue::Of(leaf));
    const QStringList problems = Import(document, game, leaves);
    if (!problems.isEmpty()) {
        record.ReadBytes(before);
        return problems;
    }
    if (changed) {
        *changed = 0;
        for (size_t i = 0; i < leaves.size(); ++i)
            *changed += FieldValue::Of(leaves[i]) != values[i];
    }
    return {};
}

} // namespace SavedGameJson
