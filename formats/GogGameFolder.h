#pragma once

#include "formats/DosBoxConfig.h"

#include <QString>
#include <QStringList>

// A DOS game folder as GOG installs it: beside the game its DOSBox configuration files
// (dosboxULTIMA4.conf, dosboxULTIMA4_single.conf) and a DOSBOX folder with GOG's DOSBox,
// which GOG's shortcut starts in that folder with both files.
class GogGameFolder {
public:
    explicit GogGameFolder(const QString& folder);

    // False for any folder without GOG's configuration files.
    bool IsGog() const { return !Configs.isEmpty(); }
    const QString& Folder() const { return Path; }
    // The -conf files of GOG's shortcut, in its order.
    const QStringList& ConfigFiles() const { return Configs; }
    // Where GOG starts DOSBox, so relative paths in the files resolve from there.
    QString StartFolder() const;
    DosBoxConfig Read() const;
    // GOG's own DOSBox in the start folder; empty when it is not there.
    QString DosBoxProgram() const;
    // What GOG's shortcut hands its DOSBox: each configuration file as a -conf, in order.
    QStringList DosBoxArguments() const;

    // The GOG game folder a file lies in, directly or in a folder laid over the game folder
    // (cloud_saves); a folder that is no GOG game folder when there is none.
    static GogGameFolder Holding(const QString& file);
    // The copy GOG's DOSBox opens where the game looks for file: file itself, the copy in
    // the overlay, or the one beside the game; empty when file lies in no GOG game folder, or
    // its configuration cannot be read (then problem says why).
    static QString CopyTheGameReads(const QString& file, QString& problem);

private:
    QString Path;
    QStringList Configs;
};
