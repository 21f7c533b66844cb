#include "app/WindowEntry.h"
#include "commands/Commands.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char* argv[]) {
#ifdef Q_OS_UNIX
    // A save past the user's file-size limit must fail, and say so, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (Commands::IsCommand(argc, argv))
        return Commands::Run(argc, argv);
    return RunWindow(argc, argv);
}
