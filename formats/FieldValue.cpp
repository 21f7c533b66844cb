/*
 * Converts single field values between a record in memory, JSON and typed text. Of reads a leaf
 * into JSON and Store puts JSON back, choosing by the field's meaning; values that have no plain
 * form go out as numbers or hex, so that Store can bring back the same bytes. FromText only turns
 * typed text into a JSON value, which still has to go through Store for the full checks. The Store
 * helpers share one convention: an empty string means stored, anything else is the message, and
 * the field is then untouched.
 */
#include "formats/FieldValue.h"

#include "formats/CodeList.h"
#include "formats/QuotedInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace FieldValue {

namespace {

// Doubles hold every integer up to this exactly; a larger number cannot be any field's.
constexpr double LargestExact = 9007199254740992.0; // 2^53

QString NumberText(double number) {
    // The size test comes first so that the cast to qint64 fits; 10000 prints as "10000" and 12.5
    // keeps its decimals.
    if (std::abs(number) < LargestExact && number == std::floor(number))
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString RangeText(qint64 min, qint64 max) {
    return QStringLiteral("%1..%2").arg(min).arg(max);
}

QString TypeName(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a true or false");
    case QJsonValue::Double:
        return QStringLiteral("the number %1").arg(NumberText(value.toDouble()));
    case QJsonValue::String:
        return QStringLiteral("the text %1").arg(QuotedInput::Value(value));
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

QString Expected(const FieldLeaf& leaf, const QJsonValue& value) {
    return QStringLiteral("expects %1, not %2").arg(Allowed(leaf), TypeName(value));
}

// The code a name stands for, only where that code's own name is this name.
std::optional<int> UniqueCode(const CodeList& codes, const QString& name) {
    int code = 0;
    if (!codes.CodeFor(name, code) || codes.TextFor(code) != name)
        return std::nullopt;
    return code;
}

// The name must lead back to this very code. If codes 3 and 7 share a name and the lookup gives 3,
// then 7 is exported as a number, or the import would turn it into 3.
bool IsNamedCode(const RecordField& field, qint64 code) {
    const QString name = field.Codes->TextFor(int(code));
    return !IsUnknownCodeText(name) && UniqueCode(*field.Codes, name) == code;
}

// A number stored where the range allows it, or where it is the field's value already.
QString StoreInRange(const RecordField& field, double shown, qint64 stored) {
    // The range is compared in shown units, the present value in stored ones. With a range of
    // 0..9999, a field that already holds 12000 takes 12000 again but refuses 12001.
    if ((shown < double(field.Min) || shown > double(field.Max)) && stored != field.Stored())
        return QStringLiteral("%1 is out of range %2")
            .arg(NumberText(shown), RangeText(field.Min, field.Max));
    field.Store(stored);
    return {};
}

// Packed decimal the games wrote, every nibble a digit; else a marker of a game's own (Ultima
// II's 0xFF hit points) or damage, which only the bytes themselves carry through a round trip.
bool HoldsPackedDecimal(const RecordField& field) {
    const QByteArray bytes = field.Bytes();
    // 0x42 has the nibbles 4 and 2 and passes; 0xFF has two of 15 and does not.
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) {
        return (uchar(byte) >> 4) <= 9 && (uchar(byte) & 0xF) <= 9;
    });
}

QString StoreBytes(const RecordField& field, const QJsonValue& value);

QString StoreNumber(const RecordField& field, const QJsonValue& value) {
    const double shown = value.toDouble();
    // Scaling in binary is not exact: 0.29 * 100 comes out just under 29. Rounding with a small
    // tolerance accepts it as 29, while 12.345 at scale 100 is half a unit off and is refused.
    const double stored = std::round(shown * field.Scale);
    const bool whole = std::abs(stored - shown * field.Scale) < 1e-6;
    // This must come before the cast to qint64 below, as converting a double outside that type's
    // range is undefined.
    if (std::abs(shown) >= LargestExact)
        return QStringLiteral("%1 is out of range %2")
            .arg(NumberText(shown), RangeText(field.Min, field.Max));
    if (!whole)
        return QStringLiteral("%1 is not %2").arg(NumberText(shown), Allowed({{}, &field}));
    return StoreInRange(field, shown, qint64(stored));
}

QString StoreCode(const RecordField& field, const QJsonValue& value) {
    if (value.isString()) {
        const std::optional<int> code = UniqueCode(*field.Codes, value.toString());
        if (!code)
            return QStringLiteral("%1 is not one of %2")
                .arg(QuotedInput::Value(value), field.Codes->Texts().join(", "));
        // A named code needs no scaling, so it serves as both the shown and the stored value; it
        // is still held to the field's range.
        return StoreInRange(field, *code, *code);
    }
    return StoreNumber(field, value);
}

QString StoreLetters(const RecordField& field, const QJsonValue& value) {
    const QString letters = value.toString().toUpper();
    // The length is tested first, so both letters exist when they are looked at. Lower case has
    // been raised already.
    if (letters.size() != 2 || letters[0] < 'A' || letters[0] > 'P' || letters[1] < 'A' ||
        letters[1] > 'P')
        return QStringLiteral("%1 is not two letters A..P").arg(QuotedInput::Value(value));
    // The first letter is the high nibble: "AP" gives 0 and 15, stored as 0x0F.
    field.Store((letters[0].unicode() - 'A') << 4 | (letters[1].unicode() - 'A'));
    return {};
}

QString StoreText(const RecordField& field, const QJsonValue& value) {
    const QString text = value.toString();
    // Refused before toLatin1, which has no byte for such a character and would lose it.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return QStringLiteral("%1 holds %2, which the file cannot store (Latin-1 only)")
                .arg(QuotedInput::Value(value), QString(c));
    if (text.size() > field.Size)
        return QStringLiteral("%1 is longer than the %2 letters the file keeps")
            .arg(QuotedInput::Value(value))
            .arg(field.Size);
    // Latin-1 text of the whole field: a zero inside it, and what follows, stay bytes.
    QByteArray bytes = text.toLatin1();
    // Zeros fill the rest, so no tail of a longer old name survives: "Bob" in a field of 10 is
    // three letters and seven zeros. The copy below then has exactly Size bytes to read.
    bytes.resize(field.Size, '\0');
    std::memcpy(field.Address, bytes.constData(), size_t(field.Size));
    return {};
}

QString StoreBytes(const RecordField& field, const QJsonValue& value) {
    const QByteArray hex = value.toString().toLatin1();
    // The digits are checked apart because fromHex skips characters that are not hex instead of
    // failing.
    const bool digits =
        std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); });
    const QByteArray bytes = QByteArray::fromHex(hex);
    // The exact length also guards the copy below, which reads Size bytes; a trailing run can be
    // changed this way but not made longer or shorter.
    if (!digits || hex.size() != 2 * field.Size)
        return QStringLiteral("%1 is not %2").arg(QuotedInput::Value(value), Allowed({{}, &field}));
    // The address of this kind of field is that of a QByteArray object, not of its bytes, so it is
    // assigned; copying over it would destroy the object.
    if (field.Encoding == FieldEncoding::Rest)
        *static_cast<QByteArray*>(field.Address) = bytes;
    else
        std::memcpy(field.Address, bytes.constData(), size_t(field.Size));
    return {};
}

} // namespace

