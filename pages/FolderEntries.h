#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QString>

// The first entries of a folder, up to most (MaxFolderEntries unless a test says otherwise). A
// game's folder holds some dozens and Heroic keeps one prefix per game installed, so no place the
// finder knows holds as many; a folder that does (a whole share mounted there, say) is not read to
// its end.
constexpr int MaxFolderEntries = 4096;
QFileInfoList FolderEntries(const QString& folder, QDir::Filters filters,
                            int most = MaxFolderEntries);
