#include "pages/SavedGameFinder.h"

#include "app/GameTable.h"
#include "pages/FolderEntries.h"
#include "tests/support/FakeHome.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>

#include <sys/stat.h>

namespace {

using Copy = FoundSavedGame::Copy;

SavedGameKind Kind(const QString& title) {
    for (const GameTable::Game& game : GameTable::Games())
        if (game.Title == title)
            return GameTable::SavedGamesOf(game);
    ADD_FAILURE() << qPrintable(title);
    return {};
}

QList<FoundSavedGame> Find(const QString& title, const SearchRoots& roots) {
    return FindSavedGames(Kind(title), SavedGamePlaces(roots), [] { return false; });
}

struct Expected {
    QString Path;
    Copy Reading;
    QString PlayerName;
    QString ReadInstead;
};

void ExpectFound(const QList<FoundSavedGame>& found, const QList<Expected>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(qPrintable(expected[i].Path));
        EXPECT_EQ(found[i].Path, expected[i].Path);
        EXPECT_EQ(found[i].Reading, expected[i].Reading);
        EXPECT_EQ(found[i].PlayerName, expected[i].PlayerName);
        EXPECT_EQ(found[i].ReadInstead, expected[i].ReadInstead);
        EXPECT_TRUE(found[i].SizeFits);
    }
}

} // namespace

// The home of the finished work: GOG's Ultima IV under Wine with cloud saves, xu4, and a plain
// DOSBox set-up of Ultima V. Every copy is listed, those the games read first, newest first.
TEST(SavedGameFinder, FindsEveryCopyAndPutsTheOnesTheGameReadsFirst) {
    FakeHome home;
    home.AddGogConfigs();
    home.AddDosBoxConfig();
    const QString gog = "home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar/";
    const QString beside = home.PartySav(gog + "PARTY.SAV", "Shamino", 50);
    const QString cloud = home.PartySav(gog + "cloud_saves/party.sav", "Iolo", 10);
    const QString xu4 = home.PartySav("home/.config/xu4/party.sav", "Dupre", 20);
    const QString dosU5 = home.SavedGam("home/dos/ULTIMA5/SAVED.GAM", "Avatar", 30);
    const QString dosU4 = home.PartySav("home/dos/ULTIMA4/Party.Sav", "Geoffrey", 40);

    ExpectFound(Find("Ultima IV", home.Roots()),
                {
                    {dosU4, Copy::GameReads, "Geoffrey", {}},
                    {xu4, Copy::GameReads, "Dupre", {}},
                    {cloud, Copy::GameReads, "Iolo", {}},
                    {beside, Copy::GameReadsAnother, "Shamino", cloud},
                });
    ExpectFound(Find("Ultima V", home.Roots()), {{dosU5, Copy::GameReads, "Avatar", {}}});
    EXPECT_TRUE(Find("Ultima III", home.Roots()).isEmpty());
}

// Ultima III keeps the party and the roster apart: both are found, the roster known by its
// first character, whichever slot holds it.
TEST(SavedGameFinder, FindsTheUltimaIIIPartyAndRoster) {
    FakeHome home;
    home.AddDosBoxConfig();
    const QString party = home.SavedGame("home/dos/ULTIMA3/PARTY.ULT", 274, "Iolo", 20, 0x12);
    const QString roster =
        home.SavedGame("home/dos/ULTIMA3/Roster.ult", 1280, "Shamino", 10, 2 * 0x40);
    ExpectFound(Find("Ultima III", home.Roots()), {
                                                      {party, Copy::GameReads, "Iolo", {}},
                                                      {roster, Copy::GameReads, "Shamino", {}},
                                                  });
}

