/*
 * Shows a warning with an icon and an optional action button in a bar that stays hidden while it
 * has no text; the button's click is passed on as ActionPressed.
 */
#include "platform/MessageBar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

CMessageBar::CMessageBar(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(QStringLiteral("Warning"));
    Icon = new QLabel(this);
    Message = new QLabel(this);
    Message->setWordWrap(true);
    // Without this Qt guesses the format, and a message with angle brackets could be taken for
    // markup.
    Message->setTextFormat(Qt::PlainText);
    Button = new QPushButton(this);
    connect(Button, &QPushButton::clicked, this, &CMessageBar::ActionPressed);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Icon, 0, Qt::AlignTop);
    layout->addWidget(Message, 1);
    layout->addWidget(Button, 0, Qt::AlignVCenter);
    hide();
}

void CMessageBar::Show(const QString& text, const QString& action) {
    // Compared before setText replaces the old text; an empty text in between makes the same
    // warning count as new again.
    const bool changed = Message->text() != text;
    // Looked up at the first warning, not at start: finding a theme's icon reads folders.
    if (!text.isEmpty() && Icon->pixmap().isNull()) {
        const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        Icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    }
    Message->setText(text);
    Button->setText(action);
    Button->setVisible(!action.isEmpty());
    setVisible(!text.isEmpty());
    // Read out as a status line is, once for each new warning.
    if (changed && !text.isEmpty()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

QString CMessageBar::Text() const {
    // Asks whether the bar itself is hidden, so the text is also returned while its window is not
    // yet on screen.
    return isHidden() ? QString() : Message->text();
}
