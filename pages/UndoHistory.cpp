/*
 * Moves a cursor, Done, through copies of the whole record: a new step cuts off what undo left
 * beyond it, and Current() is the copy just before it.
 */
#include "pages/UndoHistory.h"

void UndoHistory::Start(const QByteArray& bytes) {
    Opened = bytes;
    Steps.clear();
    Done = 0;
}

bool UndoHistory::Add(const QByteArray& bytes, const QString& what, int character) {
    if (bytes == Current())
        return false;
    Steps.resize(Done);
    Steps.push_back({what, character, bytes});
    if (Steps.size() > Limit)
        Steps.erase(Steps.begin());
    Done = Steps.size();
    return true;
}

UndoHistory::State UndoHistory::Undo() {
    // The character is the undone step's; the bytes are those from before it.
    const int character = Steps[--Done].Character;
    return {Current(), character};
}

UndoHistory::State UndoHistory::Redo() {
    const Step& step = Steps[Done++];
    return {step.After, step.Character};
}
