#pragma once

#include <QString>

// A field's name as a record's walk states it: "gold", "virtues[3]", "characters[2].strength"
// or "characters[1].armourCounts[4]". Built from string literals, so a walk that names its
// fields still runs at compile time. These names are what a player reads in a listing and
// what an export keys its values by: once chosen, they stay.
struct FieldName {
    const char* Outer = nullptr; // the array an element of a record belongs to ("characters")
    int OuterIndex = -1;
    const char* Name = nullptr;
    int Index = -1; // an element of an array of numbers

    constexpr FieldName(const char* name, int index = -1) : Name(name), Index(index) {}
    constexpr FieldName(const char* outer, int outerIndex, const char* name, int index)
        : Outer(outer), OuterIndex(outerIndex), Name(name), Index(index) {}

    QString Text() const;
};

// The fields of one element of an array of records, such as one character of a party:
//     const FieldScope c{"characters", k};
//     io.At(at + 0x06).Le16(c("strength"), character.Strength);
struct FieldScope {
    const char* Array;
    int Index;
    constexpr FieldName operator()(const char* name, int index = -1) const {
        return {Array, Index, name, index};
    }
};
