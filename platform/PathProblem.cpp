/*
 * Asks the disk before the name: a file passes at once, and UnreadableNameProblem is consulted
 * only when exists() is false.
 */
#include "platform/PathProblem.h"

#include "formats/UnreadableName.h"

#include <QFileInfo>

QString PathProblem(const QString& path) {
    const QFileInfo file(path);
    if (file.isFile())
        return {};
    if (file.exists())
        return QStringLiteral("%1 is not a file").arg(path);
    if (const QString problem = UnreadableNameProblem(path); !problem.isEmpty())
        return problem;
    return QStringLiteral("%1 cannot be found").arg(path);
}