// Each further place on its own, in a fresh home: where it is, and what it tells of the copy.
TEST(SavedGameFinder, LooksInEveryKnownPlace) {
    struct Case {
        const char* Where;
        Copy Reading;
    };
    const Case cases[] = {
        {"home/.xu4/PARTY.SAV", Copy::GameReads},
        {"home/Library/Application Support/xu4/party.sav", Copy::GameReads},
        {"appdata/xu4/party.sav", Copy::GameReads},
        {"drive/GOG Games/Ultima 4/PARTY.SAV", Copy::Unknown},
        {"drive/GOG Games/Ultima Second Trilogy/ULTIMA4/PARTY.SAV", Copy::Unknown},
        {"drive/Program Files (x86)/GOG Galaxy/Games/Ultima 4/PARTY.SAV", Copy::Unknown},
        {"drive/Program Files/GOG Galaxy/Games/Ultima 4/PARTY.SAV", Copy::Unknown},
        {"home/.wine/drive_c/Program Files (x86)/GOG Galaxy/Games/Ultima 4/PARTY.SAV",
         Copy::Unknown},
        {"home/Games/Heroic/Prefixes/default/Ultima 4/drive_c/GOG Games/Ultima 4/PARTY.SAV",
         Copy::Unknown},
        {"home/Games/Heroic/Prefixes/Ultima 4/drive_c/GOG Games/Ultima 4/PARTY.SAV", Copy::Unknown},
        {"home/Games/Heroic/Ultima 4/PARTY.SAV", Copy::Unknown},
        {"home/games/u4/PARTY.SAV", Copy::GameReads}, // mounted by %LOCALAPPDATA%\DOSBox's file
        {"registered/Ultima 4/cloud_saves/PARTY.SAV", Copy::Unknown}, // a folder GOG recorded
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Where);
        FakeHome home;
        home.Files.Put("localappdata/DOSBox/dosbox-staging.conf",
                       "[autoexec]\nmount c games/u4 -freesize 100\n");
        const QString path = home.PartySav(test.Where, "Katrina", 5);
        SearchRoots roots = home.Roots();
        roots.AppData = home.Files.Path("appdata");
        roots.LocalAppData = home.Files.Path("localappdata");
        roots.Drives = {home.Files.Path("drive")};
        roots.GogGames = {home.Files.Path("registered/Ultima 4")};
        ExpectFound(Find("Ultima IV", roots), {{path, test.Reading, "Katrina", {}}});
    }
}

// Many saved games under one mount, each in a folder of its own as players keep them, cost one
// listing of each folder rather than one of the mount per saved game: a plain DOSBox set-up with
// an overlay, and GOG's folder with cloud saves. Every copy is still told apart, the mount's
// folders matched in any case.
TEST(SavedGameFinder, ListsEachFolderOnce) {
    FakeHome home;
    home.AddGogConfigs();
    home.Files.Put("home/.dosbox/dosbox-staging.conf",
                   "[autoexec]\nmount c dos\nmount c overlay -t overlay\n");
    const QString gog = "home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar/";
    const QString cloudCopy = home.PartySav(gog + "cloud_saves/SAVE0/PARTY.SAV", "Cloud", 41);
    const QString overlayCopy = home.PartySav("home/overlay/Game0/party.sav", "Overlay", 40);
    QList<Expected> expected = {{overlayCopy, Copy::GameReads, "Overlay", {}}};
    // A folder below cloud_saves is too far down for GOG's folder to be told.
    QList<Expected> later = {{cloudCopy, Copy::Unknown, "Cloud", {}}};
    // Newest first; the first game's copy has one laid over it.
    const auto addGames = [&](const QString& folders, int firstMinute, const QString& laidOver) {
        for (int game = 11; game >= 0; --game) {
            const QByteArray name = "Game" + QByteArray::number(game);
            const QString path =
                home.PartySav(folders.arg(game) + "/PARTY.SAV", name, firstMinute + game);
            if (game == 0)
                later << Expected{path, Copy::GameReadsAnother, name, laidOver};
            else
                expected << Expected{path, Copy::GameReads, name, {}};
        }
    };
    addGames(gog + "SAVE%1", 20, cloudCopy);
    addGames("home/dos/game%1", 0, overlayCopy);
    expected << later;

    QHash<QString, int> listings;
    const auto countingList = [&listings](const QString& folder) {
        ++listings[QFileInfo(folder).canonicalFilePath()];
        return FolderEntries(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
    };
    ExpectFound(
        FindSavedGames(
            Kind("Ultima IV"), SavedGamePlaces(home.Roots()), [] { return false; }, countingList),
        expected);
    EXPECT_TRUE(listings.contains(QFileInfo(home.Files.Path("home/dos")).canonicalFilePath()));
    for (auto folder = listings.cbegin(); folder != listings.cend(); ++folder)
        EXPECT_EQ(folder.value(), 1) << qPrintable(folder.key());
}

// A link back up the tree is followed once, never round; a pipe or a device named like a saved
// game, or a link to one, is neither opened nor listed; a file of another size is listed as such,
// without a name.
TEST(SavedGameFinder, SurvivesLoopsPipesAndWrongSizes) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps named pipes apart from folders, and its symbolic links need "
                    "a right that a test run may not have";
#else
    FakeHome home;
    const QString game = home.Files.Folder("home/.wine/drive_c/GOG Games/Ultima 4");
    const QString party =
        home.PartySav("home/.wine/drive_c/GOG Games/Ultima 4/PARTY.SAV", "Jaana", 1);
    ASSERT_TRUE(QFile::link(game, game + "/loop"));
    ASSERT_TRUE(QFile::link(home.Files.Path("home/.wine/drive_c/GOG Games"), game + "/up"));
    const QString pipe = home.Files.Folder("home/.xu4") + "/party.sav";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(pipe, home.Files.Folder("home/.wine/drive_c/GOG Games/Ultima 5") +
                                      "/PARTY.SAV"));
    ASSERT_TRUE(QFile::link("/dev/zero",
                            home.Files.Folder("home/.wine/drive_c/GOG Games/Ultima 4/cloud_saves") +
                                "/PARTY.SAV"));
    ASSERT_TRUE(
        QFile::link("/proc/self/fd/0", home.Files.Folder("home/.config/xu4") + "/party.sav"));
    home.Files.Put("home/.config/xu4/PARTY.SAV", "short");

    const QList<FoundSavedGame> found = Find("Ultima IV", home.Roots());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].Path, party);
    EXPECT_EQ(found[1].Path, home.Files.Path("home/.config/xu4/PARTY.SAV"));
    EXPECT_FALSE(found[1].SizeFits);
    EXPECT_EQ(found[1].Size, 5);
    EXPECT_EQ(found[1].PlayerName, QString());
