#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the finder looks for: one game's saved games, told by name and size.
struct SavedGameKind {
    QString Title;
    QStringList FileNames; // wildcards, matched in any case
    QList<qint64> FileSizes;
    std::function<QString(const QString& path)> PlayerName;
};
