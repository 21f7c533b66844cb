#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Ties each page member to the record field it shows. Refresh shows every field;
// Commit writes a field only when its member differs from what Refresh would show,
// so every field the user left alone keeps its bytes.
class FieldMapping {
public:
    template <class Member, class ShowFn, class StoreFn>
    void Bind(Member& member, ShowFn show, StoreFn store) {
        Refreshers.push_back([&member, show] { member = show(); });
        Committers.push_back([&member, show, store] {
            if (!(member == show()))
                store(member);
        });
    }

    // A member that shows its field and stores nothing, whatever it comes to hold: a field
    // the player only reads.
    template <class Member, class ShowFn> void Show(Member& member, ShowFn show) {
        Refreshers.push_back([&member, show] { member = show(); });
    }

    // Work a refresh does once the members declared before it show the record, such as
    // fitting a list's entries to what the record holds.
    void AfterRefresh(std::function<void()> step) { Refreshers.push_back(std::move(step)); }

    void Refresh() const;
    void Commit() const;

private:
    std::vector<std::function<void()>> Refreshers;
    std::vector<std::function<void()>> Committers;
};
