#pragma once

#include <QFileInfoList>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The folders one search reads, each listed once however often it is asked about: a mount
// holding thousands of saved games would otherwise be listed again for each one found in it.
// Every kind of entry is kept, in the order of their names, up to MaxFolderEntries.
class FolderListings {
public:
    // Reads a folder's entries; FolderEntries by default, a test counts through its own.
    using ListFolder = std::function<QFileInfoList(const QString& folder)>;

    explicit FolderListings(ListFolder list = {});

    // Copies share the listing's data: a listing stays whole while others are added.
    QFileInfoList Entries(const QString& folder);
    // The names in folder equal to name without regard to case, as EntryNoCase takes them.
    QStringList NamesLike(const QString& folder, const QString& name);

private:
    struct Listing {
        QFileInfoList Entries;
        QHash<QString, QStringList> NamesByFoldedName;
    };
    const Listing& Listed(const QString& folder);

    ListFolder List;
    QHash<QString, Listing> Listings;
};
