#pragma once

#include <QString>

// Why path names no file to open, in the player's words ("PATH cannot be found", "PATH is
// not a file"); empty when it names a file.
QString PathProblem(const QString& path);
