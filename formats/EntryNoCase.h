#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The names in folder that may be name spelt in another case, "." and ".." left out: all of its
// names do, those equal to name without regard to case are enough.
using NamesLike = std::function<QStringList(const QString& folder, const QString& name)>;

// The entry of folder spelt name without regard to case, as DOS and Windows find files; the
// exact spelling first. Empty when there is none. The folder is listed unless namesLike hands
// its names over: a search asking after many files of one folder lists it once.
QString EntryNoCase(const QString& folder, const QString& name, const NamesLike& namesLike = {});
