#include "platform/PathProblem.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Bytes that are no text in a name given to the program (a folder named in another encoding)
// reach it as U+FFFD, and text the system's file names cannot hold comes back from them as
// one: either way the name no longer leads to the file, which may well be there.
bool NameIsText(const QString& path) {
    return !QFile::decodeName(QFile::encodeName(path)).contains(QChar::ReplacementCharacter);
}

} // namespace

QString PathProblem(const QString& path) {
    const QFileInfo file(path);
    if (file.isFile())
        return {};
    if (file.exists())
        return QStringLiteral("%1 is not a file").arg(path);
    if (!NameIsText(path))
        return QStringLiteral("%1 cannot be opened: its name cannot be read as text").arg(path);
    return QStringLiteral("%1 cannot be found").arg(path);
}
