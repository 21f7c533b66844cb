/*
 * Builds one table of the five games and finds a row in it by file size or by a typed name. A row
 * takes both its factory and its sizes from the same record class. The lookups return pointers
 * into that static table, so callers hold them without owning them.
 */
#include "games/GameRecords.h"

#include "games/u1/CFile_Data_U1.h"
#include "games/u2/CFile_Data_U2.h"
#include "games/u3/CFile_Data_U3.h"
#include "games/u4/CFile_Data_U4.h"
#include "games/u5/CFile_Data_U5.h"
#include "games/u2/UltimaIILimits.h"
#include "games/u3/UltimaIIILimits.h"
#include "games/u4/UltimaIVLimits.h"
#include "games/u5/UltimaVLimits.h"

namespace GameRecords {

namespace {

// The sizes are the record's own, so the table cannot disagree with what the record reads.
template <class Record>
Game Row(const char* title, const char* shortId, const GameLimits* limits = nullptr) {
    // One temporary record is made here just to ask its sizes; the factory makes a fresh one per
    // call.
    return {title, shortId, [] { return std::make_unique<Record>(); }, Record().FileSizes(),
            limits};
}

} // namespace

const std::vector<Game>& Games() {
    static const std::vector<Game> games = {
        Row<CFile_Data_U1>("Ultima I", "u1"),
        Row<CFile_Data_U2>("Ultima II", "u2", &UltimaIILimits()),
        Row<CFile_Data_U3>("Ultima III", "u3", &UltimaIIILimits()),
        Row<CFile_Data_U4>("Ultima IV", "u4", &UltimaIVLimits()),
        Row<CFile_Data_U5>("Ultima V", "u5", &UltimaVLimits()),
    };
    return games;
}

const Game* OfSize(qint64 size) {
    // The first row in table order wins.
    for (const Game& game : Games())
        if (game.FileSizes.contains(size))
            return &game;
    return nullptr;
}

const Game* Named(const QString& name) {
    // Spaces and case drop out on both sides: " Ultima  IV" becomes "ultimaiv", as does the title.
    const QString wanted = name.simplified().remove(' ').toLower();
    for (const Game& game : Games()) {
        // "u4" gives "4", which also serves for "ultima4".
        const QString number = game.ShortId.mid(1);
        const QString title = game.Title.toLower().remove(' ');
        if (wanted == game.ShortId || wanted == number || wanted == title ||
            wanted == "ultima" + number)
            return &game;
    }
    return nullptr;
}

} // namespace GameRecords
