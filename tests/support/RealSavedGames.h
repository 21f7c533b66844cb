#pragma once

#include "pages/CEditorPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// A tab whose game has real saved games in TARNWICK_REAL_SAVES (a subfolder per game, u1 to
// u5). Each page test instantiates the shared test with its own row:
//     INSTANTIATE_TEST_SUITE_P(UltimaIII, RealSavedGames,
//                              ::testing::Values(RealSavedGamesCase{...}));
struct RealSavedGamesCase {
    std::function<CEditorPage*()> Make;
    const char* Folder; // the game's subfolder
    int NameList = 0;   // the character list, when the page shows one character at a time
    int Characters = 0; // how many it holds
};

inline void PrintTo(const RealSavedGamesCase& row, std::ostream* out) {
    *out << row.Folder;
}

// Skips the test when there are no real saved games of the row's game.
class RealSavedGames : public ::testing::TestWithParam<RealSavedGamesCase> {
protected:
    void SetUp() override;

    QString Folder;
};
