/*
 * Drives the real editor pages as a player would: buttons are clicked, scripted dialogs answer,
 * and the tests read the status line and the bytes on disk. ShownPage holds what both suites
 * share. GamePage runs over the whole game table and checks opening, saving and renaming;
 * GamePageTexts runs over rows written out below and checks filters, extensions and refusals. An
 * answer has to be queued before the click that opens its dialog, because the click does not
 * return until the page has dealt with it.
 */
#include "app/GameTable.h"
#include "pages/CEditorPage.h"
#include "pages/CRenameDlg.h"
#include "tests/support/ListedFiles.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using GameTable::Game;

namespace GameTable {

// googletest finds this by the namespace of its argument, so it has to stand beside Game;
// otherwise a failing parameter would be printed as raw bytes.
void PrintTo(const Game& game, std::ostream* out) {
    *out << qPrintable(game.Title);
}

} // namespace GameTable

namespace {

// The page of a game, shown, with scripted dialogs and a folder for its files.
class ShownPage {
protected:
    explicit ShownPage(const Game& game) : Page(game.MakePage()) { Page->show(); }

    // Declared before Page, the dialogs and the folder are built first and destroyed last, so the
    // page does not outlive either.
    ScriptedDialogs Dialogs;
    QTemporaryDir Folder;
    std::unique_ptr<CEditorPage> Page;

    void Click(int id) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(Page->Control(id)), Qt::LeftButton);
    }
    QString Status() const {
        return qobject_cast<QLabel*>(Page->Control(PageControl::Status))->text();
    }

    // The path as the player types and reads it: in the system's own separators.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir::toNativeSeparators(Folder.filePath(name));
        QFile file(path);
        // Opening for writing empties an existing file, so a second Write under the same name
        // replaces the contents. The reload test relies on this to change a file the page has
        // open.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when the QFile goes out of scope, before the caller lets
        // the page read it.
        file.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

// Every game of the table.
class GamePage : public ::testing::TestWithParam<Game>, protected ShownPage {
protected:
    // googletest sets the parameter before it constructs the fixture, so it can be read here.
    GamePage() : ShownPage(GetParam()) {}
};

// Test names may not contain spaces: "Ultima III" becomes "UltimaIII".
std::string NameOf(const QString& title) {
    return QString(title).remove(' ').toStdString();
}

// Starts 5, 18, 31 and wraps at 256 (byte 19 is 252, byte 20 is 9). As 13 is odd, a run of 256
// bytes holds each value once, so a stray write rarely goes unnoticed.
QByteArray Varied(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + 5) & 0xFF);
    return bytes;
}

} // namespace

TEST_P(GamePage, OpensAndSavesBackEachSizeItsGameWrites) {
    for (const qint64 size : GetParam().FileSizes) {
        SCOPED_TRACE(size);
        // Zero is a valid value for every field; the last byte, which no page shows, is not.
        QByteArray original(size, '\0');
        original[size - 1] = '\x5A';
        const QString path = Write("SAVED", original);

        Dialogs.OpenAnswers.enqueue(path);
        Click(PageControl::Open);
        EXPECT_EQ(Status(), path + " successfully loaded!");

        Click(PageControl::Save);
        EXPECT_EQ(Status(), path + " successfully saved...");
        // A save that rebuilt the file from the shown fields alone would lose the last byte.
        EXPECT_EQ(Read(path), original);
    }
}

// Whatever another tool, a cheat or damage left in a file of the right size, opening and
// saving it changes nothing.
TEST_P(GamePage, AFileOfRandomBytesSavesBackUnchanged) {
    for (const qint64 size : GetParam().FileSizes) {
        // Fixed seeds make a failure repeatable from the size and seed in its trace.
        for (const quint32 seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << size << " bytes, seed " << seed);
            QRandomGenerator random(seed);
            QByteArray original(size, '\0');
            for (char& byte : original)
                byte = char(random.bounded(256));
            const QString path = Write("SAVED", original);
            Dialogs.OpenAnswers.enqueue(path);
            Click(PageControl::Open);
            Click(PageControl::Save);
            EXPECT_EQ(Status(), path + " successfully saved...");
            EXPECT_EQ(Read(path), original);
        }
    }
    // Odd values must not raise a message box on the way either.
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// A named pipe would block a read for ever.
TEST_P(GamePage, ANamedPipeIsRefusedAtOnce) {
    const QString pipe = NamedPipeAt(Folder.filePath("SAVED"));
    // Without a pipe at that path the page would be refusing something else.
    ASSERT_FALSE(pipe.isEmpty());
    Dialogs.OpenAnswers.enqueue(pipe);
    Click(PageControl::Open);
    EXPECT_TRUE(Status().endsWith("SAVED cannot be read (is a named pipe)"))
        << Status().toStdString();
}

