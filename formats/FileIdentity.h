#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// What a new file must carry over from the one it replaces to be taken for it: on Unix its
// owner, group, mode and every extended attribute (the ACL among them), on Windows its hidden
// and system marks. A file with a second name cannot be replaced at all: the other name would
// keep the old bytes.
class FileIdentity {
public:
#ifdef Q_OS_UNIX
    using Handle = int;
#else
    using Handle = void*; // the system's HANDLE
#endif

    // The identity of the open file, or nothing when reason says why it cannot be looked at.
    static std::optional<FileIdentity> Of(Handle file, QString& reason);

    // False when a new file could not be made the same, so the old one must be written in place.
    bool CanBeRecreated() const;
    // Makes the open new file the same as the old one; false when any part cannot be set.
    bool GiveTo(Handle file) const;

private:
    quint64 Links = 1;
#ifdef Q_OS_UNIX
    struct stat Status {};
    // Nothing when the attributes could not all be read.
    std::optional<QList<QPair<QByteArray, QByteArray>>> Attributes;
#else
    quint32 Marks = 0;
#endif
};
