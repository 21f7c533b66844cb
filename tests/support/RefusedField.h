#pragma once

#include "pages/CEditorPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// A box clicked or a list entry picked while an edit holds a value the page refuses. Each page
// test instantiates the shared test with its own rows:
//     INSTANTIATE_TEST_SUITE_P(UltimaIV, RefusedField, ::testing::Values(RefusedFieldCase{...}),
//                              RefusedFieldCase::Name);
struct RefusedFieldCase {
    const char* What; // the test's name
    std::function<CEditorPage*()> Make;
    qsizetype FileSize;
    int Field;         // an edit that refuses 150 and takes 0
    int Control;       // the box clicked or the list picked
    const char* Entry; // the entry picked; none for a box
    qsizetype Offset;  // in a file of zeros, the byte the click or pick sets
    quint8 Byte;

    static std::string Name(const ::testing::TestParamInfo<RefusedFieldCase>& info) {
        return info.param.What;
    }
};

inline void PrintTo(const RefusedFieldCase& row, std::ostream* out) {
    *out << row.What;
}

class RefusedField : public ::testing::TestWithParam<RefusedFieldCase> {};
