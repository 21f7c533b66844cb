#include "commands/Commands.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace Commands {

namespace {

const QStringList& Words() {
    static const QStringList words{"export", "import", "get", "set", "diff", "fields", "schema"};
    return words;
}

} // namespace

bool IsCommand(int argc, char** argv) {
    return argc > 1 && Words().contains(QString::fromLocal8Bit(argv[1]));
}

int Run(int, char** argv) {
    std::fprintf(stderr, "tarnwick: %s is not built yet\n", argv[1]);
    return 2;
}

} // namespace Commands
