#pragma once

#include <QDateTime>
#include <QString>

// A saved game the finder came upon, and what it knows of it.
struct FoundSavedGame {
    enum class Copy { Unknown, GameReads, GameReadsAnother };

    QString Path;
    QDateTime Modified;
    qint64 Size = 0;
    bool SizeFits = false; // the game writes files of this size
    QString PlayerName;    // empty when the file cannot be read
    Copy Reading = Copy::Unknown;
    QString ReadInstead; // GameReadsAnother: the copy the game reads
};
