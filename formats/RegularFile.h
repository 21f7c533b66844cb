#pragma once

#include <QString>

class QFile;

// Opens path for reading only when it is a regular file (or a link to one). A named pipe
// would block the program until something writes to it, and a device may never end, so
// anything else is refused at once; reason then says what the path is.
bool OpenRegularFileForReading(QFile& file, const QString& path, QString& reason);

// Empty when path is a regular file, a link to one, or nothing at all; otherwise what it is,
// in the words above ("is a named pipe"). For files some library opens itself.
QString NotRegularFileReason(const QString& path);