QJsonValue Of(const FieldLeaf& leaf) {
    const RecordField& field = *leaf.Field;
    // The shift binds before the &: a stored 0x05 gives true for bit 2 and false for bit 1.
    if (leaf.Bit >= 0)
        return bool(field.Stored() >> leaf.Bit & 1);
    switch (field.Meaning) {
    case FieldMeaning::Number: {
        if (IsPackedDecimal(field.Encoding) && !HoldsPackedDecimal(field))
            return QString::fromLatin1(field.Bytes().toHex());
        const qint64 stored = field.Stored();
        // A value that divides evenly goes out whole: at scale 100, 12300 is 123 and 12345 is
        // 123.45. Scale must not be zero.
        if (stored % field.Scale == 0)
            return field.Shown();
        return double(stored) / field.Scale;
    }
    case FieldMeaning::Code:
        // A code without a name of its own falls through to its number, which StoreCode accepts as
        // well.
        if (IsNamedCode(field, field.Stored()))
            return field.Codes->TextFor(int(field.Stored()));
        return field.Stored();
    case FieldMeaning::YesNo:
        // Only the two usual bytes become true or false. Another one, such as 0x01, goes out as a
        // number so that its exact value is not lost.
        if (field.Stored() == 0 || field.Stored() == 0xFF)
            return field.Stored() != 0;
        return field.Stored();
    case FieldMeaning::Letters:
        return field.ValueText();
    case FieldMeaning::Text: {
        QByteArray bytes = field.Bytes();
        // Only zeros at the end are dropped, as StoreText pads them back; one between letters
        // stays in the text.
        while (bytes.endsWith('\0'))
            bytes.chop(1);
        return QString::fromLatin1(bytes);
    }
    case FieldMeaning::Bytes:
        return QString::fromLatin1(field.Bytes().toHex());
    case FieldMeaning::Bits:
        break; // each bit is a leaf of its own
    }
    return {};
}

