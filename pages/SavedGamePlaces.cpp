#include "pages/SavedGamePlaces.h"

#include "pages/FolderEntries.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

// Below a drive's root: GOG's own folder and GOG Galaxy's, under either program folder.
const char* const GogFolders[] = {"GOG Games", "Program Files (x86)/GOG Galaxy/Games",
                                  "Program Files/GOG Galaxy/Games"};
// A game's folder, a trilogy's game folder in it, and cloud_saves in either.
constexpr int GogDepth = 3;
// The folder a DOSBox set-up mounts holds the game, perhaps in a folder of its own.
constexpr int MountDepth = 2;

void AddPlace(QList<SearchPlace>& places, SearchPlace place) {
    if (!place.Folder.isEmpty() && QFileInfo(place.Folder).isDir())
        places << std::move(place);
}

// Wine's drive C: in the default prefix and in Heroic's prefixes, which sit a level or two
// below Prefixes (per game, or per game under "default").
QStringList WineDrives(const QString& home) {
    QStringList drives = {QDir(home).filePath(".wine/drive_c")};
    QStringList level = {QDir(home).filePath("Games/Heroic/Prefixes")};
    for (int depth = 0; depth < 3; ++depth) {
        QStringList below;
        for (const QString& folder : level)
            for (const QFileInfo& entry : FolderEntries(folder, QDir::Dirs | QDir::NoSymLinks))
                (entry.fileName() == "drive_c" ? drives : below) << entry.filePath();
        level = below;
    }
    return drives;
}

// Each plain DOSBox set-up's C: and what is laid over it. DOSBox started from a desktop's menu
// starts in the home folder, from where relative paths resolve.
void AddDosBoxMounts(QList<SearchPlace>& places, const QString& configFolder, const QString& home) {
    if (configFolder.isEmpty())
        return;
    const QDir folder(configFolder);
    for (const QString& name : folder.entryList({"dosbox-*.conf"}, QDir::Files, QDir::Name)) {
        auto config =
            std::make_shared<const DosBoxConfig>(DosBoxConfig::Read({folder.filePath(name)}, home));
        if (const DosBoxConfig::Drive* c = config->DriveOf('C')) {
            AddPlace(places, {.Folder = c->Overlay, .Depth = MountDepth, .Config = config});
            AddPlace(places, {.Folder = c->Folder, .Depth = MountDepth, .Config = config});
        }
    }
}

QString Below(const QString& folder, const QString& path) {
    return folder.isEmpty() ? QString() : QDir(folder).filePath(path);
}

// GOG's installer records each game's folder and name under its id, in the 32-bit view of
// the registry on 64-bit Windows and in the plain one elsewhere.
QStringList GogRegistryFolders() {
    QStringList folders;
#ifdef Q_OS_WIN
    for (const char* const key : {"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\GOG.com\\Games",
                                  "HKEY_LOCAL_MACHINE\\SOFTWARE\\GOG.com\\Games"}) {
        QSettings games(QString::fromLatin1(key), QSettings::NativeFormat);
        for (const QString& id : games.childGroups()) {
            const QString path = games.value(id + "/path").toString();
            if (games.value(id + "/gameName").toString().contains("Ultima", Qt::CaseInsensitive) &&
                !path.isEmpty())
                folders << path;
        }
    }
#endif
    return folders;
}

} // namespace

SearchRoots SearchRoots::OfThisSystem() {
    SearchRoots roots{.Home = QDir::homePath(),
                      .AppData = qEnvironmentVariable("APPDATA"),
                      .LocalAppData = qEnvironmentVariable("LOCALAPPDATA"),
                      .Drives = {},
                      .GogGames = GogRegistryFolders()};
    // Where the system has no drive letters this is its root, where no GOG folder is.
    for (const QFileInfo& drive : QDir::drives())
        roots.Drives << drive.absoluteFilePath();
    return roots;
}

QList<SearchPlace> SavedGamePlaces(const SearchRoots& roots) {
    QList<SearchPlace> places;
    // xu4 keeps its saved games in a folder of its own, on each system in its place.
    for (const QString& xu4 :
         {Below(roots.Home, ".config/xu4"), Below(roots.Home, ".xu4"), Below(roots.AppData, "xu4"),
          Below(roots.Home, "Library/Application Support/xu4")})
        AddPlace(places, {.Folder = xu4, .Depth = 0, .Config = nullptr, .GameReadsHere = true});
    AddDosBoxMounts(places, Below(roots.Home, ".dosbox"), roots.Home);
    AddDosBoxMounts(places, Below(roots.LocalAppData, "DOSBox"), roots.Home);
    // A game folder: cloud_saves in it, or a trilogy's games and their cloud_saves.
    for (const QString& game : roots.GogGames)
        AddPlace(places, {.Folder = game, .Depth = GogDepth - 1});
    for (const QString& drive : roots.Drives + WineDrives(roots.Home))
        for (const char* const gog : GogFolders)
            AddPlace(places, {.Folder = Below(drive, gog), .Depth = GogDepth});
    // Heroic installs GOG's games under its own folder, their prefixes apart.
    AddPlace(places, {.Folder = Below(roots.Home, "Games/Heroic"), .Depth = GogDepth});
    return places;
}
