#pragma once

#include <QString>

// The line that points a reader of --help at the commands.
inline QString CommandsHint(const QString& program) {
    return QStringLiteral("Commands: export, import, get, set, diff, fields, schema; %1 COMMAND "
                          "--help for each.")
        .arg(program);
}
