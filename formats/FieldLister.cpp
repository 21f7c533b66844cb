/*
 * Add appends a field with the defaults of its encoding, and the other methods adjust the field at
 * the end of the list. They need a field to have been added first. Scale must come before Range,
 * because it resets the limits Range sets.
 */
#include "formats/FieldLister.h"

#include "formats/CodeList.h"

FieldLister& FieldLister::Add(FieldName name, FieldEncoding encoding, FieldMeaning meaning,
                              qsizetype size, void* address) {
    RecordField field;
    field.Name = name.Text();
    field.Offset = Pos;
    field.Size = size;
    field.Encoding = encoding;
    field.Meaning = meaning;
    // Unsigned until Range is given a negative minimum.
    std::tie(field.EncodingMin, field.EncodingMax) = EncodingRange(encoding, false);
    field.Min = field.EncodingMin;
    field.Max = field.EncodingMax;
    field.Address = address;
    Fields.push_back(std::move(field));
    Pos += size;
    LastIndex = name.Index;
    return *this;
}

FieldLister& FieldLister::Range(qint64 min, qint64 max) {
    RecordField& field = Fields.back();
    // A negative minimum marks the field as signed. With Le16 and a scale of 10 the encoding then
    // holds -3276..3276.
    if (min < 0) {
        const auto [low, high] = EncodingRange(field.Encoding, true);
        field.EncodingMin = low / field.Scale;
        field.EncodingMax = high / field.Scale;
    }
    field.Min = min;
    field.Max = max;
    return *this;
}

FieldLister& FieldLister::Scale(int scale) {
    RecordField& field = Fields.back();
    field.Scale = scale;
    // Limits are kept in scaled units, rounded towards zero: 65535 at scale 10 becomes 6553. The
    // scale must not be 0.
    field.EncodingMin /= scale;
    field.EncodingMax /= scale;
    field.Min = field.EncodingMin;
    field.Max = field.EncodingMax;
    return *this;
}

FieldLister& FieldLister::Codes(CodeTable codes) {
    Fields.back().Meaning = FieldMeaning::Code;
    // Keeps a pointer to the table, which must outlive the listing.
    Fields.back().Codes = &codes();
    return *this;
}

FieldLister& FieldLister::Bits(NameTable names) {
    Fields.back().Meaning = FieldMeaning::Bits;
    Fields.back().BitNames = &names();
    return *this;
}

FieldLister& FieldLister::Items(NameTable names) {
    // A field without an index, or with one past the names, keeps its item name unset.
    if (LastIndex >= 0 && LastIndex < names().size())
        Fields.back().ItemName = names()[LastIndex];
    return *this;
}

FieldLister& FieldLister::Letters() {
    Fields.back().Meaning = FieldMeaning::Letters;
    return *this;
}

FieldLister& FieldLister::YesNo() {
    Fields.back().Meaning = FieldMeaning::YesNo;
    return *this;
}