#endif
}

// A folder of more entries than any place the finder knows holds is read only so far.
TEST(FolderEntries, StopsAtItsBound) {
    FolderTree files;
    for (const char* const name : {"a", "b", "c", "d"})
        files.Folder(QStringLiteral("prefixes/") + name);
    EXPECT_EQ(FolderEntries(files.Path("prefixes"), QDir::Dirs, 3).size(), 3);
    EXPECT_EQ(FolderEntries(files.Path("prefixes"), QDir::Dirs, 4).size(), 4);
}

// The search stops when asked, before the next folder.
TEST(SavedGameFinder, StopsWhenAsked) {
    FakeHome home;
    home.PartySav("home/.xu4/PARTY.SAV", "Mariah", 1);
    EXPECT_TRUE(FindSavedGames(Kind("Ultima IV"), SavedGamePlaces(home.Roots()), [] {
                    return true;
                }).isEmpty());
}

// GOG's installer records each game's folder under its id; the Ultimas' are searched. Run by
// the Windows build (under Wine, where the test may write the machine's keys).
TEST(SavedGamePlaces, GogsRegistryNamesTheUltimasFolders) {
#ifdef Q_OS_WIN
    QSettings games("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\GOG.com\\Games",
                    QSettings::NativeFormat);
    const QString ultima = "C:\\Tarnwick Test\\Ultima 4", other = "C:\\Tarnwick Test\\Other";
    games.setValue("1207658999/path", ultima);
    games.setValue("1207658999/gameName", "Ultima 4: Quest of the Avatar");
    games.setValue("1207658998/path", other);
    games.setValue("1207658998/gameName", "Another Game");
    games.sync();
    const QStringList found = SearchRoots::OfThisSystem().GogGames;
    games.remove("1207658999");
    games.remove("1207658998");
    EXPECT_TRUE(found.contains(ultima));
    EXPECT_FALSE(found.contains(other));
#else
    GTEST_SKIP() << "only Windows has a registry";
#endif
}
