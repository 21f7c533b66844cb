#pragma once

#include "tests/support/TestBytes.h"

// An Ultima I saved game made in the test: every byte varied, so a byte the page
// should leave alone and does not shows at once.
namespace UltimaIFile {

using TestBytes::LE16At;
using TestBytes::PutLE16;

inline QByteArray Bytes() {
    QByteArray bytes = TestBytes::Varied(820);
    // Name "Shamino" with leftovers after its zero byte.
    const QByteArray name("Shamino\0oldjunk!", 16);
    bytes.replace(0, 16, name);
    bytes[0x10] = 1;                                                           // Elf
    bytes[0x12] = 1;                                                           // Clerc
    bytes[0x14] = 0;                                                           // Male
    const quint16 numbers[] = {1500, 31, 32, 33, 34, 35, 36, 4321, 1234, 987}; // hit points .. food
    for (int i = 0; i < 10; ++i)
        PutLE16(bytes, 0x16 + 2 * i, numbers[i]);
    PutLE16(bytes, 0x34, 41); // location Y
    PutLE16(bytes, 0x36, 42); // location X
    for (int i = 0; i < 4; ++i)
        PutLE16(bytes, 0x4C + 2 * i, quint16(5 + i)); // gems
    for (int i = 0; i < 5; ++i)
        PutLE16(bytes, 0x56 + 2 * i, quint16(10 + i)); // armour
    for (int i = 0; i < 15; ++i)
        PutLE16(bytes, 0x62 + 2 * i, quint16(20 + i)); // weapons
    for (int i = 0; i < 10; ++i)
        PutLE16(bytes, 0x82 + 2 * i, quint16(40 + i)); // spells
    for (int i = 0; i < 8; ++i)
        PutLE16(bytes, 0x98 + 2 * i, quint16(1 + i)); // transports
    PutLE16(bytes, 0xB8, 43); // the position's second copy differs from the first
    PutLE16(bytes, 0xBA, 44);
    return bytes;
}

} // namespace UltimaIFile
