#include "games/u3/CFile_WorldMap_U3.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDir>

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_WorldMap_U3>;

TEST(CFile_WorldMap_U3, RoundTripsEveryByteAndPlacesTilesRowByRow) {
    CFile_WorldMap_U3 map;
    EXPECT_TRUE(SameBytes(RoundTrip(map, Pattern(4648)), Pattern(4648)));
    ExpectFieldsAtOffsets<CFile_WorldMap_U3>(
        Pattern(4648), {
                           Case{FIELD(Tiles[0]), 0, 0x2C, Hex("2C")},
                           Case{FIELD(Tiles[15 * 64 + 6]), 966, 0x2C, Hex("2C")},
                           Case{FIELD(Tiles[52 * 64 + 37]), 3365, 0x28, Hex("28")},
                           Case{FIELD(Tiles[63 * 64 + 63]), 4095, 0x28, Hex("28")},
                           Case{FIELD(Kept[0]), 4096, 0x01, Hex("01")},
                           Case{FIELD(Kept[551]), 4647, 0x02, Hex("02")},
                       });
    EXPECT_EQ(&map.Tile(37, 52), &map.Tiles[3365]);
}

TEST(CFile_WorldMap_U3, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_WorldMap_U3>(Pattern(4648), {4648}, {0, 4096, 4647, 4649});
}

TEST(CFile_WorldMap_U3, IsFoundBesideTheExecutableInAnyCase) {
    Scratch scratch;
    const QString folder = QFileInfo(scratch.Path("x")).path();
    const QString exe = folder + "/ULTIMA3.EXE";
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(exe), QString()) << "no map yet";
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside({}), QString()) << "no executable";

    const QString map = scratch.Put("Sosaria.Ult", Pattern(4648));
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(exe), map);
    QString windowsStyle = exe;
    windowsStyle[folder.size()] = '\\';
#ifdef Q_OS_WIN
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(windowsStyle), map);
#else
    // Elsewhere '\\' is part of a name: that executable sits in the folder's parent, and an
    // executable in a folder named "Games\\U3" finds that folder's map, not the one of Games/U3.
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(windowsStyle), QString());
    ASSERT_TRUE(QDir().mkpath(folder + "/Games\\U3"));
    ASSERT_TRUE(QDir().mkpath(folder + "/Games/U3"));
    scratch.Put("Games/U3/SOSARIA.ULT", Pattern(4648));
    const QString besideIt = scratch.Put("Games\\U3/SOSARIA.ULT", Pattern(4648));
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(folder + "/Games\\U3/ULTIMA3.EXE"), besideIt);
#endif
    // The executable need not exist; only its folder counts.
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(folder + "/u3.com"), map);
    EXPECT_EQ(CFile_WorldMap_U3::FindBeside(folder + "/elsewhere/ULTIMA3.EXE"), QString());
}

} // namespace
