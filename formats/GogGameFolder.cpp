/*
 * Finds the DOSBox configuration GOG put into a game folder and answers from it how the game is
 * started and which copy of a file it opens. The constructor looks for the files once; the other
 * methods build on that list, which stays empty for a folder that is not GOG's.
 */
#include "formats/GogGameFolder.h"

#include "formats/EntryNoCase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

GogGameFolder::GogGameFolder(const QString& folder) : Path(QDir::cleanPath(folder)) {
    // GOG names the pair after the game; a folder of several games holds one pair each, and
    // they mount the same folder.
    static const QRegularExpression single(QStringLiteral("^dosbox(.+)_single\\.conf$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names = QDir(Path).entryList(QDir::Files);
    // With several pairs the first by name is taken, whatever order the folder lists them in.
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names)
        if (const QRegularExpressionMatch match = single.match(name); match.hasMatch()) {
            // "dosboxULTIMA4_single.conf" captures "ULTIMA4", which leads to "dosboxULTIMA4.conf";
            // if that is missing, the single file stands alone.
            const QString main = EntryNoCase(Path, "dosbox" + match.captured(1) + ".conf");
            if (!main.isEmpty())
                Configs << main;
            Configs << QDir(Path).filePath(name);
            return;
        }
}

QString GogGameFolder::StartFolder() const {
    const QString dosBox = EntryNoCase(Path, "DOSBOX");
    return dosBox.isEmpty() ? QDir(Path).filePath("DOSBOX") : dosBox;
}

DosBoxConfig GogGameFolder::Read() const {
    return DosBoxConfig::Read(Configs, StartFolder());
}

QString GogGameFolder::DosBoxProgram() const {
    return EntryNoCase(StartFolder(), "DOSBox.exe");
}

QStringList GogGameFolder::DosBoxArguments() const {
    QStringList arguments;
    for (const QString& config : Configs)
        arguments << "-conf" << QDir::toNativeSeparators(config);
    return arguments;
}

GogGameFolder GogGameFolder::Holding(const QString& file) {
    const QDir folder = QFileInfo(file).absoluteDir();
    if (GogGameFolder own(folder.path()); own.IsGog())
        return own;
    // Goes up one level only and may be no GOG folder either, so callers check IsGog().
    return GogGameFolder(QDir::cleanPath(folder.filePath("..")));
}

QString GogGameFolder::CopyTheGameReads(const QString& file, QString& problem) {
    const GogGameFolder gog = Holding(file);
    if (!gog.IsGog())
        return {};
    const DosBoxConfig config = gog.Read();
    problem = config.Problem();
    // To the DOS path and back, so that the configuration decides which host file answers to that
    // name.
    return config.HostFile(config.DosPathOf(file));
}
