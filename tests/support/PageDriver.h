#pragma once

#include "pages/CEditorPage.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Drives a page as a player does: shown in a window, typing into edits, picking
// list entries, clicking buttons; file dialogs and message boxes are scripted.
template <class Page> class PageDriver {
public:
    PageDriver() : PageDriver([] { return new Page; }) {}
    // sampleName and sample: the saved game OpenWith puts in the test's folder and opens.
    PageDriver(const QString& sampleName, const QByteArray& sample)
        : PageDriver([] { return new Page; }, sampleName, sample) {}
    explicit PageDriver(const std::function<Page*()>& make, const QString& sampleName = {},
                        const QByteArray& sample = {})
        : SampleName(sampleName), Sample(sample), PagePtr(make()) {
        PagePtr->show();
        PagePtr->activateWindow();
        QApplication::processEvents();
    }

    Page& page() { return *PagePtr; }
    ScriptedDialogs Dialogs;
    QTemporaryDir Folder;

    // As the player types and reads it: in the system's own separators.
    QString PathOf(const QString& name) const {
        return QDir::toNativeSeparators(Folder.filePath(name));
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return PathOf(name);
    }

    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    template <class T> T* Get(int id) {
        auto* control = qobject_cast<T*>(PagePtr->Control(id));
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }

    // A check box is clicked on its box: its text may not reach the middle of the control.
    void Click(int id) {
        QAbstractButton* button = Get<QAbstractButton>(id);
        const QPoint where = qobject_cast<QCheckBox*>(button)
                                 ? QPoint(button->height() / 2, button->height() / 2)
                                 : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, where);
    }

    void Open(const QString& path) {
        Dialogs.OpenAnswers.enqueue(path);
        Click(PageControl::Open);
    }

    // Puts the bytes in the test's folder under name and opens them; returns the path.
    QString OpenFile(const QString& name, const QByteArray& bytes) {
        const QString path = WriteFile(name, bytes);
        Open(path);
        EXPECT_EQ(Status(), path + " successfully loaded!");
        return path;
    }

    // Opens the sample, changed first as the test needs; returns the path.
    QString OpenWith(const std::function<void(QByteArray&)>& change = {}) {
        QByteArray bytes = Sample;
        if (change)
            change(bytes);
        return OpenFile(SampleName, bytes);
    }

    // Saves, and gives back what reached the file.
    QByteArray SaveAndRead(const QString& path) {
        Click(PageControl::Save);
        EXPECT_EQ(Status(), path + " successfully saved...");
        return ReadFile(path);
    }

    // Focus into the edit, replace its text, then leave it as a player tabbing on would.
    void Type(int id, const QString& text) {
        QLineEdit* edit = Get<QLineEdit>(id);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        LeaveFocus(edit);
    }

    void LeaveFocus(QWidget* from) {
        if (QWidget* next = from->nextInFocusChain())
            next->setFocus(Qt::TabFocusReason);
        Settle();
    }

    // The focus into a field, and the look at the disk it starts back.
    void Enter(int id) {
        PagePtr->Control(id)->setFocus(Qt::TabFocusReason);
        Settle();
    }

    // Until the page's look at the disk for an outside change is back.
    void Settle() {
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !PagePtr->IsCheckingDisk(); }, 10000))
            << "the look at the disk never came back";
        QApplication::processEvents();
    }

    // Picks an entry by its text, emitting what a user's pick emits. The focus stays
    // where it is, as with the mouse wheel over a list.
    void Pick(int id, const QString& text) {
        QComboBox* combo = Get<QComboBox>(id);
        const int index = combo->findText(text, Qt::MatchExactly);
        ASSERT_GE(index, 0) << "no entry " << text.toStdString();
        PickAt(id, index);
    }

    // Picks an entry by its place, as a player picks one of two characters of the same name.
    void PickAt(int id, int position) {
        QComboBox* combo = Get<QComboBox>(id);
        ASSERT_LT(position, combo->count());
        combo->setCurrentIndex(position);
        emit combo->activated(position);
        QApplication::processEvents();
    }

    QStringList Entries(int id) {
        QComboBox* combo = Get<QComboBox>(id);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }

    bool Checked(int id) { return Get<QCheckBox>(id)->isChecked(); }

    QString Text(int id) {
        QWidget* control = PagePtr->Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        return {};
    }

    QString Status() { return Text(PageControl::Status); }

    // The control as a screen reader sees it.
    QAccessibleInterface* Accessible(int id) {
        return QAccessible::queryAccessibleInterface(PagePtr->Control(id));
    }

private:
    QString SampleName;
    QByteArray Sample;
    std::unique_ptr<Page> PagePtr;
};
