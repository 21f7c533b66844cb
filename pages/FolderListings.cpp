#include "pages/FolderListings.h"

#include "pages/FolderEntries.h"

FolderListings::FolderListings(ListFolder list) : List(std::move(list)) {
    if (!List)
        List = [](const QString& folder) {
            return FolderEntries(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
        };
}

QFileInfoList FolderListings::Entries(const QString& folder) {
    return Listed(folder).Entries;
}

QStringList FolderListings::NamesLike(const QString& folder, const QString& name) {
    // Names fold alike exactly when they compare equal without regard to case.
    return Listed(folder).NamesByFoldedName.value(name.toCaseFolded());
}

const FolderListings::Listing& FolderListings::Listed(const QString& folder) {
    auto listing = Listings.find(folder);
    if (listing == Listings.end()) {
        Listing listed{.Entries = List(folder), .NamesByFoldedName = {}};
        for (const QFileInfo& entry : listed.Entries)
            listed.NamesByFoldedName[entry.fileName().toCaseFolded()] << entry.fileName();
        listing = Listings.insert(folder, std::move(listed));
    }
    return *listing;
}
