#include "games/u3/CFile_WorldMap_U3.h"

#include "formats/FieldWalk.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The tiles row by row, then the bytes kept; reading and writing both run this walk. Each
// tile is a field of its own, tiles[y * 64 + x], so one can be listed and set by itself.
struct Layout {
    static constexpr qsizetype Size = CFile_WorldMap_U3::FileSize;

    template <class Io, class Map> static constexpr void Walk(Io& io, Map& m) {
        for (int i = 0; i < CFile_WorldMap_U3::Side * CFile_WorldMap_U3::Side; ++i)
            io.At(0x0000 + i).Byte({"tiles", i}, m.Tiles[std::size_t(i)]);
        io.At(0x1000).Raw("unknown1000", m.Kept);
    }
};

} // namespace

QString CFile_WorldMap_U3::FindBeside(const QString& exePath) {
    if (exePath.isEmpty())
        return {};
    // Only where '\\' separates folders does it: elsewhere it is part of a folder's name.
    const QDir folder = QFileInfo(QDir::fromNativeSeparators(exePath)).dir();
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // The name as the game spells it wins over other spellings that may sit beside it.
    QString found;
    for (const QString& entry : entries) {
        if (entry.compare(QLatin1String(FileName), Qt::CaseInsensitive) != 0)
            continue;
        if (found.isEmpty() || entry == QLatin1String("SOSARIA.ULT"))
            found = entry;
    }
    return found.isEmpty() ? QString() : folder.filePath(found);
}

void CFile_WorldMap_U3::Clear() {
    Tiles.fill(0);
    Kept.fill(0);
}

void CFile_WorldMap_U3::Decode(const QByteArray& bytes) {
    FieldWalk::Read<Layout>(bytes, *this);
}

RecordFields CFile_WorldMap_U3::Fields() {
    return FieldWalk::List<Layout>(*this);
}

QByteArray CFile_WorldMap_U3::Encode() const {
    return FieldWalk::Write<Layout>(*this);
}
