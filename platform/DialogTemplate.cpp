/*
 * Turns a dialog template, whose sizes are in dialog units, into live Qt widgets under a given
 * parent. BuildTemplate refuses duplicate ids, sets the template's font on the parent, then gets
 * one widget per ControlSpec, from the caller's factory or else CreateStandardControl, and
 * converts its rectangle through DialogUnits. Work that needs the whole set waits until that loop
 * is over: fitting to the font, lowering frames and tying labels to their controls. The font must
 * be chosen before anything is placed, since the size of a unit comes from it.
 */
#include "platform/DialogTemplate.h"

#include "platform/FitToFont.h"
#include "platform/NameValidator.h"
#include "platform/StatusLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width of 52 letters over 26 is twice the average letter, so adding 1 and halving rounds
    // the average to the nearest pixel: 338 pixels give 13, then 7.
    BaseX = (letters / 26 + 1) / 2;
    BaseY = metrics.height();
}

// Families are tried in template order; when none is installed the application's default family
// stays, still at the template's point size.
QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : dialog.FontFamilies) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPointSize(dialog.FontPointSize);
    return font;
}

namespace {

QWidget* CreateStandardControl(const ControlSpec& spec, QWidget* parent) {
    switch (spec.Kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(spec.Text, parent);
        // Qt makes buttons in a dialog auto-default, and Enter would then press whichever has the
        // focus instead of the template's default button.
        button->setAutoDefault(false);
        // Enter presses a default button only in a dialog; on a page it would open a file dialog.
        button->setDefault(spec.Kind == ControlKind::DefPushButton &&
                           qobject_cast<QDialog*>(parent));
        return button;
    }
    case ControlKind::Edit:
    case ControlKind::ReadOnlyEdit:
    case ControlKind::NameEdit: {
        auto* edit = new QLineEdit(spec.Text, parent);
        edit->setReadOnly(spec.Kind == ControlKind::ReadOnlyEdit);
        if (spec.MaxLength > 0)
            edit->setMaxLength(spec.MaxLength);
        if (spec.Kind == ControlKind::NameEdit)
            edit->setValidator(new NameValidator(edit));
        return edit;
    }
    case ControlKind::DropList:
    case ControlKind::SortedDropList: {
        auto* combo = new QComboBox(parent);
        QStringList entries = spec.Entries;
        // Sorts the copy, so the combo's indexes follow the sorted order and not spec.Entries;
        // entries that differ only in case keep their template order.
        if (spec.Kind == ControlKind::SortedDropList)
            std::stable_sort(entries.begin(), entries.end(),
                             [](const QString& a, const QString& b) {
                                 return a.compare(b, Qt::CaseInsensitive) < 0;
                             });
        combo->addItems(entries);
        combo->setMaxVisibleItems(20);
        // Limits no text here: WidestEntry reads this number back to make the list wide enough for
        // a name of that many letters.
        combo->setMinimumContentsLength(spec.MaxLength);
        return combo;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(spec.Text, parent);
    case ControlKind::Label:
    case ControlKind::LabelRight:
    case ControlKind::LabelCenter: {
        auto* label = new QLabel(spec.Text, parent);
        const Qt::Alignment horizontal = spec.Kind == ControlKind::LabelRight    ? Qt::AlignRight
                                         : spec.Kind == ControlKind::LabelCenter ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignVCenter);
        return label;
    }
    case ControlKind::StatusLine: {
        auto* status = new CStatusLine(spec.Text, parent);
        status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return status;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(spec.Text, parent);
    case ControlKind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return frame;
    }
    case ControlKind::Picture:
    case ControlKind::Icon: {
        auto* picture = new QLabel(parent);
        picture->setPixmap(QPixmap(spec.Text));
        picture->setScaledContents(true);
        return picture;
    }
    }
    // Every ControlKind has its case above, so only a value outside the enumeration gets here.
    return nullptr;
}

// Shared by the duplicate check and the id map, so that controls with -1 or 0 may repeat and are
// entered in neither.
bool IsAddressed(const ControlSpec& spec) {
    return spec.Id != -1 && spec.Id != 0;
}

