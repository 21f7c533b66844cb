/*
 * Checks that the table of games agrees with the pages and records it makes, that a file's size
 * alone leads to one game, and that the listing keeps its format. SizeClash is tried on the real
 * table and on a made-up one.
 */
#include "app/GameTable.h"
#include "formats/SavedGameFile.h"
#include "pages/CEditorPage.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using GameTable::Game;
using GameTable::Games;

TEST(GameTable, EachGameMakesItsPageAndTakesItsSizesFromItsRecord) {
    QStringList titles;
    for (const Game& game : Games()) {
        SCOPED_TRACE(qPrintable(game.Title));
        const std::unique_ptr<CEditorPage> page(game.MakePage());
        EXPECT_EQ(page->Title(), game.Title);
        EXPECT_EQ(page->FileSizes(), game.FileSizes);
        EXPECT_EQ(game.MakeRecord()->FileSizes(), game.FileSizes);
        EXPECT_FALSE(titles.contains(game.Title));
        titles << game.Title;
    }
}

TEST(GameTable, EachSizeLeadsToItsOneGame) {
    EXPECT_EQ(GameTable::SizeClash(Games()), QString());
    for (std::size_t i = 0; i < Games().size(); ++i)
        for (const qint64 size : Games()[i].FileSizes)
            EXPECT_EQ(GameTable::IndexOfSize(size), int(i)) << size;
    // Sizes no game accepts give -1; 821, one more than Ultima I's 820, shows that a near miss
    // does not count.
    for (const qint64 size : {0, 1, 100, 821})
        EXPECT_EQ(GameTable::IndexOfSize(size), -1) << size;
}

TEST(GameTable, TwoGamesAcceptingOneSizeAreNamedWithIt) {
    std::vector<Game> games = {
        {.Title = "Ultima I", .FileSizes = {820}},
        {.Title = "Ultima II", .FileSizes = {256, 384}},
        {.Title = "Ultima VI", .FileSizes = {384, 1000}},
    };
    EXPECT_EQ(GameTable::SizeClash(games),
              "Ultima II and Ultima VI both accept files of 384 bytes");
    // Without the third game 384 belongs to Ultima II alone, and an empty text means no clash.
    games.pop_back();
    EXPECT_EQ(GameTable::SizeClash(games), QString());
}

// Scripts read it: a title, a tab, the sizes apart by spaces, one game a line.
TEST(GameTable, ListingGivesEachGameItsTitleAndSizes) {
    const QString listing = GameTable::Listing();
    EXPECT_TRUE(listing.startsWith("Ultima I\t820\nUltima II\t256 384\n")) << qPrintable(listing);
    // The last line ends in a newline too, so newlines and games are equal in number.
    EXPECT_EQ(listing.count('\n'), qsizetype(Games().size()));
}
