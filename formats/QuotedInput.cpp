#include "formats/QuotedInput.h"

#include "formats/FieldValue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

namespace QuotedInput {

namespace {

// "3,145,728": the command line's output stays English, and so do these lines.
QString Count(qsizetype count, const char* one, const char* many) {
    return QLocale(QLocale::English).toString(qint64(count)) + ' ' +
           QLatin1String(count == 1 ? one : many);
}

// The first Longest characters, a pair of surrogates never cut in two.
QString Start(const QString& text) {
    const qsizetype size = text[Longest - 1].isHighSurrogate() ? Longest - 1 : Longest;
    return text.left(size);
}

} // namespace

QString Value(const QJsonValue& value) {
    if (value.isString()) {
        const QString text = value.toString();
        if (text.size() <= Longest)
            return FieldValue::Text(text);
        return QStringLiteral("%1... (a text of %2)")
            .arg(FieldValue::Text(Start(text)), Count(text.size(), "character", "characters"));
    }
    const QString text = FieldValue::Text(value);
    if (text.size() <= Longest)
        return text;
    // An array or an object; a number or true is never this long.
    const QString size =
        value.isArray()
            ? QStringLiteral("an array of ") + Count(value.toArray().size(), "value", "values")
            : QStringLiteral("an object of ") + Count(value.toObject().size(), "key", "keys");
    return QStringLiteral("%1... (%2)").arg(Start(text), size);
}

QString Key(const QString& key) {
    if (key.size() <= Longest)
        return key;
    return QStringLiteral("%1... (%2)")
        .arg(FieldValue::Text(Start(key)), Count(key.size(), "character", "characters"));
}

} // namespace QuotedInput
