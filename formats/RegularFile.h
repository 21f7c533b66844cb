#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Opens path for reading only when it is a regular file (or a link to one). A named pipe
// would block the program until something writes to it, and a device may never end, so
// anything else is refused at once; reason then says what the path is.
bool OpenRegularFileForReading(QFile& file, const QString& path, QString& reason);

// The whole of a regular file of at most limit bytes. A larger one is refused before any of it
// is read ("has more than N bytes"), so a huge file where a small one belongs costs nothing.
bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& reason);

// Empty when path is a regular file, a link to one, or nothing at all; otherwise what it is,
// in the words above ("is a named pipe"). For files some library opens itself.
QString NotRegularFileReason(const QString& path);