// Pages that show one character at a time rename it through a dialog that holds the game's
// rule; the name is one change like any other, and Save writes only its bytes.
TEST_P(GamePage, RenameChangesOnlyTheShownCharactersName) {
    const QString path = Write("SAVED", Varied(GetParam().FileSizes.front()));
    Dialogs.OpenAnswers.enqueue(path);
    Click(PageControl::Open);
    // Asked only after a file is open, when the page has a character to show.
    if (!Page->CanRenameCharacter())
        GTEST_SKIP() << "the name is an edit of its own on this page";
    const QByteArray before = Read(path);

    QString problem;
    // Queued before OnRenameCharacter, which blocks in the dialog's own event loop; the timer
    // fires inside that loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, Page.get(), [&problem] {
        auto* rename = qobject_cast<CRenameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(rename, nullptr);
        // What typing cannot bring, the accessibility interface can: refused all the same.
        rename->NameEdit()->setText(QString::fromUtf8("Zo\u00EB"));
        rename->accept();
        problem = rename->Problem()->isVisible() ? rename->Problem()->text() : QString();
        // The refused name must leave the dialog open, or there would be nothing to type the
        // second name into.
        ASSERT_TRUE(rename->isVisible());
        // Selected text is replaced by the keys that follow, so the result is "Dupre" and not a
        // name added to the refused one.
        rename->NameEdit()->selectAll();
        QTest::keyClicks(rename->NameEdit(), "Dupre");
        rename->accept();
    });
    Page->OnRenameCharacter();
    EXPECT_EQ(problem, QString::fromUtf8("Please enter a name the game can store: \u00EB is not "
                                         "one of its letters."));
    EXPECT_TRUE(Page->HasUnsavedChanges());
    Click(PageControl::Save);
    ASSERT_EQ(Status(), path + " successfully saved...");

    const QByteArray after = Read(path);
    // Neighbouring bytes from Varied differ by 13, which the letters of "Dupre" do not, so the
    // search can only find the name just written.
    const qsizetype at = after.indexOf("Dupre");
    ASSERT_GE(at, 0);
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            // Sixteen bytes from the first letter may differ: for a name at byte 28, bytes 28 to
            // 43.
            EXPECT_TRUE(i >= at && i < at + 16) << "byte " << i << " outside the name changed";
        }
    }
    EXPECT_EQ(after[at + 5], '\0') << "the rest of the name is cleared";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GamePage, ::testing::ValuesIn(GameTable::Games()),
                         [](const ::testing::TestParamInfo<Game>& info) {
                             return NameOf(info.param.Title);
                         });

namespace {

// What the page of a game says of its files.
struct PageTexts {
    const char* Title;
    const char* OpenFilter;
    // Differs from the open filter for Ultima III, whose roster files can be opened but are not
    // offered as a Save As name.
    const char* SaveAsFilter;
    const char* SaveAsExtension;
    // %1 takes the size of the refused file.
    const char* RefusalText;
    // The files of the game a player keeps, all of which Qt's open dialog must list.
    const char* Files;
};

void PrintTo(const PageTexts& row, std::ostream* out) {
    *out << row.Title;
}

const Game& GameTitled(const QString& title) {
    const std::vector<Game>& games = GameTable::Games();
    const auto found = std::find_if(games.begin(), games.end(),
                                    [&title](const Game& game) { return game.Title == title; });
    // Throwing makes a mistyped title in a row fail its tests instead of quietly testing another
    // game.
    if (found == games.end())
        throw std::invalid_argument("no game is titled " + title.toStdString());
    return *found;
}

class GamePageTexts : public ::testing::TestWithParam<PageTexts>, protected ShownPage {
protected:
    GamePageTexts() : ShownPage(GameTitled(GetParam().Title)) {}
};

} // namespace

