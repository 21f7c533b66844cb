#include "formats/EntryNoCase.h"

#include <QDir>

QString EntryNoCase(const QString& folder, const QString& name, const NamesLike& namesLike) {
    const QDir dir(folder);
    // From the listing, so the disk's spelling is kept where the system itself is case-blind.
    const QStringList entries =
        namesLike
            ? namesLike(folder, name)
            : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.contains(name))
        return dir.filePath(name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    // "." and "..", which no listing holds.
    return dir.exists(name) ? dir.filePath(name) : QString();
}
