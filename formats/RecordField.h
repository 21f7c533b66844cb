#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

class CodeList;

// How a field's bytes hold its value (formats/FieldEncodings.h).
enum class FieldEncoding { Byte, Le16, Le32, Bcd2, Bcd4L, Bcd4H, Bcd8L, Name, Raw, Rest };

// The packed-decimal encodings: their fields keep the bytes they were read from
// (formats/PackedDecimal.h), and bytes that are no packed decimal travel as hex.
constexpr bool IsPackedDecimal(FieldEncoding encoding) {
    return encoding == FieldEncoding::Bcd2 || encoding == FieldEncoding::Bcd4L ||
           encoding == FieldEncoding::Bcd4H || encoding == FieldEncoding::Bcd8L;
}

// How a number is meant to be read, beyond its encoding.
enum class FieldMeaning {
    Number,  // a count or a statistic
    Code,    // a code with a name table: class, sex, weapon held, status letter
    Bits,    // a byte of yes/no bits, each named
    Letters, // a position byte shown as two letters A..P, one per nibble
    YesNo,   // a whole byte: held when not zero
    Text,    // a name: Latin-1 up to its first zero byte
    Bytes,   // an uninterpreted run
};

// One field of a record as its walk names it: where it is, how it is held, what it means and
// the range a page or a command line takes for it. Address points into the record listed, so
// a listing reads and writes the record it was made from for as long as that record lives.
struct RecordField {
    QString Name;
    qsizetype Offset = 0;
    qsizetype Size = 0;
    FieldEncoding Encoding = FieldEncoding::Raw;
    FieldMeaning Meaning = FieldMeaning::Bytes;
    // What the encoding can hold, and the range the program takes, both in shown units. A
    // negative minimum reads the bytes as a signed number.
    qint64 EncodingMin = 0, EncodingMax = 0;
    qint64 Min = 0, Max = 0;
    // The stored value is the shown one times this (food kept in hundredths, shown whole).
    int Scale = 1;
    const CodeList* Codes = nullptr;       // Meaning::Code
    const QStringList* BitNames = nullptr; // Meaning::Bits, bit 0 first
    QString ItemName;                      // an element of a store: the item it counts ("Sling")
    void* Address = nullptr;

    bool IsNumber() const {
        return Meaning != FieldMeaning::Text && Meaning != FieldMeaning::Bytes;
    }
    // A number field's value as stored, and a new one stored (no range check: callers check).
    qint64 Stored() const;
    void Store(qint64 value) const;
    // The same in shown units: the stored value divided by the scale.
    qint64 Shown() const { return Stored() / Scale; }
    // The bytes the field holds now, as the file would get them.
    QByteArray Bytes() const;
    // Whether two whole records of the field's shape differ in the field's bytes.
    bool DiffersBetween(QByteArrayView one, QByteArrayView other) const {
        return one.sliced(Offset, Size) != other.sliced(Offset, Size);
    }
    // A name's text, and a new one stored (cut to the field, zero-padded).
    QString Text() const;
    void SetText(const QString& text) const;
    // One line for a listing: "characters[0].class = 2 (Fighter)".
    QString ValueText() const;
};

using RecordFields = std::vector<RecordField>;

// The field of that name, or nullptr.
const RecordField* FindField(const RecordFields& fields, const QString& name);
