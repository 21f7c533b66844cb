/*
 * Registers the organization, application name and version with Qt, whose default-constructed
 * settings use the names.
 */
#include "formats/ProgramName.h"

#include <QCoreApplication>

void NameTheProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("Morvand"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.3.1"));
}