TEST_P(GamePageTexts, OpenOffersItsFilesAndAReloadOfAnotherSizeSaysWhy) {
    const PageTexts& row = GetParam();
    const qint64 size = GameTitled(row.Title).FileSizes.front();
    const QString path = Write("SAVED", QByteArray(size, '\0'));
    Dialogs.OpenAnswers.enqueue(path);
    Click(PageControl::Open);
    ASSERT_EQ(Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(Dialogs.OpenCalls[0].Filter, row.OpenFilter);
    EXPECT_EQ(Status(), path + " successfully loaded!");

    // One byte short of the first accepted size, such as 819 for Ultima I. The page still has the
    // old file open, so Reload meets the new size under the same name.
    Write("SAVED", Varied(size - 1));
    Click(PageControl::Reload);
    EXPECT_EQ(Status(), QString(row.RefusalText).arg(size - 1));
}

TEST_P(GamePageTexts, SaveAsOffersItsOwnExtension) {
    const PageTexts& row = GetParam();
    // No file has been opened, so Save has no path to write to and asks for one.
    Click(PageControl::Save);
    ASSERT_EQ(Dialogs.SaveCalls.size(), 1);
    EXPECT_EQ(Dialogs.SaveCalls[0].Filter, row.SaveAsFilter);
    EXPECT_EQ(Dialogs.SaveCalls[0].DefaultSuffix, row.SaveAsExtension);
}

// On Linux Qt's own dialog is the one shown: it must read the filter as Windows would.
TEST_P(GamePageTexts, QtsOpenDialogListsEveryFileOfTheGame) {
    const QStringList files = QString(GetParam().Files).split(' ');
    // NOTES.TXT is there to be filtered out. The expected list also comes from the dialog, through
    // a filter that takes everything, so the test need not know the dialog's sort order.
    EXPECT_EQ(ListedBy(Page->GetProfile().OpenFilter, files + QStringList{"NOTES.TXT"}),
              ListedBy("Every File | *||", files));
}

// A game added to the table joins GamePage by itself, but needs a row here for its texts to be
// checked.
INSTANTIATE_TEST_SUITE_P(
    OfEachPage, GamePageTexts,
    ::testing::Values(
        PageTexts{"Ultima I", "Ultima I Saved Game | player*.u1||",
                  "Ultima I Saved Game | player*.u1||", "u1",
                  "File not loaded: SAVED has %1 bytes, an Ultima I saved game has 820",
                  "PLAYER1.U1 player4.u1"},
        PageTexts{"Ultima II", "Ultima II Saved Game | player*||",
                  "Ultima II Saved Game | player*||", "",
                  "File not loaded: SAVED has %1 bytes, an Ultima II player file has 256 or 384",
                  "PLAYER player.bak"},
        PageTexts{"Ultima III", "Ultima III Saved Game | party*.*;roster*.*||",
                  "Ultima III Saved Game | party*.*||", "ult",
                  "File not loaded: SAVED has %1 bytes, an Ultima III party or roster file has "
                  "274 or 1280",
                  "PARTY.ULT PARTY0.ULT ROSTER.ULT roster.bak"},
        PageTexts{"Ultima IV", "Ultima IV Saved Game | party*.*||",
                  "Ultima IV Saved Game | party*.*||", "sav",
                  "File not opened: SAVED has %1 bytes, an Ultima IV party file has 502",
                  "PARTY.SAV party1.sav"},
        PageTexts{"Ultima V", "Ultima V Saved Game | saved*.*||",
                  "Ultima V Saved Game | saved*.*||", "gam",
                  "File not loaded: SAVED has %1 bytes, an Ultima V saved game has 4192",
                  "SAVED.GAM saved2.gam"}),
    [](const ::testing::TestParamInfo<PageTexts>& info) { return NameOf(info.param.Title); });
