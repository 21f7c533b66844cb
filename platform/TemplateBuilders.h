#pragma once

#include "platform/DialogTemplate.h"

#include <vector>

// Short forms for the controls page templates use most, at their usual heights:
// labels 8 dialog units, edits and combo boxes 12.
namespace TemplateBuilders {

// The page buttons: 30 x 16 dialog units.
inline ControlSpec Button(int id, const QString& text, int x, int y, const QString& tip,
                          ControlKind kind = ControlKind::PushButton) {
    return {.Id = id, .Kind = kind, .Text = text, .X = x, .Y = y, .W = 30, .H = 16, .Tip = tip};
}

inline ControlSpec Group(const QString& caption, int x, int y, int w, int h) {
    return {.Kind = ControlKind::GroupBox, .Text = caption, .X = x, .Y = y, .W = w, .H = h};
}

// A label beside a control whose top is at y; a row that it names sets forId.
inline ControlSpec Label(const QString& text, int x, int y, int w, int forId = 0) {
    return {.Kind = ControlKind::Label,
            .Text = text,
            .X = x,
            .Y = y + 2,
            .W = w,
            .H = 8,
            .LabelFor = forId};
}

// A label placed exactly where the template has it, 8 dialog units high. A row that it names
// sets its LabelFor.
inline ControlSpec Text(const QString& text, int x, int y, int w) {
    return {.Kind = ControlKind::Label, .Text = text, .X = x, .Y = y, .W = w, .H = 8};
}

inline ControlSpec Edit(int id, int x, int y, int w, const QString& tip = {}) {
    return {.Id = id, .Kind = ControlKind::Edit, .X = x, .Y = y, .W = w, .H = 12, .Tip = tip};
}

// A name the game keeps in a field of maxLength bytes.
inline ControlSpec NameEdit(int id, int x, int y, int w, int maxLength, const QString& tip = {}) {
    return {.Id = id,
            .Kind = ControlKind::NameEdit,
            .X = x,
            .Y = y,
            .W = w,
            .H = 12,
            .MaxLength = maxLength,
            .Tip = tip};
}

inline ControlSpec ReadOnlyEdit(int id, int x, int y, int w, const QString& tip = {}) {
    return {
        .Id = id, .Kind = ControlKind::ReadOnlyEdit, .X = x, .Y = y, .W = w, .H = 12, .Tip = tip};
}

inline ControlSpec DropList(int id, int x, int y, int w, const QStringList& entries,
                            const QString& tip = {}) {
    return {.Id = id,
            .Kind = ControlKind::DropList,
            .X = x,
            .Y = y,
            .W = w,
            .H = 12,
            .Entries = entries,
            .Tip = tip};
}

// A drop list whose open list is h dialog units high.
inline ControlSpec List(int id, int x, int y, int w, int h, const QStringList& entries,
                        const QString& tip = {}) {
    ControlSpec list = DropList(id, x, y, w, entries, tip);
    list.H = h;
    return list;
}

// A list of the names the player typed, each up to maxLength characters: it is built wide
// enough for the longest where the dialog has room.
inline ControlSpec NamesUpTo(ControlSpec list, int maxLength) {
    list.MaxLength = maxLength;
    return list;
}

// A check box 10 dialog units high.
inline ControlSpec CheckBox(int id, const QString& text, int x, int y, int w,
                            const QString& tip = {}) {
    return {.Id = id,
            .Kind = ControlKind::CheckBox,
            .Text = text,
            .X = x,
            .Y = y,
            .W = w,
            .H = 10,
            .Tip = tip};
}

} // namespace TemplateBuilders
