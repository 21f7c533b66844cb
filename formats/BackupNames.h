#pragma once

#include <QDateTime>
#include <QString>

// The names of backup folders and copies. Each fits every usual file system's limit on a name
// (255 bytes of UTF-8 on Linux, 255 UTF-16 units on Windows), cut only between characters.
namespace BackupNames {

// "<file name> in <its folder's name> <digest>": readable, and made the file's own by digest.
QString HistoryName(const QString& fileName, const QString& folderName, const QString& digest);

// The name earlier versions gave the same history, which cut each part to 100 UTF-16 units
// only: on Windows it may differ from HistoryName's where a long name is not in ASCII.
QString EarlierHistoryName(const QString& fileName, const QString& folderName,
                           const QString& digest);

// "PARTY 2026-12-15 12-50-49.123 UTC.SAV": the file's name and extension around the time the
// copy was taken, in universal time, so that a history's names sort in the order of taking.
QString CopyName(const QString& fileName, const QDateTime& taken);

// When the copy of that name was taken, in universal time; also for the names earlier versions
// gave ("2026-12-15T12-50-49.123Z"). Invalid for any other file.
QDateTime TakenFromCopyName(const QString& name);

} // namespace BackupNames
