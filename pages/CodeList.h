#pragma once

#include <QString>

#include <concepts>
#include <utility>
#include <vector>

// The texts a combo shows for the codes of one record field.
class CodeList {
public:
    CodeList(std::initializer_list<std::pair<int, QString>> entries) : Entries(entries) {}

    // The entry's text, or "Unknown (0x41)" for a code outside the list.
    QString TextFor(int code) const;
    // The code of an entry (exact, case-sensitive; the last equal entry wins).
    bool CodeFor(const QString& text, int& code) const;

    // A combo member bound to a code field: stored only when the text names an entry.
    template <class Mapping, class Field>
    requires(!std::invocable<Field&>) void Bind(Mapping& mapping, QString& member,
                                                Field& field) const {
        mapping.Bind(
            member, [this, &field] { return TextFor(int(field)); },
            [this, &field](const QString& text) {
                int code = 0;
                if (CodeFor(text, code))
                    field = Field(code);
            });
    }

    // The same for a field found anew each time: fieldRef() returns a reference to it.
    template <class Mapping, std::invocable FieldRef>
    void Bind(Mapping& mapping, QString& member, FieldRef fieldRef) const {
        mapping.Bind(
            member, [this, fieldRef] { return TextFor(int(fieldRef())); },
            [this, fieldRef](const QString& text) {
                int code = 0;
                if (CodeFor(text, code)) {
                    auto& field = fieldRef();
                    field = std::remove_reference_t<decltype(field)>(code);
                }
            });
    }

private:
    std::vector<std::pair<int, QString>> Entries;
};
