/*
 * Turns the flat leaves of one or more record shapes into a single nested JSON Schema. Of splits
 * each leaf's dotted path and walks it down a tree of Node, creating nodes as it goes, and puts
 * what LeafSchema makes of the leaf at the end. Node::Schema then folds the finished tree into
 * objects and arrays, so it runs only after every shape has been added.
 */
#include "formats/FieldSchema.h"

#include "formats/CodeList.h"
#include "formats/FieldValue.h"
#include "formats/SavedGameJson.h"

#include <QJsonArray>

#include <map>

namespace FieldSchema {

namespace {

QJsonObject Integer(qint64 min, qint64 max) {
    return {{"type", "integer"}, {"minimum", min}, {"maximum", max}};
}

// The bytes themselves, two hex digits each.
QJsonObject HexDigits(qsizetype size) {
    return {{"type", "string"},
            {"minLength", 2 * size},
            {"maxLength", 2 * size},
            {"pattern", "^[0-9A-Fa-f]*$"}};
}

QJsonObject LeafSchema(const FieldLeaf& leaf) {
    const RecordField& field = *leaf.Field;
    QJsonObject schema;
    if (leaf.Bit >= 0) {
        schema = {{"type", "boolean"}};
    } else {
        switch (field.Meaning) {
        case FieldMeaning::Number:
            schema = Integer(field.Min, field.Max);
            // Only the type is loosened, so that 12.34 passes; the limits stay, as Min and Max are
            // in shown units already.
            if (field.Scale > 1)
                schema["type"] = "number";
            // Such a field is exported as hex when its nibbles are not all digits, so both forms
            // must pass: for two bytes, a number or four hex digits.
            if (IsPackedDecimal(field.Encoding))
                schema = {{"anyOf", QJsonArray{schema, HexDigits(field.Size)}}};
            break;
        case FieldMeaning::Code: {
            QJsonArray names;
            // A name is offered only where its code's own text is that same name, the test the
            // import makes too; a repeated text is listed once.
            for (const QString& name : field.Codes->Texts())
                if (int code = 0; field.Codes->CodeFor(name, code) &&
                                  field.Codes->TextFor(code) == name && !names.contains(name))
                    names.append(name);
            schema = {
                {"anyOf", QJsonArray{QJsonObject{{"enum", names}}, Integer(field.Min, field.Max)}}};
            break;
        }
        case FieldMeaning::YesNo:
            schema = {{"anyOf", QJsonArray{QJsonObject{{"type", "boolean"}},
                                           Integer(field.Min, field.Max)}}};
            break;
        case FieldMeaning::Letters:
            schema = {{"type", "string"}, {"pattern", "^[A-Pa-p]{2}$"}};
            break;
        case FieldMeaning::Text:
            schema = {
                {"type", "string"}, {"maxLength", field.Size}, {"pattern", "^[\\x00-\\xff]*$"}};
            break;
        case FieldMeaning::Bytes:
            schema = HexDigits(field.Size);
            break;
        // No type is set here: the bits are leaves of their own and take the boolean branch above.
        case FieldMeaning::Bits:
            break;
        }
    }
    const QString item = field.ItemName.isEmpty() ? QString() : field.ItemName + ": ";
    // The offset is padded to three hex digits: 16 gives "byte 0x010".
    schema["description"] = QStringLiteral("%1%2 (byte 0x%3 of the file)")
                                .arg(item, FieldValue::Allowed(leaf))
                                .arg(field.Offset, 3, 16, QChar('0'));
    return schema;
}

// The shape of "fields": an object's keys and an array's elements in the order first met.
struct Node {
    QJsonObject Leaf; // non-empty: a value
    std::vector<std::pair<QString, Node>> Children;
    bool IsArray = false;

    // Adding a child may move its siblings in memory, so a reference to one must not be kept
    // across calls. The walk in Of only goes downwards and holds none.
    Node& Child(const QString& key) {
        for (auto& [name, child] : Children)
            if (name == key)
                return child;
        return Children.emplace_back(key, Node()).second;
    }

    QJsonObject Schema() const {
        if (!Leaf.isEmpty())
            return Leaf;
        if (!IsArray) {
            QJsonObject properties;
            for (const auto& [name, child] : Children)
                properties[name] = child.Schema();
            // Nothing is listed as required, so a file with only some of the fields still passes,
            // while a misspelt key does not.
            return {
                {"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
        }
        // An element may be null: the import leaves that element as it is.
        QJsonArray elements;
        // An element's place comes from the order of the children, not from their keys, so the
        // leaves must bring the indexes in rising order from 0.
        for (const auto& [name, child] : Children)
            elements.append(
                QJsonObject{{"anyOf", QJsonArray{child.Schema(), QJsonObject{{"type", "null"}}}}});
        // Elements differ (their items, their offsets), so each has its own place.
        return {{"type", "array"}, {"prefixItems", elements}, {"items", false}};
    }
};

} // namespace

QJsonObject Of(const QString& game, const std::vector<FieldLeaves>& shapes) {
    Node fields;
    for (const FieldLeaves& leaves : shapes)
        for (const FieldLeaf& leaf : leaves) {
            Node* node = &fields;
            for (const QString& segment : leaf.Path.split('.')) {
                bool isIndex = false;
                segment.toInt(&isIndex);
                // A node learns what it is from the segment below it: in "virtues.3" the 3 makes
                // "virtues" an array, and "virtues" makes the root an object.
                node->IsArray = isIndex;
                node = &node->Child(segment);
            }
            // A field the shapes hold differently (Ultima II's trailer) takes either.
            const QJsonObject schema = LeafSchema(leaf);
            // The description holds the offset, so a field that lies at 0x010 in one shape and at
            // 0x020 in another already counts as different and gets both schemas.
            if (node->Leaf.isEmpty() || node->Leaf == schema)
                node->Leaf = schema;
            else
                node->Leaf = {{"anyOf", QJsonArray{node->Leaf, schema}}};
        }
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", QStringLiteral("A saved game of %1, exported by Tarnwick").arg(game)},
            {"type", "object"},
            {"required", QJsonArray{"format", "formatVersion", "game", "fields"}},
            {"properties",
             QJsonObject{{"format", QJsonObject{{"const", SavedGameJson::FormatName}}},
                         {"formatVersion", QJsonObject{{"const", SavedGameJson::FormatVersion}}},
                         {"game", QJsonObject{{"const", game}}},
                         {"fields", fields.Schema()}}},
            {"additionalProperties", false}};
}

} // namespace FieldSchema
