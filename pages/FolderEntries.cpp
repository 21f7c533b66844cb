#include "pages/FolderEntries.h"

#include <QDirIterator>

#include <algorithm>

QFileInfoList FolderEntries(const QString& folder, QDir::Filters filters, int most) {
    QFileInfoList entries;
    // Read as it goes, so an entry past the bound is never even listed.
    QDirIterator iterator(folder, filters | QDir::NoDotAndDotDot);
    while (entries.size() < most && iterator.hasNext())
        entries << iterator.nextFileInfo();
    // In the order of their names, so that a search comes out the same each time.
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    return entries;
}