QString Store(const FieldLeaf& leaf, const QJsonValue& value) {
    const RecordField& field = *leaf.Field;
    if (leaf.Bit >= 0) {
        if (!value.isBool())
            return Expected(leaf, value);
        // The other flags in the byte are kept: setting bit 1 of 0x05 stores 0x07, and clearing
        // bit 2 stores 0x01.
        const qint64 mask = qint64(1) << leaf.Bit;
        field.Store(value.toBool() ? field.Stored() | mask : field.Stored() & ~mask);
        return {};
    }
    switch (field.Meaning) {
    case FieldMeaning::Number:
        // Text is the form Of gives a packed field whose nibbles are not all digits, so it is read
        // as hex digits and not as a number.
        if (value.isString() && IsPackedDecimal(field.Encoding))
            return StoreBytes(field, value);
        return value.isDouble() ? StoreNumber(field, value) : Expected(leaf, value);
    case FieldMeaning::Code:
        return value.isDouble() || value.isString() ? StoreCode(field, value)
                                                    : Expected(leaf, value);
    case FieldMeaning::YesNo:
        if (value.isBool()) {
            // Held stays held as the file had it; newly held is the page's 0xFF.
            if (value.toBool() != (field.Stored() != 0))
                field.Store(value.toBool() ? 0xFF : 0);
            return {};
        }
        return value.isDouble() ? StoreNumber(field, value) : Expected(leaf, value);
    case FieldMeaning::Letters:
        return value.isString() ? StoreLetters(field, value) : Expected(leaf, value);
    case FieldMeaning::Text:
        return value.isString() ? StoreText(field, value) : Expected(leaf, value);
    case FieldMeaning::Bytes:
        return value.isString() ? StoreBytes(field, value) : Expected(leaf, value);
    case FieldMeaning::Bits:
        break;
    }
    return Expected(leaf, value);
}

std::optional<QJsonValue> FromText(const FieldLeaf& leaf, const QString& text, QString& problem) {
    const RecordField& field = *leaf.Field;
    const bool number = leaf.Bit < 0 && field.Meaning == FieldMeaning::Number;
    // These words are looked at before all else, so they are refused at a leaf that is not a
    // number.
    if (text == QLatin1String("max") || text == QLatin1String("min")) {
        if (!number) {
            problem = QStringLiteral("%1 is for numbers; this field %2")
                          .arg(text, "expects " + Allowed(leaf));
            return std::nullopt;
        }
        return text == QLatin1String("max") ? field.Max : field.Min;
    }
    // Elsewhere the words go on as ordinary text, so a name field can hold "true".
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        if (leaf.Bit >= 0 || field.Meaning == FieldMeaning::YesNo)
            return text == QLatin1String("true");
    if (number || (leaf.Bit < 0 &&
                   (field.Meaning == FieldMeaning::Code || field.Meaning == FieldMeaning::YesNo))) {
        // JSON's own number syntax: no "nan", "inf", hex or blanks slip through.
        const QJsonDocument parsed = QJsonDocument::fromJson(("[" + text + "]").toUtf8());
        // The brackets make the text a document that can be parsed; "12" becomes [12]. The count
        // turns away "1,2", which would parse as two numbers.
        if (parsed.isArray() && parsed.array().size() == 1 && parsed.array()[0].isDouble())
            return parsed.array()[0];
        // Only a plain number ends here; for a code, the text may still be a name and is passed
        // on.
        if (number) {
            problem = QStringLiteral("%1 is not a number").arg(QuotedInput::Value(text));
            return std::nullopt;
        }
    }
    // Not yet known to fit: Store looks up the name or checks the length, and refuses text for a
    // single bit.
    return text;
}

QString Allowed(const FieldLeaf& leaf) {
    const RecordField& field = *leaf.Field;
    if (leaf.Bit >= 0)
        return QStringLiteral("true or false");
    switch (field.Meaning) {
    case FieldMeaning::Number:
        // The decimals are counted from the digits of the scale, which holds for powers of ten:
        // 100 has three digits and gives 2.
        if (field.Scale > 1)
            return QStringLiteral("a number %1 to %2 decimals")
                .arg(RangeText(field.Min, field.Max))
                .arg(QString::number(field.Scale).size() - 1);
        return QStringLiteral("a whole number %1").arg(RangeText(field.Min, field.Max));
    case FieldMeaning::Code:
        return QStringLiteral("a name or a number %1").arg(RangeText(field.Min, field.Max));
    case FieldMeaning::YesNo:
        return QStringLiteral("true or false");
    case FieldMeaning::Letters:
        return QStringLiteral("two letters A..P");
    case FieldMeaning::Text:
        return QStringLiteral("a text of at most %1 Latin-1 letters").arg(field.Size);
    case FieldMeaning::Bytes:
        return QStringLiteral("%1 hex digits").arg(2 * field.Size);
    case FieldMeaning::Bits:
        break;
    }
    return {};
}

QString Text(const QJsonValue& value) {
    // The value is wrapped in an array because a document's top level is an array or an object;
    // compact output adds no blanks, so cutting one character at each end turns [200] into 200.
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace FieldValue
