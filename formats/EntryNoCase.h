#pragma once

#include <QString>

// The entry of folder spelt name without regard to case, as DOS and Windows find files; the
// exact spelling first. Empty when there is none.
QString EntryNoCase(const QString& folder, const QString& name);
