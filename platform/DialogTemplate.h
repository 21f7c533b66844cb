#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

enum class ControlKind {
    PushButton,
    DefPushButton,
    Edit,
    ReadOnlyEdit,
    NameEdit,       // an edit for a name the game stores in bytes: printable ASCII only
    DropList,       // combo box whose text is one of its entries
    SortedDropList, // the same, entries shown in alphabetical order
    CheckBox,
    Label, // static text, left aligned
    LabelRight,
    LabelCenter,
    StatusLine, // a one-line status that screen readers read out when it changes
    GroupBox,   // frame with an optional caption
    Frame,      // sunken frame without caption
    Picture,    // Text names an image resource, scaled into the control
    Icon,       // Text names an image resource, drawn at the control's size
};

inline bool IsBackground(ControlKind kind) {
    return kind == ControlKind::GroupBox || kind == ControlKind::Frame;
}

inline bool IsCombo(ControlKind kind) {
    return kind == ControlKind::DropList || kind == ControlKind::SortedDropList;
}

// One control of a dialog, placed in dialog units.
struct ControlSpec {
    // -1 (or 0) for statics nobody addresses; any other id names one control of its template.
    int Id = -1;
    ControlKind Kind = ControlKind::Label;
    QString Text;
    int X = 0, Y = 0, W = 0, H = 0;
    QStringList Entries; // combo entries, in list order
    int LabelFor = -1;   // a label: the control it names (buddy for screen readers and mnemonics)
    QString AccessibleName; // a control without a label: what it holds
    int MaxLength = 0;      // an edit: most characters it holds (0 = no limit); a list of names the
                            // player types: most characters a name holds, so the list fits one
    QString Tip; // shown on hover, lines broken at "\r\n"; also the accessible description
};

struct DialogTemplate {
    QString Caption;
    int Width = 0, Height = 0;
    QStringList FontFamilies; // first installed one wins
    int FontPointSize = 8;
    // Controls grow to their texts where the dialog has room (FitToFont); a dialog that keeps
    // its sizes and fits its texts another way leaves this off.
    bool FitToFont = false;
    std::vector<ControlSpec> Controls;
};

// Converts dialog units to pixels with the base units of a font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int dlu) const { return (dlu * BaseX + 2) / 4; }
    int Y(int dlu) const { return (dlu * BaseY + 4) / 8; }

private:
    int BaseX;
    int BaseY;
};

QFont TemplateFont(const DialogTemplate& dialog);

// Lets a dialog put its own widget in place of a template control (for example a
// hyperlink instead of a static); returns nullptr to keep the standard widget.
using ControlFactory = std::function<QWidget*(const ControlSpec&, QWidget* parent)>;

// Creates the template's controls as children of parent, in template order (which
// is also the focus order), sizes parent to the template, and returns them by id.
// With FitToFont, controls then grow to their texts where the dialog has room.
// Two controls of one id end the program, naming both: only one of them could be found.
QHash<int, QWidget*> BuildTemplate(QWidget* parent, const DialogTemplate& dialog,
                                   const ControlFactory& factory = {});
