#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A page's changes as copies of the record's bytes, one per step: a record is at most a few
// KB, so a copy is cheaper and surer than undoing each field's own way. The first copy is the
// file as opened, so undo always reaches it.
class UndoHistory {
public:
    // What undo or redo brings back: the record's bytes and the character the step was made on.
    struct State {
        QByteArray Bytes;
        int Character = -1; // -1: the page shows no one character
    };

    explicit UndoHistory(int limit = 1000) : Limit(limit) {}

    // A new history from the record as read (Open, Reload): nothing to undo or redo.
    void Start(const QByteArray& bytes);
    // The record after a change. Bytes equal to the current ones are no step (false). Past the
    // limit, the oldest two steps become one, so undo still reaches the file as opened.
    bool Add(const QByteArray& bytes, const QString& what, int character);

    bool CanUndo() const { return Done > 0; }
    bool CanRedo() const { return Done < Steps.size(); }
    // The change undo or redo would take back or make again: "Strength of Iolo".
    QString UndoName() const { return CanUndo() ? Steps[Done - 1].What : QString(); }
    QString RedoName() const { return CanRedo() ? Steps[Done].What : QString(); }
    const QByteArray& Current() const { return Done > 0 ? Steps[Done - 1].After : Opened; }
    // Takes a step back or forward; call only when CanUndo() or CanRedo().
    State Undo();
    State Redo();

private:
    struct Step {
        QString What;
        int Character;
        QByteArray After;
    };

    size_t Limit;
    QByteArray Opened;
    std::vector<Step> Steps;
    size_t Done = 0; // the steps applied, the first ones of Steps
};
