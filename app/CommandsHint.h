#pragma once

#include "commands/Commands.h"

#include <QString>

// The line that points a reader of --help at the commands.
inline QString CommandsHint(const QString& program) {
    return QStringLiteral("Commands: %1; %2 COMMAND --help for each.")
        .arg(Commands::Words().join(", "), program);
}
