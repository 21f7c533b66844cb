#include "app/GameTable.h"

#include "formats/NameBytes.h"
#include "games/GameRecords.h"
#include "games/u1/CUltimaI.h"
#include "games/u2/CUltimaII.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "games/u5/CUltimaV.h"

namespace GameTable {

namespace {

// One character per file, or a party whose first member leads it; a roster, whose first
// slots may be empty, is known by its first character.
template <class Record> const auto& LeaderName(const Record& record) {
    if constexpr (requires { record.Characters; }) {
        for (const auto& character : record.Characters)
            if (character.Name[0] != 0)
                return character.Name;
        return record.Characters[0].Name;
    } else {
        return record.Name;
    }
}

// Title, record and sizes come from the records' table, which the command line reads too.
template <class Page, class Record> Game Row(int index, QStringList fileNames) {
    const GameRecords::Game& records = GameRecords::Games()[size_t(index)];
    return {records.Title,
            [] { return new Page; },
            records.MakeRecord,
            records.FileSizes,
            std::move(fileNames),
            [](const QString& path) {
                Record record;
                if (!record.Read(path))
                    return QString();
                const auto& name = LeaderName(record);
                return NameBytes::Text(name.data(), name.size());
            }};
}

std::vector<Game> CheckedGames() {
    std::vector<Game> games = {
        Row<CUltimaI, CFile_Data_U1>(0, {"PLAYER[1-4].U1"}),
        Row<CUltimaII, CFile_Data_U2>(1, {"PLAYER"}),
        Row<CUltimaIII, CFile_Data_U3>(2, {"PARTY.ULT", "ROSTER.ULT"}),
        Row<CUltimaIV, CFile_Data_U4>(3, {"PARTY.SAV"}),
        Row<CUltimaV, CFile_Data_U5>(4, {"SAVED.GAM"}),
    };
    if (const QString clash = SizeClash(games); !clash.isEmpty())
        qFatal("%s", qPrintable(clash));
    return games;
}

} // namespace

const std::vector<Game>& Games() {
    static const std::vector<Game> games = CheckedGames();
    return games;
}

QString SizeClash(const std::vector<Game>& games) {
    for (std::size_t i = 0; i < games.size(); ++i)
        for (std::size_t j = i + 1; j < games.size(); ++j)
            for (const qint64 size : games[i].FileSizes)
                if (games[j].FileSizes.contains(size))
                    return QStringLiteral("%1 and %2 both accept files of %3 bytes")
                        .arg(games[i].Title, games[j].Title)
                        .arg(size);
    return {};
}

int IndexOfSize(qint64 size) {
    const std::vector<Game>& games = Games();
    for (std::size_t i = 0; i < games.size(); ++i)
        if (games[i].FileSizes.contains(size))
            return int(i);
    return -1;
}

QString Range() {
    const std::vector<Game>& games = Games();
    return games.front().Title + " to " + games.back().Title.section(' ', -1);
}

QString Listing() {
    QString listing;
    for (const Game& game : Games()) {
        QStringList sizes;
        for (const qint64 size : game.FileSizes)
            sizes << QString::number(size);
        listing += game.Title + '\t' + sizes.join(' ') + '\n';
    }
    return listing;
}

SavedGameKind SavedGamesOf(const Game& game) {
    return {game.Title, game.FileNames, game.FileSizes, game.PlayerName};
}

} // namespace GameTable
