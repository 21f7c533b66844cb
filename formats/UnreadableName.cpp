/*
 * Round-trips a path through the system's file-name encoding and words the refusal when U+FFFD
 * comes back.
 */
#include "formats/UnreadableName.h"

#include <QFile>

QString UnreadableNameProblem(const QString& path) {
    if (!QFile::decodeName(QFile::encodeName(path)).contains(QChar::ReplacementCharacter))
        return {};
    return QStringLiteral("%1 cannot be opened: its name cannot be read as text").arg(path);
}
