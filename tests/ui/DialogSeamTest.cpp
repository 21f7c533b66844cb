#include "platform/DialogSeam.h"
#include "tests/support/ListedFiles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

TEST(DialogSeam, TurnsDesignFiltersIntoQtFilters) {
    EXPECT_EQ(QtFilterFromDesign("Ultima I Saved Game | player*.u1||"),
              "Ultima I Saved Game (player*.u1)");
    EXPECT_EQ(QtFilterFromDesign("Ultima IV Executable | *.*||"), "Ultima IV Executable (*)");
    EXPECT_EQ(QtFilterFromDesign("A | a*|B | b*||"), "A (a*);;B (b*)");
    EXPECT_EQ(QtFilterFromDesign("Ultima III Saved Game | party*.*;roster*.*||"),
              "Ultima III Saved Game (party*.* roster*.*)");
    EXPECT_EQ(QtFilterFromDesign("Any | *.*; *.exe||"), "Any (* *.exe)");
}

// Names that differ in more than case, so that they can share a folder on Windows too.
TEST(DialogSeam, OpenDialogMatchesNamesInAnyCase) {
    EXPECT_EQ(ListedBy("Ultima III Saved Game | party*.*||",
                       {"PARTY.SAV", "party.bak", "Party.ult", "OTHER.SAV"}),
              QStringList({"PARTY.SAV", "Party.ult", "party.bak"}));
}

// A native game or a start script has no dot in its name.
TEST(DialogSeam, TheExecutableFilterListsEveryFile) {
    EXPECT_EQ(ListedBy("Ultima V Executable | *.*||", {"ULTIMA.EXE", "ultima5"}),
              QStringList({"ULTIMA.EXE", "ultima5"}));
}

// Given a folder, the open dialog starts in it rather than selecting it in its parent.
TEST(DialogSeam, OpenDialogStartsInAGivenFolderUnderTheGivenTitle) {
    QTemporaryDir folder;
    QString title;
    QString shownFolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        shownFolder = dialog->directory().canonicalPath();
        dialog->reject();
    });

    Dialogs().ChooseFileToOpen(nullptr, "Ultima I Executable | *.*||", folder.path(),
                               "Choose the game's program");

    EXPECT_EQ(title, "Choose the game's program");
    EXPECT_EQ(shownFolder, QDir(folder.path()).canonicalPath());
}

namespace {

// What Qt's save dialog does when the player accepts the name of a file that exists: whether
// it asked first (answered Yes), and the file it gave back.
std::pair<bool, QString> SaveOverExistingFile(Overwrite overwrite) {
    QTemporaryDir folder;
    const QString existing = folder.filePath("party.json");
    QFile file(existing);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The question comes up inside accept(), modal: answered once it shows.
        QTimer::singleShot(0, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        dialog->selectFile(existing);
        // As the Save button does.
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString chosen =
        Dialogs().ChooseFileToSave(nullptr, "Tarnwick JSON | *.json||", "json", overwrite);
    QApplication::processEvents(); // the answering timer, where nothing asked
    return {asked, QFileInfo(chosen).fileName()};
}

} // namespace

// An export asks before it replaces a file; a saved game's Save As, as designed, does not.
TEST(DialogSeam, SaveDialogAsksBeforeReplacingOnlyWhenTold) {
    EXPECT_EQ(SaveOverExistingFile(Overwrite::AfterAsking),
              std::make_pair(true, QString("party.json")));
    EXPECT_EQ(SaveOverExistingFile(Overwrite::WithoutAsking),
              std::make_pair(false, QString("party.json")));
}
