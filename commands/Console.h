#pragma once

#include <QByteArray>
#include <QString>

// What a command reads and prints: results on standard output, problems on standard error,
// each line in the system's own encoding; JSON always in UTF-8, as its format says. Output
// that cannot be written is not lost in silence: Finish tells.
namespace Console {

// Before the command runs: a closed pipe fails a write instead of ending the program, and a
// standard stream the caller closed stays closed to the command, whatever files it opens.
void Start();

void Out(const QString& line);
void OutBytes(const QByteArray& bytes);
void Err(const QString& line);
// Err of what went wrong with the file at path: line, unless path's name cannot be read as
// text, which is then what went wrong.
void ErrAbout(const QString& path, const QString& line);

// Standard input to its end, at most limit bytes; false with reason saying why not, in words
// that follow "cannot be read".
bool ReadIn(qsizetype limit, QByteArray& bytes, QString& reason);

// After the command: standard output flushed and closed. False, said once on standard error,
// when any of it could not be written.
bool Finish();

} // namespace Console
