#pragma once

#include <QString>

#include <ostream>

// Failures print texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << qPrintable(text);
}
