#pragma once

#include "platform/DialogSeam.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The names Qt's own open dialog lists, under the given filter, in a folder holding the given
// files (at least two of which it lists).
inline QStringList ListedBy(const QString& filter, const QStringList& files) {
    QTemporaryDir folder;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QAbstractItemView*>("listView");
        ASSERT_NE(view, nullptr);
        // The folder is read in the background; wait until its entries are in.
        const auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
        (void)QTest::qWaitFor([&] { return rows() >= 2; }, 5000);
        QTest::qWait(100);
        for (int row = 0; row < rows(); ++row)
            shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
        dialog->reject();
    });
    DialogSeam* const installed = &Dialogs();
    SetDialogs(nullptr); // Qt's own dialog, whatever a test installed
    Dialogs().ChooseFileToOpen(nullptr, filter, folder.filePath(files.first()));
    SetDialogs(installed == &Dialogs() ? nullptr : installed);
    shown.sort();
    return shown;
}
