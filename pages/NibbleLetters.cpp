/*
 * Converts between a byte and the letters of its nibbles by shifting and masking, so the nibble
 * not addressed keeps its value.
 */
#include "pages/NibbleLetters.h"

namespace NibbleLetters {

namespace {

int ShiftOf(Nibble nibble) {
    return nibble == Nibble::High ? 4 : 0;
}

} // namespace

QString Letter(quint8 byte, Nibble nibble) {
    return QString(QChar('A' + ((byte >> ShiftOf(nibble)) & 0x0F)));
}

quint8 Value(const QString& text) {
    const int code = text.isEmpty() ? 0 : text.front().unicode();
    return quint8((code - 'A') & 0x0F);
}

quint8 WithLetter(quint8 byte, Nibble nibble, const QString& text) {
    const int shift = ShiftOf(nibble);
    // 0x2F with "D" for High: 0x0F | 0x30 = 0x3F.
    return quint8((byte & ~(0x0F << shift)) | (Value(text) << shift));
}

} // namespace NibbleLetters
