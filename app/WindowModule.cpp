#include "app/WindowEntry.h"

#include <QtGlobal>

// What the program looks up in the window's module once it has loaded it.
extern "C" Q_DECL_EXPORT int TarnwickWindowMain(int argc, char** argv) {
    return RunWindow(argc, argv);
}
