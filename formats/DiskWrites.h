#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The system calls every save is made of, each returning the system's own reason on failure
// (empty on success): Qt's buffered writes lose errno, which alone says why a full disk or a
// file-size limit cut a write short.
namespace DiskWrites {

// Every byte, from the handle's current position.
QString WriteAll(int handle, const QByteArray& bytes);
// Data the system accepted can still fail to reach the disk (a full disk or quota on some
// file systems shows only then); a file system that cannot sync is no reason to refuse.
QString SyncToDisk(int handle);
// What a path is, when it is no regular file: "is a folder", "is a named pipe".
QString KindOf(mode_t mode);

} // namespace DiskWrites
#endif
