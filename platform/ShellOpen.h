#pragma once

#include <QString>
#include <QStringList>

// Results in the Windows shell's convention, so callers test "above 32" for
// success and compare against the shell's error numbers.
namespace ShellResult {
inline constexpr int OutOfResources = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int BadFormat = 11;
inline constexpr int NoAssociation = 31;
// Ours, not the shell's: a DOS program and no DOSBox to run it in.
inline constexpr int NoDosEmulator = -1;
// Ours too: a name DOS cannot start (longer than 8.3, a blank, a character DOS refuses).
inline constexpr int NotDosName = -2;
inline constexpr int Started = 42;
} // namespace ShellResult

// Opens a file the way the shell's "open" verb does: programs start detached in
// workingFolder (empty: ours), DOS programs (.EXE, .COM, .BAT) in DOSBox, in their own
// folder, where the system cannot run them itself, any other file in the desktop's
// application for it.
int ShellOpenFile(const QString& file, const QString& workingFolder);

// Starts DOSBox detached in workingFolder: program (the DOSBox a game ships with) where the
// system runs it, else the first DOSBox on PATH. Callers pass no path text as a command, only
// as the argument of an option that takes a file, such as -conf.
int StartDosBox(const QString& program, const QStringList& arguments, const QString& workingFolder);

// Opens a web address, a "mailto:" address or a file path with the desktop.
int ShellOpenTarget(const QString& target);
