#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class QTemporaryFile;

// What a new file must carry over from the one it replaces to be taken for it: on Unix its
// owner, group, mode and every extended attribute (the ACL among them), on Windows its hidden
// and system marks. A file with a second name cannot be replaced at all: the other name would
// keep the old bytes.
class FileIdentity {
public:
    // The identity of the existing file at path, or nothing when reason says why it cannot be
    // looked at.
    static std::optional<FileIdentity> Of(const QString& path, QString& reason);

    // False when a new file could not be made the same, so the old one must be written in place.
    bool CanBeRecreated() const;
    // Makes file the same as the old one; false when any part of it cannot be set.
    bool GiveTo(QTemporaryFile& file) const;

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
