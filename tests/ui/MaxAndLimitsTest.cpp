// "Max This Character" and "Fill Stores" from the sheet's menu, and the games' own limits said on
// the status line and in the review: each on a real page, then the bytes Save writes.
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "pages/CChangesDlg.h"
#include "tests/support/OpenSheet.h"
#include "tests/support/PrintText.h"

#include <QTimer>

namespace {

namespace U4 = UltimaIVControl;

// Iolo, the only character of an Ultima IV party, a mage low in everything, and stores empty.
QByteArray IoloAlone() {
    QByteArray bytes = IolosParty();
    bytes.replace(0x2F, 0x140 - 0x2F, QByteArray(0x140 - 0x2F, '\0'));
    for (const auto& [offset, value] : {std::pair{0x08, 100},
                                        {0x0A, 200},
                                        {0x0C, 300},
                                        {0x0E, 15},
                                        {0x10, 20},
                                        {0x12, 25},
                                        {0x14, 10}})
        TestBytes::PutLE16(bytes, offset, value);
    bytes[0x2D] = 0; // Mage
    bytes.replace(0x15E, 0x1D2 - 0x15E, QByteArray(0x1D2 - 0x15E, '\0'));
    return bytes;
}

quint16 Word(const QByteArray& bytes, qsizetype at) {
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

} // namespace

// Each statistic of the character shown rises to the page's most, but no further than the game
// takes; the other characters and the stores stay; one Ctrl+Z takes it all back.
TEST(PageMax, MaxRaisesTheCharacterShownNoFurtherThanTheGameTakes) {
    OpenSheet sheet(3, IoloAlone());
    sheet.Menu("&Max This Character");
    const std::pair<int, const char*> shown[] = {
        {U4::Strength, "50"},     {U4::Dexterity, "50"},     {U4::Intelligence, "50"},
        {U4::Magic, "99"},        {U4::MaxHitPoints, "899"}, {U4::HitPoints, "899"},
        {U4::Experience, "9999"},
    };
    for (const auto& [id, value] : shown)
        EXPECT_EQ(sheet.Shown(id), value) << id;
    EXPECT_EQ(sheet.Page().GetStatusText(),
              "Max This Character raised 7 values; held at the game's limits: Hit points 899 "
              "(Ultima IV cuts it to the maximum at the next healing); Maximum hit points 899 "
              "(Ultima IV shows level 9 from 900, a level the game never gives); Strength 50, "
              "Dexterity 50, Intelligence 50 (Ultima IV sets it down to 50 when it next raises "
              "it)");
    EXPECT_TRUE(sheet.Page().LimitWarnings().isEmpty()) << "max went past a limit";
    EXPECT_EQ(sheet.Page().UndoName(), "Max This Character");

    const QByteArray saved = sheet.Saved();
    EXPECT_EQ(Word(saved, 0x0E), 50);
    EXPECT_EQ(Word(saved, 0x0C), 9999);
    EXPECT_EQ(saved.mid(0x2F), sheet.Original.mid(0x2F)) << "more than Iolo changed";

    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Shown(U4::Strength), "15");
    EXPECT_EQ(sheet.Shown(U4::Experience), "300");
    EXPECT_FALSE(sheet.Page().CanUndo());
}

// Every count of every store fills, in one step the review lists line by line; what is no store
// (virtues, torches) stays.
TEST(PageMax, FillStoresFillsEveryCountOfEveryStore) {
    OpenSheet sheet(3, IoloAlone());
    sheet.Menu("Fill &Stores");
    EXPECT_EQ(sheet.Page().PendingChanges().size(), 8 + 16 + 8 + 26);
    EXPECT_EQ(sheet.Page().GetStatusText(), "Fill Stores raised 58 values");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_TRUE(sheet.Page().PendingChanges().isEmpty());
    sheet.Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    const QByteArray saved = sheet.Saved();
    for (qsizetype at = 0x15E; at < 0x1D2; at += 2)
        EXPECT_EQ(Word(saved, at), 99) << "at " << at;
    EXPECT_EQ(saved.left(0x15E), sheet.Original.left(0x15E));
    EXPECT_EQ(saved.mid(0x1D2), sheet.Original.mid(0x1D2));
}

// Ultima III keeps stores per character, and limits by race: both follow the character shown.
TEST(PageMax, UltimaIIIsMaxAndFillFollowTheCharacterShownAndItsRace) {
    QByteArray party(274, '\0');
    party.replace(0x12, 4, "Iolo");
    party[0x12 + 0x16] = 'E'; // an elf: wisdom at most 50
    party.replace(0x52, 4, "Dupr");
    OpenSheet sheet(2, party);
    sheet.Menu("&Max This Character");
    sheet.Menu("Fill &Stores");
    const QByteArray saved = sheet.Saved();
    const QByteArray iolo = saved.mid(0x12, 0x40);
    EXPECT_EQ(iolo.mid(0x12, 4), QByteArray::fromHex("75997550")) << "strength to wisdom";
    EXPECT_EQ(iolo.mid(0x1A, 6), QByteArray::fromHex("502550259999")) << "hit points to experience";
    EXPECT_EQ(iolo.mid(0x29, 7), QByteArray(7, char(0x99))) << "armour";
    EXPECT_EQ(iolo.mid(0x31, 15), QByteArray(15, char(0x99))) << "weapons";
    EXPECT_EQ(saved.mid(0x52), party.mid(0x52)) << "the other characters changed";
}

// A value the game will not take is said on the status line as it is entered, and listed in the
// review below the changes; Save writes it all the same.
TEST(PageLimits, AValueTheGameWillNotTakeIsSaidAndListedButSaved) {
    OpenSheet sheet(3, IoloAlone());
    sheet.Type(U4::Strength, "80");
    const QStringList warnings{
        "Ultima IV sets it down to 50 when it next raises it: Iolo's Strength 80 is above 50",
        "Ultima V will refuse to transfer this party: Iolo's Strength 80 is above 70"};
    EXPECT_EQ(sheet.Page().GetStatusText(), warnings[0]);
    EXPECT_EQ(sheet.Page().LimitWarnings(), warnings);

    QStringList listed;
    QString listName;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CChangesDlg*>(QApplication::activeModalWidget())) {
            if (dialog->WarningList()) {
                listed = Lines(dialog->WarningList());
                listName = dialog->WarningList()->accessibleName();
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    sheet.Menu("&Changes...");
    EXPECT_EQ(listed, warnings);
    EXPECT_EQ(listName, "Warnings");

    EXPECT_EQ(Word(sheet.Saved(), 0x0E), 80);
    sheet.Type(U4::Strength, "40");
    EXPECT_EQ(sheet.Page().GetStatusText(), "1 change not saved");
    EXPECT_TRUE(sheet.Page().LimitWarnings().isEmpty());
}
