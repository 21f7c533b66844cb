/*
 * Shows the program's file choosers, messages and questions through one replaceable object:
 * Dialogs() returns the installed seam, or a Qt one when none is set. The Qt methods run modally,
 * so each returns once the user has answered. Both file choosers pass their filter through
 * QtFilterFromDesign first, because callers write it in the Windows form.
 */
#include "platform/DialogSeam.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace {

class QtDialogSeam final : public DialogSeam {
public:
    QString ChooseFileToOpen(QWidget* parent, const QString& filter, const QString& initialPath,
                             const QString& title) override {
        QFileDialog dialog(parent, title, initialPath, QtFilterFromDesign(filter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Saved games are named in any case: PARTY.SAV, party.sav, Party.ult.
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        // Selecting a folder would open its parent instead.
        if (!initialPath.isEmpty() && !QFileInfo(initialPath).isDir())
            dialog.selectFile(initialPath);
        // Cancelling returns an empty path, which the caller must take as no choice.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    QString ChooseFileToSave(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                             Overwrite overwrite, const QString& title,
                             const QString& suggestedPath) override {
        QFileDialog dialog(parent, title, QString(), QtFilterFromDesign(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt adds this suffix when the typed name has none.
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        // Unless the caller asks for no question, Qt itself confirms before an existing file is
        // chosen.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::WithoutAsking);
        if (!suggestedPath.isEmpty())
            dialog.selectFile(suggestedPath);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon) override {
        QMessageBox box(parent);
        box.setWindowTitle(QApplication::applicationDisplayName());
        box.setText(text);
        switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        box.exec();
    }

    // Returns the index in buttons of the one pressed; Escape or closing the box counts as the
    // last, so callers put the harmless answer there. With an empty list the result is -1.
    int Ask(QWidget* parent, const QString& text, const QStringList& buttons) override {
        QMessageBox box(parent);
        box.setWindowTitle(QApplication::applicationDisplayName());
        box.setIcon(QMessageBox::Question);
        box.setText(text);
        // Platforms arrange buttons by role, so this list keeps the caller's order for finding the
        // index afterwards.
        QList<QAbstractButton*> added;
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            // The last button is tested first, so a single button gets the reject role. Of three,
            // the first accepts, the middle one is destructive and the last rejects.
            const bool last = i + 1 == buttons.size();
            added << box.addButton(buttons[i], last     ? QMessageBox::RejectRole
                                               : i == 0 ? QMessageBox::AcceptRole
                                                        : QMessageBox::DestructiveRole);
        }
        if (!added.isEmpty()) {
            box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
            box.setEscapeButton(added.last());
        }
        box.exec();
        const qsizetype pressed = added.indexOf(box.clickedButton());
        return int(pressed < 0 ? added.size() - 1 : pressed);
    }
};

// Not owned: whoever installs a seam keeps it alive until another, or nullptr, replaces it.
DialogSeam* installedSeam = nullptr;

} // namespace

DialogSeam& Dialogs() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static QtDialogSeam qtSeam;
    return installedSeam ? *installedSeam : qtSeam;
}

void SetDialogs(DialogSeam* seam) {
    installedSeam = seam;
}

// Turns "Saves|*.sav;*.ult|All|*.*||" into "Saves (*.sav *.ult);;All (*)".
QString QtFilterFromDesign(const QString& designFilter) {
    QStringList filters;
    const QStringList parts = designFilter.split('|');
    // Parts go in pairs of description and patterns; an odd one at the end is ignored, and the
    // empty pair a closing "||" leaves ends the list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // Windows separates a filter's patterns with ';', Qt with spaces.
        QStringList qtPatterns;
        for (QString pattern : patterns.split(';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            // "*.*" means every file to Windows, but Qt's own dialog would hide names without
            // a dot (a native game, a start script); "*" is every file to both.
            qtPatterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
        }
        // Both values go in with one arg call, so a "%2" within a description is not replaced.
        filters << QStringLiteral("%1 (%2)").arg(description, qtPatterns.join(' '));
    }
    return filters.join(QStringLiteral(";;"));
}
