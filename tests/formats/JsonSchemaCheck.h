#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <vector>

// The part of JSON Schema (2020-12) the program's schemas use, checked independently of the
// code that writes them: what each value breaks, "fields.gold: above maximum 9999".
namespace JsonSchemaCheck {

inline bool HasType(const QJsonValue& value, const QString& type) {
    if (type == "integer")
        return value.isDouble() && value.toDouble() == std::floor(value.toDouble());
    if (type == "number")
        return value.isDouble();
    return (type == "object" && value.isObject()) || (type == "array" && value.isArray()) ||
           (type == "string" && value.isString()) || (type == "boolean" && value.isBool()) ||
           (type == "null" && value.isNull());
}

inline void Check(const QJsonObject& schema, const QJsonValue& value, const QString& path,
                  QStringList& problems) {
    const auto fail = [&](const QString& what) { problems << path + ": " + what; };
    if (schema.contains("type") && !HasType(value, schema["type"].toString()))
        return fail("not of type " + schema["type"].toString());
    if (schema.contains("const") && value != schema["const"])
        fail("not the constant");
    if (schema.contains("enum") && !schema["enum"].toArray().contains(value))
        fail("not in the enum");
    if (schema.contains("anyOf")) {
        // None fits: said by the one option of the value's type where there is one, as
        // closely as it can say it.
        std::vector<QStringList> optionProblems;
        QStringList ofItsType;
        int typed = 0;
        for (const QJsonValue& option : schema["anyOf"].toArray()) {
            optionProblems.emplace_back();
            Check(option.toObject(), value, path, optionProblems.back());
            if (optionProblems.back().isEmpty())
                return;
            if (!option.toObject().contains("type") ||
                HasType(value, option.toObject()["type"].toString()))
                ++typed, ofItsType = optionProblems.back();
        }
        if (typed == 1)
            problems << ofItsType;
        else
            fail("matches no anyOf");
    }
    if (value.isDouble()) {
        if (schema.contains("minimum") && value.toDouble() < schema["minimum"].toDouble())
            fail("below minimum");
        if (schema.contains("maximum") && value.toDouble() > schema["maximum"].toDouble())
            fail("above maximum");
    }
    if (value.isString()) {
        const QString text = value.toString();
        if (schema.contains("minLength") && text.size() < schema["minLength"].toInt())
            fail("too short");
        if (schema.contains("maxLength") && text.size() > schema["maxLength"].toInt())
            fail("too long");
        if (schema.contains("pattern") &&
            !QRegularExpression(schema["pattern"].toString()).match(text).hasMatch())
            fail("does not match its pattern");
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonObject properties = schema["properties"].toObject();
        for (const QJsonValue& key : schema["required"].toArray())
            if (!object.contains(key.toString()))
                fail("lacks " + key.toString());
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString inner = path.isEmpty() ? it.key() : path + '.' + it.key();
            if (properties.contains(it.key()))
                Check(properties[it.key()].toObject(), it.value(), inner, problems);
            else if (schema["additionalProperties"] == false)
                problems << inner + ": not allowed";
        }
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        const QJsonArray prefix = schema["prefixItems"].toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString inner = path + '.' + QString::number(i);
            if (i < prefix.size())
                Check(prefix[i].toObject(), array[i], inner, problems);
            else if (schema["items"] == false)
                problems << inner + ": not allowed";
            else if (schema["items"].isObject())
                Check(schema["items"].toObject(), array[i], inner, problems);
        }
    }
}

inline QStringList Problems(const QJsonObject& schema, const QJsonObject& document) {
    QStringList problems;
    Check(schema, document, {}, problems);
    return problems;
}

} // namespace JsonSchemaCheck
