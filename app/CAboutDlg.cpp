#include "app/CAboutDlg.h"

#include "app/CHyperLink.h"
#include "platform/DialogTemplate.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The frame needs no id of its own; this one is only for finding it again.
enum : int {
    IdFrame = 100,
    IdOk = 1,
    IdAuthor = 1112,
    IdThanks = 1113,
    IdWeb = 1115,
    IdPublisher = 1116
};

ControlSpec Control(ControlKind kind, int id, const QString& text, int x, int y, int w, int h) {
    ControlSpec spec;
    spec.Kind = kind;
    spec.Id = id;
    spec.Text = text;
    spec.X = x;
    spec.Y = y;
    spec.W = w;
    spec.H = h;
    return spec;
}

ControlSpec Static(const QString& text, int x, int y, int w, int h) {
    return Control(ControlKind::Label, -1, text, x, y, w, h);
}

ControlSpec Link(int id, const QString& text, int x, int y, int w, int h) {
    return Control(ControlKind::Label, id, text, x, y, w, h);
}

ControlSpec LabelOf(int target, const QString& text, int x, int y, int w, int h) {
    ControlSpec spec = Static(text, x, y, w, h);
    spec.LabelFor = target;
    return spec;
}

DialogTemplate MakeAboutTemplate() {
    DialogTemplate dialog;
    dialog.Caption = "About Tarnwick";
    dialog.Width = 199;
    dialog.Height = 199;
    // Comic Sans where installed, else a look-alike (Comic Relief shares its metrics).
    dialog.FontFamilies = {"Comic Sans MS", "Comic Relief", "Comic Neue", "Chalkboard SE"};
    dialog.FontPointSize = 8;

    ControlSpec icon = Control(ControlKind::Icon, -1, ":/res/tarnwick-icon.png", 13, 19, 20, 20);
    icon.AccessibleName = "Tarnwick";
    dialog.Controls = {
        icon,
        Static("Tarnwick Version 1.3.1", 50, 21, 123, 8),
        Static("Saved-game editor", 65, 31, 75, 8),
        Control(ControlKind::DefPushButton, IdOk, "OK", 173, 11, 19, 14),
        Static("(e-mail)", 84, 103, 34, 8),
        Link(IdAuthor, "The Tarnwick team", 44, 59, 51, 8),
        Static("Ultima is a trademark of ", 13, 132, 72, 8),
        Static("The pictures are our own artwork.", 13, 142, 114, 8),
        Static("The author cannot be held responsible for any damage", 13, 169, 158, 8),
        Static("or other consequences of using this software", 13, 181, 132, 8),
        Control(ControlKind::GroupBox, IdFrame, QString(), 7, 7, 185, 185),
        Static("Disclaimer :", 13, 159, 36, 8),
        Static("for beta testing, good suggestions, tooltips", 44, 114, 124, 8),
        LabelOf(IdAuthor, "Author:", 13, 51, 23, 8),
        Link(IdThanks, "Our players", 44, 103, 36, 8),
        Link(IdWeb, "tarnwick.example.org", 44, 70, 76, 8),
        Static("(e-mail)", 101, 59, 34, 8),
        Control(ControlKind::Label, IdPublisher, "Origin Systems, Inc.", 86, 132, 62, 8),
        LabelOf(IdThanks, "Special thanks to:", 13, 92, 53, 8),
    };
    return dialog;
}

const DialogTemplate& AboutTemplate() {
    static const DialogTemplate dialog = MakeAboutTemplate();
    return dialog;
}

bool IsLink(int id) {
    return id == IdAuthor || id == IdThanks || id == IdWeb;
}

// A link grows to its text; it may run up to the next control on its line, or the frame.
int RoomFor(const QLabel* label, const QWidget* frame) {
    if (!qobject_cast<const CHyperLink*>(label))
        return label->width();
    int limit = frame->x() + frame->contentsRect().right();
    const QRect line = label->geometry();
    for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>()) {
        const QRect area = other->geometry();
        if (other != frame && area.left() > line.left() && area.top() <= line.bottom() &&
            area.bottom() >= line.top())
            limit = std::min(limit, area.left());
    }
    return limit - line.left();
}

bool TextsFit(const QWidget* dialog, const QFont& font, const QWidget* frame) {
    const QFontMetrics metrics(font);
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (metrics.horizontalAdvance(label->text().trimmed()) > RoomFor(label, frame))
            return false;
    }
    return true;
}

// The layout is Comic Sans's; a wider stand-in font is drawn a little smaller
// so that every line still fits its place.
void ShrinkFontToFit(QWidget* dialog, const QWidget* frame) {
    QFont font = dialog->font();
    while (!TextsFit(dialog, font, frame) && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    dialog->setFont(font);
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const auto controls =
        BuildTemplate(this, AboutTemplate(), [](const ControlSpec& spec, QWidget* owner) {
            QWidget* link = nullptr;
            if (IsLink(spec.Id)) {
                auto* hyperLink = new CHyperLink(spec.Text, owner);
                // Centred in its line like the plain texts, so a link and its tag share a baseline.
                hyperLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                link = hyperLink;
            }
            return link;
        });
    setFixedSize(size());
    ShrinkFontToFit(this, controls.value(IdFrame));

    AuthorLink = qobject_cast<CHyperLink*>(controls.value(IdAuthor));
    ThanksLink = qobject_cast<CHyperLink*>(controls.value(IdThanks));
    WebLink = qobject_cast<CHyperLink*>(controls.value(IdWeb));
    AuthorLink->SetTarget("mailto:team@example.org");
    ThanksLink->SetTarget("mailto:testers@example.org");
    WebLink->SetTarget("https://tarnwick.example.org/");
    for (CHyperLink* link : {AuthorLink, ThanksLink, WebLink})
        link->SetUnderlineMode(1);

    auto* ok = qobject_cast<QPushButton*>(controls.value(IdOk));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
}
