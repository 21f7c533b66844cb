#pragma once

#include <QString>
#include <QtGlobal>

// Qt ends the program in an abort, and a core, when the platform it picks cannot open its
// display. The window's start says instead, in one line, that the window needs a display and
// the commands do not; the program then ends with exit status 2.

// Why the window cannot start here: every platform Qt would try needs a display, and none is
// set for it. A first word that is neither a file nor a command is named, as more likely a
// command mistyped. Empty where a platform may start, and always on Windows.
QString DisplayProblem(int argc, char** argv);

// For the application object's construction, where none of Qt's platforms starts after all (a
// display that does not answer, a platform Qt does not have): Qt's fatal message then ends the
// program as above, after Qt's own lines on why. Returns the message handler it replaced.
QtMessageHandler EndPlatformFailuresCleanly();
