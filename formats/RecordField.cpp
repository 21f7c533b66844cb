/*
 * Turns one described field of a record into a number, raw bytes or display text, and writes new
 * values back. Each call goes through the untyped address in the descriptor: the encoding picks
 * the type it is cast to, and the meaning picks how the value is worded. Nothing is cached, so a
 * read sees whatever the record holds at that moment, and the record must outlive its descriptors.
 */
#include "formats/RecordField.h"

#include "formats/CodeList.h"
#include "formats/NameBytes.h"
#include "formats/PackedDecimal.h"

#include <algorithm>

namespace {

template <class Packed> qint64 PackedValue(const void* address) {
    return static_cast<const Packed*>(address)->Value();
}

} // namespace

qint64 RecordField::Stored() const {
    // The sign comes from the field's range, not its encoding: with a negative minimum, a Le16
    // holding 0xFFFF reads as -1, otherwise as 65535.
    const bool isSigned = EncodingMin < 0;
    switch (Encoding) {
    case FieldEncoding::Byte:
        return *static_cast<const quint8*>(Address);
    case FieldEncoding::Le16: {
        const quint32 value = *static_cast<const quint32*>(Address);
        return isSigned ? qint64(qint16(value)) : qint64(value);
    }
    case FieldEncoding::Le32: {
        const quint32 value = *static_cast<const quint32*>(Address);
        return isSigned ? qint64(qint32(value)) : qint64(value);
    }
    case FieldEncoding::Bcd2:
        return PackedValue<Bcd2Field>(Address);
    case FieldEncoding::Bcd4L:
        return PackedValue<Bcd4LField>(Address);
    case FieldEncoding::Bcd4H:
        return PackedValue<Bcd4HField>(Address);
    case FieldEncoding::Bcd8L:
        return PackedValue<Bcd8LField>(Address);
    // Name, Raw and Rest hold no number, so they read as 0, and Store leaves them untouched.
    default:
        return 0;
    }
}

// Const because only the record behind the address changes, never the descriptor.
void RecordField::Store(qint64 value) const {
    switch (Encoding) {
    case FieldEncoding::Byte:
        *static_cast<quint8*>(Address) = quint8(value);
        break;
    // Both widths sit in a 32-bit variable in memory; Size matters only when Bytes lays them out.
    // A Le16 given -1 holds 0xFFFFFFFF, and Stored narrows it back to -1.
    case FieldEncoding::Le16:
    case FieldEncoding::Le32:
        *static_cast<quint32*>(Address) = quint32(value);
        break;
    case FieldEncoding::Bcd2:
        static_cast<Bcd2Field*>(Address)->Set(quint32(value));
        break;
    case FieldEncoding::Bcd4L:
        static_cast<Bcd4LField*>(Address)->Set(quint32(value));
        break;
    case FieldEncoding::Bcd4H:
        static_cast<Bcd4HField*>(Address)->Set(quint32(value));
        break;
    case FieldEncoding::Bcd8L:
        static_cast<Bcd8LField*>(Address)->Set(quint32(value));
        break;
    default:
        break;
    }
}

QByteArray RecordField::Bytes() const {
    switch (Encoding) {
    // Here the address is that of a QByteArray object, not of the bytes themselves, so its own
    // length counts and Size is not used.
    case FieldEncoding::Rest:
        return *static_cast<const QByteArray*>(Address);
    case FieldEncoding::Raw:
    case FieldEncoding::Name:
        return QByteArray(static_cast<const char*>(Address), Size);
    case FieldEncoding::Bcd2:
    case FieldEncoding::Bcd4L:
    case FieldEncoding::Bcd4H:
    case FieldEncoding::Bcd8L:
        // A packed field holds its bytes first (formats/PackedDecimal.h).
        return QByteArray(static_cast<const char*>(Address), Size);
    case FieldEncoding::Byte:
        return QByteArray(1, char(Stored()));
    case FieldEncoding::Le16:
    case FieldEncoding::Le32: {
        const quint32 value = *static_cast<const quint32*>(Address);
        QByteArray bytes;
        // Low byte first by shifting, whatever the machine's byte order: 0x1234 with Size 2 gives
        // 34 12.
        for (qsizetype i = 0; i < Size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
        return bytes;
    }
    }
    return {};
}

QString RecordField::Text() const {
    return NameBytes::Text(Address, size_t(Size));
}

void RecordField::SetText(const QString& text) const {
    NameBytes::Store(text, Address, size_t(Size));
}

QString RecordField::ValueText() const {
    switch (Meaning) {
    case FieldMeaning::Text:
        return QStringLiteral("\"%1\"").arg(Text());
    case FieldMeaning::Bytes:
        return QString::fromLatin1(Bytes().toHex(' ').toUpper());
    case FieldMeaning::Code:
        return QStringLiteral("%1 (%2)").arg(Stored()).arg(Codes->TextFor(int(Stored())));
    case FieldMeaning::YesNo:
        return Stored() ? QStringLiteral("yes") : QStringLiteral("no");
    // The high nibble comes first: 0x2F shows as "CP".
    case FieldMeaning::Letters:
        return QString(QChar(char16_t('A' + (Stored() >> 4 & 0xF)))) +
               QChar(char16_t('A' + (Stored() & 0xF)));
    case FieldMeaning::Bits: {
        QStringList set;
        // A set bit past the end of the name list shows only in the hex number.
        for (int bit = 0; bit < BitNames->size(); ++bit)
            if (Stored() & (1 << bit))
                set << BitNames->at(bit);
        return QStringLiteral("0x%1 (%2)")
            .arg(QString::number(Stored(), 16).toUpper().rightJustified(2, '0'), set.join(", "));
    }
    case FieldMeaning::Number:
        break;
    }
    // Whole-number division drops the remainder: 250 stored at scale 100 shows as 2.
    const QString number = QString::number(Shown());
    return ItemName.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, ItemName);
}

const RecordField* FindField(const RecordFields& fields, const QString& name) {
    const auto found =
        std::find_if(fields.begin(), fields.end(),
                     [&name](const RecordField& field) { return field.Name == name; });
    // The pointer leads into the caller's vector, so it lasts only while that vector lives
    // unchanged.
    return found == fields.end() ? nullptr : &*found;
}
