#include "commands/Console.h"

#include <cstdio>

namespace Console {

void Out(const QString& line) {
    std::fputs((line + '\n').toLocal8Bit().constData(), stdout);
}

void OutBytes(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void Err(const QString& line) {
    std::fputs(("tarnwick: " + line + '\n').toLocal8Bit().constData(), stderr);
}

} // namespace Console
