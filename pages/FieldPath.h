#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Which record field a control shows, by the name the record's walk gives it. Each "[]" is
// filled in turn when the path is resolved, from where the page stands: the character shown,
// the entry a list picks. "characters[].strength" with the character shown being 2 resolves
// to "characters[2].strength".
struct FieldPath {
    QString Pattern;
    std::vector<std::function<int()>> Indexes;

    bool IsEmpty() const { return Pattern.isEmpty(); }
    bool IsFixed() const { return Indexes.empty(); }
    QString Resolve() const;
    // Every "[]" as 0: the field whose range and meaning stand for all the path can reach.
    QString First() const;
    // The same path inside the element an index picks: Within("characters", current).
    FieldPath Within(const QString& array, std::function<int()> index) const;
};

// A field of what the party or the single character shares.
inline FieldPath Party(const QString& name) {
    return {name, {}};
}

// The count of the entry a list picks, in a store such as "weaponCounts".
template <class List> FieldPath Picked(const QString& store, const List& list) {
    return {store + "[]", {[&list] { return list.Index; }}};
}
