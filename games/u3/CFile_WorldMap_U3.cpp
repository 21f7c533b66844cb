#include "games/u3/CFile_WorldMap_U3.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
    std::copy_n(bytes.constData(), Tiles.size(), reinterpret_cast<char*>(Tiles.data()));
    std::copy_n(bytes.constData() + Tiles.size(), Kept.size(),
                reinterpret_cast<char*>(Kept.data()));
}

QByteArray CFile_WorldMap_U3::Encode() const {
    QByteArray bytes(reinterpret_cast<const char*>(Tiles.data()), qsizetype(Tiles.size()));
    bytes.append(reinterpret_cast<const char*>(Kept.data()), qsizetype(Kept.size()));
    return bytes;
}