// "control 6 of 40 ("Open" at 369,220)": where to look in the template.
QString Describe(const DialogTemplate& dialog, std::size_t index) {
    const ControlSpec& spec = dialog.Controls[index];
    return QStringLiteral("control %1 of %2 (\"%3\" at %4,%5)")
        .arg(index + 1)
        .arg(dialog.Controls.size())
        .arg(spec.Text)
        .arg(spec.X)
        .arg(spec.Y);
}

// Checked before any widget exists, in every build: a page would otherwise bind only the
// later of the two controls and never say so.
void RefuseDuplicateIds(const DialogTemplate& dialog) {
    QHash<int, std::size_t> first;
    for (std::size_t i = 0; i < dialog.Controls.size(); ++i) {
        const ControlSpec& spec = dialog.Controls[i];
        if (!IsAddressed(spec))
            continue;
        // qFatal does not return, so each id stays with the index of its first control.
        if (const auto found = first.constFind(spec.Id); found != first.cend())
            qFatal("Two controls of one template have the id %d: %s and %s", spec.Id,
                   qPrintable(Describe(dialog, found.value())), qPrintable(Describe(dialog, i)));
        first.insert(spec.Id, i);
    }
}

} // namespace

QHash<int, QWidget*> BuildTemplate(QWidget* parent, const DialogTemplate& dialog,
                                   const ControlFactory& factory) {
    RefuseDuplicateIds(dialog);
    const QFont font = TemplateFont(dialog);
    // Set before the children exist, which inherit it, so their texts are drawn in the font the
    // units are measured with.
    parent->setFont(font);
    const DialogUnits units(font);

    QHash<int, QWidget*> controls;
    std::vector<std::pair<QLabel*, int>> labels;
    QList<QWidget*> backgrounds;
    std::vector<PlacedControl> placed;
    for (const ControlSpec& spec : dialog.Controls) {
        QWidget* widget = factory ? factory(spec, parent) : nullptr;
        if (!widget)
            widget = CreateStandardControl(spec, parent);
        // Each value is rounded by itself: with a BaseX of 6, X(1) + X(1) is 4 pixels while X(2)
        // is 3, so edges that meet in the template can differ by a pixel.
        QRect rect(units.X(spec.X), units.Y(spec.Y), units.X(spec.W), units.Y(spec.H));
        // A combo's template height includes its drop-down list; the box itself is one line.
        if (IsCombo(spec.Kind))
            rect.setHeight(units.Y(12));
        widget->setGeometry(rect);
        // Also when the parent is already on screen, as a page built on its first show is.
        widget->show();
        if (IsAddressed(spec)) {
            widget->setObjectName(QStringLiteral("control%1").arg(spec.Id));
            controls.insert(spec.Id, widget);
        }
        if (!spec.Tip.isEmpty()) {
            QString tip = spec.Tip;
            tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            widget->setToolTip(tip);
            widget->setAccessibleDescription(tip);
        }
        if (!spec.AccessibleName.isEmpty())
            widget->setAccessibleName(spec.AccessibleName);
        // Only noted here, as the control a label names may come later in the template.
        if (spec.LabelFor != -1)
            if (auto* label = qobject_cast<QLabel*>(widget))
                labels.emplace_back(label, spec.LabelFor);
        if (IsBackground(spec.Kind))
            backgrounds << widget;
        placed.push_back({spec.Kind, widget});
    }
    // Resized before fitting, because Limit takes the parent's width as the outer bound for
    // growing controls.
    parent->resize(units.X(dialog.Width), units.Y(dialog.Height));
    if (dialog.FitToFont)
        FitToFont(placed, units.X(2));
    // Frames are drawn behind the controls they enclose, whatever their template order.
    for (QWidget* background : backgrounds)
        background->lower();
    // An id that is not in the map gives a null buddy, and the label is left without one.
    for (const auto& [label, target] : labels)
        if (QWidget* buddy = controls.value(target))
            label->setBuddy(buddy);

    parent->setMinimumSize(parent->size());
    if (!dialog.Caption.isEmpty())
        parent->setWindowTitle(dialog.Caption);
    // Controls without an id of their own are not in the map, though they were placed and fitted
    // like the others.
    return controls;
}
