#include "formats/DosBoxConfig.h"

#include "formats/EntryNoCase.h"
#include "formats/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A DOSBox configuration has a few KB, and the longest, every option explained in comments, a few
// hundred. Read anywhere near the window (at each Open, and per file the finder lists), a file
// past this is refused rather than read to its end.
constexpr qint64 MaxFileSize = 1024 * 1024;

// The mount options that take a value; any other option stands alone.
const QStringList ValueOptions = {"t", "label", "freesize", "size", "usecd"};

// A line split at blanks; double quotes hold blanks in and are dropped, as DOSBox does.
QStringList Tokens(const QString& line) {
    QStringList tokens;
    QString token;
    bool quoted = false, any = false;
    for (const QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any)
                tokens << token;
            token.clear();
            any = false;
        } else {
            token += c;
            any = true;
        }
    }
    if (any)
        tokens << token;
    return tokens;
}

// DOSBox takes either separator in the host paths it is given, on every system, so a
// configuration written for Windows mounts the same folders under Wine.
QString HostFolder(const QString& text, const QString& startFolder) {
    QString path = QString(text).replace('\\', '/');
    if (path == "~" || path.startsWith("~/"))
        path = QDir::homePath() + path.mid(1);
    return QDir::cleanPath(QDir(startFolder).absoluteFilePath(path));
}

QString FileNoCase(const QString& folder, const QStringList& parts, const NamesLike& namesLike) {
    QString path = folder;
    for (const QString& part : parts)
        if (path = EntryNoCase(path, part, namesLike); path.isEmpty())
            return {};
    return QFileInfo(path).isFile() ? path : QString();
}

// Where host lies below root, in DOS's spelling; empty when it is not below root.
QString DosRelative(const QString& root, const QString& host) {
    if (root.isEmpty())
        return {};
    const QString relative = QDir(root).relativeFilePath(host);
    if (relative.isEmpty() || relative == "." || relative == ".." || relative.startsWith("../") ||
        QDir::isAbsolutePath(relative))
        return {};
    return relative.toUpper().replace('/', '\\');
}

} // namespace

DosBoxConfig DosBoxConfig::Read(const QStringList& files, const QString& startFolder) {
    DosBoxConfig config;
    for (const QString& name : files) {
        QFile file;
        QString reason;
        QByteArray text;
        if (OpenRegularFileForReading(file, name, reason)) {
            text = file.read(MaxFileSize + 1);
            if (text.size() > MaxFileSize)
                reason = QStringLiteral("it has more than %1 bytes, no DOSBox configuration has")
                             .arg(MaxFileSize);
        }
        if (!reason.isEmpty()) {
            config.Drives.clear();
            config.ReadProblem = QStringLiteral("%1 cannot be read (%2)")
                                     .arg(QDir::toNativeSeparators(name), reason);
            return config;
        }
        // Each file's [autoexec] runs after the one before it, as DOSBox appends them.
        bool inAutoexec = false;
        for (const QString& raw : QString::fromUtf8(text).split('\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith('#') || line.startsWith('%'))
                continue;
            if (line.startsWith('['))
                inAutoexec = line.compare("[autoexec]", Qt::CaseInsensitive) == 0;
            else if (inAutoexec)
                config.Apply(line, startFolder);
        }
    }
    return config;
}

void DosBoxConfig::Apply(const QString& line, const QString& startFolder) {
    QStringList tokens = Tokens(line);
    if (tokens.isEmpty())
        return;
    QString command = tokens.takeFirst();
    if (command.startsWith('@')) // "@mount" runs without echo
        command.remove(0, 1);
    if (command.compare("mount", Qt::CaseInsensitive) == 0)
        Mount(tokens, startFolder);
}

void DosBoxConfig::Mount(const QStringList& arguments, const QString& startFolder) {
    QString type = "dir";
    bool unmount = false;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.size() < 2 || !argument.startsWith('-')) {
            positional << argument;
            continue;
        }
        const QString option = argument.mid(1).toLower();
        unmount = unmount || option == "u";
        if (ValueOptions.contains(option) && i + 1 < arguments.size()) {
            if (option == "t")
                type = arguments[i + 1].toLower();
            ++i;
        }
    }
    if (positional.isEmpty())
        return;
    const QString letterText = positional[0];
    if (letterText.isEmpty() || letterText.size() > 2 || !letterText[0].isLetter() ||
        (letterText.size() == 2 && letterText[1] != ':'))
        return;
    const QChar letter = letterText[0].toUpper();
    if (unmount) {
        Drives.remove(letter);
        return;
    }
    if (positional.size() < 2)
        return;
    // DOSBox refuses a folder that is not there, and a second mount of a drive it has.
    const QString folder = HostFolder(positional[1], startFolder);
    if (!QFileInfo(folder).isDir())
        return;
    const auto drive = Drives.find(letter);
    if (type == "overlay") {
        if (drive != Drives.end())
            drive->Overlay = folder;
    } else if (drive == Drives.end()) {
        Drives.insert(letter, Drive{.Folder = folder, .Overlay = {}});
    }
}

const DosBoxConfig::Drive* DosBoxConfig::DriveOf(QChar letter) const {
    const auto drive = Drives.constFind(letter.toUpper());
    return drive == Drives.constEnd() ? nullptr : &*drive;
}

QString DosBoxConfig::HostFile(const QString& dosPath, const NamesLike& namesLike) const {
    if (dosPath.size() < 3 || dosPath[1] != ':')
        return {};
    const Drive* drive = DriveOf(dosPath[0]);
    if (!drive)
        return {};
    static const QRegularExpression dosSeparators(QStringLiteral("[\\\\/]"));
    const QStringList parts = dosPath.mid(2).split(dosSeparators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    if (!drive->Overlay.isEmpty())
        if (QString file = FileNoCase(drive->Overlay, parts, namesLike); !file.isEmpty())
            return file;
    return FileNoCase(drive->Folder, parts, namesLike);
}

QString DosBoxConfig::DosPathOf(const QString& hostFile) const {
    const QString host = QDir::cleanPath(QFileInfo(hostFile).absoluteFilePath());
    for (auto drive = Drives.constBegin(); drive != Drives.constEnd(); ++drive)
        for (const QString& root : {drive->Overlay, drive->Folder})
            if (const QString relative = DosRelative(root, host); !relative.isEmpty())
                return QStringLiteral("%1:\\%2").arg(drive.key(), relative);
    return {};
}
