#pragma once

#include <QString>

// What is wrong with the file where the window's module belongs, in words that follow its path
// ("is a named pipe", "is cut short: ...", "is another library: it holds no ..."); empty when it
// is a library of this system that holds entry. Told from the file's own bytes before the
// dynamic loader sees it: the loader waits for ever on a pipe, faults on a library cut short,
// and runs another library's code before its missing entry can be told.
QString WindowModuleProblem(const QString& path, const char* entry);
