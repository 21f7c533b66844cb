#pragma once

#include "formats/EntryNoCase.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

// What DOSBox makes of its configuration files: the host folders its drives are, and the
// folders laid over them. Only the [autoexec] section's mount commands matter to us; every
// other line is passed over, as DOSBox passes over what it does not know. A file that cannot
// be read is reported, never guessed around.
class DosBoxConfig {
public:
    struct Drive {
        QString Folder;  // the host folder mounted as the drive
        QString Overlay; // laid over it; empty when none. Files in it win.
    };

    // Reads files in the order DOSBox applies them (the order of their -conf arguments).
    // Relative paths in them are resolved from startFolder, the folder DOSBox starts in.
    static DosBoxConfig Read(const QStringList& files, const QString& startFolder);

    // Empty when every file was read; otherwise "FILE cannot be read (...)".
    const QString& Problem() const { return ReadProblem; }
    // The drive the letter is, when a mount made it one.
    const Drive* DriveOf(QChar letter) const;
    // The host file DOSBox opens for a DOS path such as C:\PARTY.SAV, matched without regard
    // to case as DOS does: the overlay's copy when it holds one, else the drive's own; empty
    // when neither exists. Each folder on the way is listed unless namesLike hands its names over.
    QString HostFile(const QString& dosPath, const NamesLike& namesLike = {}) const;
    // The DOS path of a host file inside a drive or its overlay; empty when it is in none.
    QString DosPathOf(const QString& hostFile) const;

private:
    void Apply(const QString& line, const QString& startFolder);
    void Mount(const QStringList& arguments, const QString& startFolder);

    QMap<QChar, Drive> Drives;
    QString ReadProblem;
};
