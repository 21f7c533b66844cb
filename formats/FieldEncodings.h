#pragma once

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"

// The number encodings of the saved games. Reads take each byte from the cursor in turn (a
// byte past the end counts as 0xFF); writes put each byte in turn. None of them check values:
// whatever a write is given lands in the file by the rules below, and every value a read
// returns is written back as the same bytes.

// Little-endian 16 bits. A write keeps the low 16 bits only (65536 writes 00 00).
quint32 ReadLE16(ByteReader& in);
void WriteLE16(ByteWriter& out, quint32 value);

// Little-endian 32 bits.
quint32 ReadLE32(ByteReader& in);
void WriteLE32(ByteWriter& out, quint32 value);

// Packed decimal in one byte, tens in the high nibble. Nibbles are not checked: 0xA0 reads
// as 100 and 0xFF as 165. A write of 100..159 gives the high nibbles A..F, so such a value
// reads back unchanged; from 160 the tens wrap (160 writes 0x00, 175 writes 0x15).
quint8 DecodeBCD2(quint8 byte);
quint8 EncodeBCD2(quint8 value);
quint8 ReadBCD2(ByteReader& in);
void WriteBCD2(ByteWriter& out, quint8 value);

// Packed decimal in two bytes: BCD4L puts the low digit pair first, BCD4H the high pair.
// A write uses value mod 100 as the low pair and (value div 100) mod 256 as the high pair,
// each by the one-byte rule, so 10000 gives a high byte of 0xA0 and 25600 one of 0x00.
quint32 ReadBCD4L(ByteReader& in);
void WriteBCD4L(ByteWriter& out, quint32 value);
quint32 ReadBCD4H(ByteReader& in);
void WriteBCD4H(ByteWriter& out, quint32 value);

// Packed decimal in four bytes, low pair first (Ultima III's moves): two BCD4L words, the low
// one first. A write puts value mod 10000 in the low word and value div 10000 in the high one,
// each by the two-byte rule, so 100000000 gives a top byte of 0xA0.
quint32 ReadBCD8L(ByteReader& in);
void WriteBCD8L(ByteWriter& out, quint32 value);

// Flag bits, bit 0 the least significant. A bit outside 0..7 is never set and never changes.
bool TestFlagBit(quint8 byte, int bit);
// Mode 1 sets the bit, mode 0 clears it; any other mode (a check box's third state) leaves
// the byte as it is.
void SetFlagBit(quint8& byte, int bit, int mode);
