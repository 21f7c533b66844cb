/*
 * Builds a game's record from bytes, or blank ones of zeros for each size the game writes,
 * together with the fields and leaves that point into it.
 */
#include "commands/RecordView.h"

std::unique_ptr<RecordView> RecordView::Of(const GameRecords::Game& game, const QByteArray& bytes,
                                           QString* problem) {
    auto view = std::make_unique<RecordView>();
    view->Game = &game;
    view->Record = game.MakeRecord();
    if (!view->Record->ReadBytes(bytes)) {
        if (problem)
            *problem = view->Record->LastProblem().Detail;
        return nullptr;
    }
    // Fields come from the record and leaves from the fields, so the bytes must be accepted first.
    view->Fields = view->Record->Fields();
    view->Leaves = LeavesOf(view->Fields);
    return view;
}

std::vector<std::unique_ptr<RecordView>> RecordView::ShapesOf(const GameRecords::Game& game) {
    std::vector<std::unique_ptr<RecordView>> shapes;
    for (const qint64 size : game.FileSizes)
        shapes.push_back(Of(game, QByteArray(size, '\0')));
    return shapes;
}
