#pragma once

#include <QString>

#include <functional>
#include <iterator>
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

    // A numeric field shown as it is stored.
    template <class Field> void Number(quint32& member, Field& field) {
        Bind(
            member, [&field] { return quint32(field); },
            [&field](quint32 value) { field = Field(value); });
    }

    // A fixed-length name: Latin-1 text up to its first zero byte, zero-padded when stored.
    template <class Bytes> void Name(QString& member, Bytes& bytes) {
        Bind(
            member, [&bytes] { return NameText(std::data(bytes), std::size(bytes)); },
            [&bytes](const QString& text) { StoreName(text, std::data(bytes), std::size(bytes)); });
    }

    // Work a refresh does once the members declared before it show the record, such as
    // fitting a list's entries to what the record holds.
    void AfterRefresh(std::function<void()> step) { Refreshers.push_back(std::move(step)); }

    void Refresh() const;
    void Commit() const;

    static QString NameText(const void* bytes, size_t size);
    static void StoreName(const QString& text, void* bytes, size_t size);

private:
    std::vector<std::function<void()>> Refreshers;
    std::vector<std::function<void()>> Committers;
};
