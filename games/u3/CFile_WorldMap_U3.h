#pragma once

#include "formats/SavedGameFile.h"

#include <array>

// The Ultima III world map "sosaria.ult" in the game's folder: 64 rows of 64 one-byte tiles,
// row by row, then 552 bytes this program keeps as read; 4648 bytes. It is read and saved
// like a saved game, so a failed save leaves the old map on disk.
class CFile_WorldMap_U3 : public SavedGameFile {
public:
    static constexpr qsizetype FileSize = 4648;
    static constexpr int Side = 64;
    static constexpr quint8 BoatTile = 0x2C;
    static constexpr quint8 HorseTile = 0x28;
    static constexpr const char* FileName = "sosaria.ult";

    std::array<quint8, Side * Side> Tiles{}; // tile (x, y) at y * 64 + x
    std::array<quint8, FileSize - Side * Side> Kept{};

    quint8& Tile(int x, int y) { return Tiles[std::size_t(y * Side + x)]; }

    // The entry named sosaria.ult in any case (DOS installs write SOSARIA.ULT) in the folder
    // of the executable at exePath, which may use either separator; empty when there is none.
    // The entry may still be something other than a regular file.
    static QString FindBeside(const QString& exePath);

    void Clear() override;
    QList<qint64> FileSizes() const override { return {FileSize}; }
    RecordFields Fields() override;

protected:
    void Decode(const QByteArray& bytes) override;
    QByteArray Encode() const override;
};
