#pragma once

#include "platform/DialogSeam.h"

#include <QQueue>
#include <QString>
#include <QStringList>

// A dialog seam for tests: file dialogs answer from queues (empty answer = cancel),
// message boxes return at once; every call is recorded. Installs itself for its lifetime.
class ScriptedDialogs final : public DialogSeam {
public:
    ScriptedDialogs() { SetDialogs(this); }
    ~ScriptedDialogs() override { SetDialogs(nullptr); }

    struct OpenCall {
        QString Filter, InitialPath, Title;
    };
    struct SaveCall {
        QString Filter, DefaultSuffix;
        Overwrite WhenExisting;
        QString Title, SuggestedPath;
    };
    struct Message {
        QString Text;
        MessageIcon Icon;
    };

    struct Question {
        QString Text;
        QStringList Buttons;
    };

    QQueue<QString> OpenAnswers;
    // The button each question presses, by its text; an empty queue presses the last (Cancel).
    QQueue<QString> AskAnswers;
    QList<Question> Questions;
    QQueue<QString> SaveAnswers;
    QList<OpenCall> OpenCalls;
    QList<SaveCall> SaveCalls;
    QList<Message> Messages;

    QString ChooseFileToOpen(QWidget*, const QString& filter, const QString& initialPath,
                             const QString& title) override {
        OpenCalls.append({filter, initialPath, title});
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.dequeue();
    }
    // An answer naming a file that exists stands for one the player agreed to replace, where
    // the dialog asked.
    QString ChooseFileToSave(QWidget*, const QString& filter, const QString& defaultSuffix,
                             Overwrite overwrite, const QString& title,
                             const QString& suggestedPath) override {
        SaveCalls.append({filter, defaultSuffix, overwrite, title, suggestedPath});
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.dequeue();
    }
    void ShowMessage(QWidget*, const QString& text, MessageIcon icon) override {
        Messages.append({text, icon});
    }
    int Ask(QWidget*, const QString& text, const QStringList& buttons) override {
        Questions.append({text, buttons});
        const QString answer = AskAnswers.isEmpty() ? QString() : AskAnswers.dequeue();
        const qsizetype index = buttons.indexOf(answer);
        return int(index < 0 ? buttons.size() - 1 : index);
    }
};
