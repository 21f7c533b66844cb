#pragma once

#include "formats/FieldLeaf.h"
#include "formats/SavedGameFile.h"
#include "games/GameRecords.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// A record of one game with its fields and leaves, which point into it: kept together so
// they live as long as one another.
struct RecordView {
    const GameRecords::Game* Game = nullptr;
    std::unique_ptr<SavedGameFile> Record;
    RecordFields Fields;
    FieldLeaves Leaves;

    // The game's record holding bytes, whose size must be one the game writes; nothing, with
    // problem saying why where given, when the record refuses them all the same.
    static std::unique_ptr<RecordView> Of(const GameRecords::Game& game, const QByteArray& bytes,
                                          QString* problem = nullptr);
    // One record per size the game writes, each of zeros: the shapes its files come in.
    static std::vector<std::unique_ptr<RecordView>> ShapesOf(const GameRecords::Game& game);
};
