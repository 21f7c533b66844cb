#pragma once

#include "app/CMainSheet.h"
#include "app/GameTable.h"
#include "pages/CEditorPage.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestBytes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// A game's saved game opened in its tab of a shown sheet.
struct OpenSheet {
    QTemporaryDir Folder;
    ScriptedDialogs Dialogs;
    CMainSheet Sheet;
    QString Path;
    QByteArray Original;

    OpenSheet(int tab, const QByteArray& bytes)
        : Path(QDir::toNativeSeparators(Folder.filePath("SAVED.DAT"))), Original(bytes) {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Sheet.show();
        Sheet.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Sheet));
        EXPECT_TRUE(Sheet.OpenFile(Path));
        EXPECT_EQ(Sheet.Tabs()->currentIndex(), tab);
    }
    CEditorPage& Page() const { return *qobject_cast<CEditorPage*>(Sheet.Tabs()->currentWidget()); }
    template <class T> T* Get(int id) const { return qobject_cast<T*>(Page().Control(id)); }

    // Each step as a keyboard player makes it, leaving the control with Tab.
    void Type(int id, const QString& text) const {
        QLineEdit* edit = Get<QLineEdit>(id);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Typing into an edit that keeps the focus: nothing is left, so nothing is committed yet.
    QLineEdit* TypeWithoutLeaving(int id, const QString& text) const {
        QLineEdit* edit = Get<QLineEdit>(id);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }
    // Another entry: the first, or the last where the first is shown.
    void Pick(int id) const {
        QComboBox* combo = Get<QComboBox>(id);
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, combo->currentIndex() > 0 ? Qt::Key_Home : Qt::Key_End);
        QTest::keyClick(combo, Qt::Key_Tab);
    }
    void Check(int id) const {
        QCheckBox* box = Get<QCheckBox>(id);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
    }
    // An entry of the sheet's menus, by its text.
    void Menu(const QString& text) const {
        for (QAction* action : Sheet.findChildren<QAction*>())
            if (action->text() == text && action->isEnabled()) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << qPrintable(text);
    }
    void Keys(const QKeySequence& keys) const {
        // A shortcut reaches only the active window; a dialog just closed may still hold that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(const_cast<CMainSheet*>(&Sheet)));
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus ? focus : const_cast<CMainSheet*>(&Sheet), keys);
        QApplication::processEvents();
    }
    QString Shown(int id) const {
        if (auto* edit = Get<QLineEdit>(id))
            return edit->text();
        if (auto* combo = Get<QComboBox>(id))
            return combo->currentText();
        return Get<QCheckBox>(id)->isChecked() ? "yes" : "no";
    }
    QByteArray Saved() const {
        Keys(QKeySequence(Qt::CTRL | Qt::Key_S));
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

// An Ultima IV party whose first character is Iolo, strength 15, with 200 gold and no Key of
// Courage.
inline QByteArray IolosParty() {
    QByteArray bytes = TestBytes::Varied(GameTable::Games()[3].FileSizes.front());
    bytes.replace(0x1C, 16, QByteArray("Iolo\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    TestBytes::PutLE16(bytes, 0x0E, 15);
    TestBytes::PutLE16(bytes, 0x144, 200);
    bytes[0x1D2] = char(quint8(bytes[0x1D2]) & ~0x20);
    return bytes;
}

inline QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
