#include "platform/DialogSeam.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(DialogSeam, TurnsDesignFiltersIntoQtFilters) {
    EXPECT_EQ(QtFilterFromDesign("Ultima I Saved Game | player*.u1||"),
              "Ultima I Saved Game (player*.u1)");
    EXPECT_EQ(QtFilterFromDesign("Ultima IV Executable | *.*||"), "Ultima IV Executable (*.*)");
    EXPECT_EQ(QtFilterFromDesign("A | a*|B | b*||"), "A (a*);;B (b*)");
}

TEST(DialogSeam, OpenDialogMatchesNamesInAnyCase) {
    QTemporaryDir folder;
    for (const char* name : {"PARTY.SAV", "party.sav", "Party.ult", "OTHER.SAV"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QAbstractItemView*>("listView");
        ASSERT_NE(view, nullptr);
        // The folder is read in the background; wait until its entries are in.
        const auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
        (void)QTest::qWaitFor([&] { return rows() >= 3; }, 5000);
        QTest::qWait(100);
        for (int row = 0; row < rows(); ++row)
            shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
        dialog->reject();
    });
    Dialogs().ChooseFileToOpen(nullptr, "Ultima III Saved Game | party*.*||",
                               folder.filePath("PARTY.SAV"));
    shown.sort();
    EXPECT_EQ(shown, QStringList({"PARTY.SAV", "Party.ult", "party.sav"}));
}
