#pragma once

#include "pages/ItemList.h"

#include <QString>

#include <concepts>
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

    // A numeric field shown as it is stored. A packed-decimal field that keeps its bytes
    // (formats/PackedDecimal.h) is shown as their reading and, left alone, keeps them too.
    template <class Field>
    requires(!std::invocable<Field&>) void Number(quint32& member, Field& field) {
        Bind(
            member, [&field] { return quint32(field); },
            [&field](quint32 value) { field = Field(value); });
    }

    // The same for a field found anew each time (for example of the selected character):
    // fieldRef() returns a reference to it.
    template <std::invocable FieldRef> void Number(quint32& member, FieldRef fieldRef) {
        Bind(
            member, [fieldRef] { return quint32(fieldRef()); },
            [fieldRef](quint32 value) {
                auto& field = fieldRef();
                field = std::remove_reference_t<decltype(field)>(value);
            });
    }

    // The count of the item a list selects: counts[list.Index], shown as a number.
    template <class Counts>
    requires(!std::invocable<Counts&>) void Count(quint32& member, Counts& counts,
                                                  const ItemList& list) {
        Number(
            member, [&counts, &list ]() -> auto& { return counts[size_t(list.Index)]; });
    }

    // The same for counts found anew each time: countsRef() returns a reference to them.
    template <std::invocable CountsRef>
    void Count(quint32& member, CountsRef countsRef, const ItemList& list) {
        Number(
            member, [ countsRef, &list ]() -> auto& { return countsRef()[size_t(list.Index)]; });
    }

    // The fields of a record found anew each time, such as the character shown: recordRef()
    // returns a reference to the record, and the function returned turns a pointer to one
    // of its members into the fieldRef that the calls above and CodeList::Bind take:
    //     const auto shown = FieldMapping::FieldsOf([this]() -> auto& { return Current(); });
    //     mapping.Number(Strength, shown(&Character::Strength));
    template <std::invocable RecordRef> static auto FieldsOf(RecordRef recordRef) {
        return [recordRef](auto field) {
            return [ recordRef, field ]() -> auto& {
                return recordRef().*field;
            };
        };
    }

    // A fixed-length name: Latin-1 text up to its first zero byte, zero-padded when stored.
    template <class Bytes>
    requires(!std::invocable<Bytes&>) void Name(QString& member, Bytes& bytes) {
        Bind(
            member, [&bytes] { return NameText(std::data(bytes), std::size(bytes)); },
            [&bytes](const QString& text) { StoreName(text, std::data(bytes), std::size(bytes)); });
    }

    // The same for a name found anew each time: bytesRef() returns a reference to its bytes.
    template <std::invocable BytesRef> void Name(QString& member, BytesRef bytesRef) {
        Bind(
            member,
            [bytesRef] {
                auto& bytes = bytesRef();
                return NameText(std::data(bytes), std::size(bytes));
            },
            [bytesRef](const QString& text) {
                auto& bytes = bytesRef();
                StoreName(text, std::data(bytes), std::size(bytes));
            });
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
