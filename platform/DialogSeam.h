#pragma once

#include <QString>
#include <QStringList>

class QWidget;

enum class MessageIcon { None, Information, Exclamation, Error };

// Whether the save dialog asks before a chosen file that exists is replaced.
enum class Overwrite { WithoutAsking, AfterAsking };

// The file dialogs and message boxes the program shows. The program uses Qt's;
// tests install a scripted seam that answers from a queue and records every call.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // Filters come in the pages' own form, "Description | pattern||". initialPath is a file
    // to select or a folder to start in; an empty title leaves the system's own.
    // An empty result means the user cancelled.
    virtual QString ChooseFileToOpen(QWidget* parent, const QString& filter,
                                     const QString& initialPath, const QString& title = {}) = 0;
    // A saved game's Save As replaces without asking, as designed; an export asks first.
    // suggestedPath, where given, is the file the dialog offers, in its folder; an empty title
    // leaves the system's own.
    virtual QString ChooseFileToSave(QWidget* parent, const QString& filter,
                                     const QString& defaultSuffix,
                                     Overwrite overwrite = Overwrite::WithoutAsking,
                                     const QString& title = {},
                                     const QString& suggestedPath = {}) = 0;
    virtual void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon) = 0;
    // A question answered by one of buttons (texts with mnemonics), the first the default and
    // the last the one Escape or the close box press; returns the index of the one pressed.
    virtual int Ask(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
};

// The seam in use: Qt's dialogs unless a test installed its own.
DialogSeam& Dialogs();
// Installs a seam (not owned); nullptr goes back to Qt's dialogs.
void SetDialogs(DialogSeam* seam);

// "Ultima I Saved Game | player*.u1||" becomes "Ultima I Saved Game (player*.u1)".
QString QtFilterFromDesign(const QString& designFilter);
