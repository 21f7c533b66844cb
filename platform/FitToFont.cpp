#include "platform/FitToFont.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

// The width of a name of the most letters a field holds, in letters of average width.
int NameWidth(const QFontMetrics& metrics, int letters) {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qint64 width = qint64(metrics.horizontalAdvance(alphabet)) * letters;
    return int((width + alphabet.size() - 1) / alphabet.size());
}

// The widest text a list must show: its longest entry or, for a list of the names the player
// types, the longest name.
int WidestEntry(const QComboBox* combo) {
    const QFontMetrics metrics(combo->font());
    int widest = NameWidth(metrics, combo->minimumContentsLength());
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    return widest;
}

// The width a control needs to show all of its text, with what its style draws around it. A
// space's width more for lists and edits: styles draw the text a little inside the field.
int NeededWidth(QWidget* widget) {
    const int space = widget->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        return WidestEntry(combo) + combo->width() - field.width() + space;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect field =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return NameWidth(edit->fontMetrics(), edit->maxLength()) + edit->width() - field.width() +
               space;
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->fontMetrics().horizontalAdvance(label->text()) +
               2 * (label->margin() + std::max(label->indent(), 0));
    return widget->sizeHint().width();
}

int NeededHeight(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->fontMetrics().height() + 2 * label->margin();
    return widget->sizeHint().height();
}

bool Encloses(const PlacedControl& frame, const QWidget* widget) {
    return IsBackground(frame.Kind) && frame.Widget != widget &&
           frame.Widget->geometry().contains(widget->geometry());
}

// Where a frame's contents may go, in its parent's coordinates.
QRect Inside(const QWidget* frame) {
    return frame->contentsRect().translated(frame->pos());
}

// What a control takes of the room around it: a label only as much as its text.
QRect Taken(const PlacedControl& control) {
    QRect box = control.Widget->geometry();
    if (control.Kind == ControlKind::Label)
        box.setWidth(std::min(box.width(), NeededWidth(control.Widget)));
    return box;
}

// How far a control may reach to the right (toward: +1) or to the left (-1) before it meets
// another control or the inside of a frame around it, keeping a gap from its neighbours.
int Limit(const QWidget* widget, const std::vector<PlacedControl>& controls, int toward, int gap) {
    const QRect rect = widget->geometry();
    int limit = toward > 0 ? widget->parentWidget()->width() - 1 : 0;
    const auto tighten = [&](int edge) {
        limit = toward > 0 ? std::min(limit, edge) : std::max(limit, edge);
    };
    for (const PlacedControl& other : controls) {
        if (other.Widget == widget)
            continue;
        if (Encloses(other, widget)) {
            tighten(toward > 0 ? Inside(other.Widget).right() : Inside(other.Widget).left());
            continue;
        }
        const QRect box = Taken(other);
        const bool sameRow = box.top() <= rect.bottom() && box.bottom() >= rect.top();
        if (sameRow && toward > 0 && box.left() > rect.right())
            tighten(box.left() - gap);
        if (sameRow && toward < 0 && box.right() < rect.left())
            tighten(box.right() + gap);
    }
    return limit;
}

// A list or a name edit shows its text in one line of its own height.
bool IsField(ControlKind kind) {
    return IsCombo(kind) || kind == ControlKind::NameEdit;
}

bool FitsToText(ControlKind kind) {
    return IsField(kind) || kind == ControlKind::Label || kind == ControlKind::CheckBox;
}

// A label whose unused room a control took keeps the part its text shows.
void ShortenLabelsUnder(const QWidget* widget, const std::vector<PlacedControl>& controls) {
    const QRect rect = widget->geometry();
    for (const PlacedControl& other : controls) {
        QRect box = other.Widget->geometry();
        if (other.Kind != ControlKind::Label || other.Widget == widget || !box.intersects(rect))
            continue;
        if (box.left() < rect.left())
            box.setRight(rect.left() - 1);
        other.Widget->setGeometry(box);
    }
}

void WidenToText(const std::vector<PlacedControl>& controls, int gap) {
    for (const PlacedControl& control : controls) {
        if (!FitsToText(control.Kind))
            continue;
        QWidget* widget = control.Widget;
        QRect rect = widget->geometry();
        const int needed = NeededWidth(widget);
        if (needed > rect.width())
            rect.setRight(std::max(rect.right(), std::min(rect.left() + needed - 1,
                                                          Limit(widget, controls, +1, gap))));
        // Blocked on the right, a control takes room to its left: its whole text matters more
        // than lining up with its column.
        if (needed > rect.width())
            rect.setLeft(std::min(rect.left(), std::max(rect.right() - needed + 1,
                                                        Limit(widget, controls, -1, gap))));
        if (!IsField(control.Kind)) {
            const int taller = NeededHeight(widget) - rect.height();
            if (taller > 0)
                rect.adjust(0, -taller / 2, 0, taller - taller / 2);
        }
        widget->setGeometry(rect);
        ShortenLabelsUnder(widget, controls);
    }
}

// Qt draws a frame's caption above its line, where the template leaves no room. The frame
// grows upward into free room, never past the contents of a frame around it; what room is
// missing moves its controls down instead. Frames it holds count as its controls, so the
// larger frames, which may hold others, are done first.
void LeaveCaptionRoom(const std::vector<PlacedControl>& controls) {
    std::vector<PlacedControl> frames;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(frames),
                 [](const PlacedControl& control) {
                     const auto* group = qobject_cast<const QGroupBox*>(control.Widget);
                     return group && !group->title().isEmpty();
                 });
    const auto area = [](const PlacedControl& frame) {
        return qint64(frame.Widget->width()) * frame.Widget->height();
    };
    std::stable_sort(
        frames.begin(), frames.end(),
        [&area](const PlacedControl& a, const PlacedControl& b) { return area(a) > area(b); });
    for (const PlacedControl& frame : frames) {
        QWidget* group = frame.Widget;
        QRect rect = group->geometry();
        std::vector<QWidget*> held;
        int firstTop = rect.bottom();
        int roomTop = 0;
        for (const PlacedControl& other : controls) {
            const QRect box = other.Widget->geometry();
            if (Encloses(frame, other.Widget)) {
                held.push_back(other.Widget);
                firstTop = std::min(firstTop, box.top());
            } else if (Encloses(other, group)) {
                roomTop = std::max(roomTop, Inside(other.Widget).top());
            } else if (other.Widget != group && box.left() <= rect.right() &&
                       box.right() >= rect.left() && box.bottom() < rect.top()) {
                roomTop = std::max(roomTop, box.bottom() + 1);
            }
        }
        const int missing = rect.top() + group->contentsRect().top() - firstTop;
        if (missing <= 0)
            continue;
        const int rise = std::clamp(rect.top() - roomTop, 0, missing);
        rect.setTop(rect.top() - rise);
        for (QWidget* widget : held)
            widget->move(widget->x(), widget->y() + missing - rise);
        for (QWidget* widget : held)
            rect.setBottom(std::max(rect.bottom(), widget->geometry().bottom() + group->height() -
                                                       group->contentsRect().bottom() - 1));
        group->setGeometry(rect);
    }
}

} // namespace

void FitToFont(const std::vector<PlacedControl>& controls, int gap) {
    WidenToText(controls, gap);
    LeaveCaptionRoom(controls);
}
