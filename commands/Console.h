#pragma once

#include <QByteArray>
#include <QString>

// What a command prints: results on standard output, problems on standard error, each line
// in the system's own encoding; JSON always in UTF-8, as its format says.
namespace Console {

void Out(const QString& line);
void OutBytes(const QByteArray& bytes);
void Err(const QString& line);

} // namespace Console
