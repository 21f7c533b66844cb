#pragma once

#include <QString>

// Bytes that are no text in a name given to the program (a folder named in another encoding)
// reach it as U+FFFD, and text the system's file names cannot hold comes back from them as
// one: either way the name no longer leads to the file, which may well be there. The window
// and the commands say so alike: "PATH cannot be opened: its name cannot be read as text".
// Empty when the name is text.
QString UnreadableNameProblem(const QString& path);
