#pragma once

// The command line's commands: export, import, get, set, diff, fields and schema. They need
// QtCore only, so they run without a display and start as fast as a QtCore program.
#include <QStringList>

namespace Commands {

// The command words, in the order help lists them.
QStringList Words();

// True when the first argument is a command word (or --help / --version of one).
bool IsCommand(int argc, char** argv);
// Runs the command; returns the process's exit status.
int Run(int argc, char** argv);

} // namespace Commands
