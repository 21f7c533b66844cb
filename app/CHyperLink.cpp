#include "app/CHyperLink.h"

#include "platform/DialogSeam.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

QString OpenErrorText(int code) {
    switch (code) {
    case 0:
        return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QStringLiteral("A sharing violation occurred. ");
    case 27:
        return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28:
        return QStringLiteral(
            "The DDE transaction could not\nbe completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not\nbe completed because other DDE "
                              "transactions\nwere being processed.");
    case 31:
        return QStringLiteral(
            "There is no application associated\nwith the given filename extension.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    default:
        return QStringLiteral("Unknown Error (%1) occurred.").arg(code);
    }
}

} // namespace

CHyperLink::CHyperLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    TargetText = text;
    setToolTip(TargetText);
    // Moves without a button pressed are what start the hover.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    HoverTimer.setInterval(100);
    connect(&HoverTimer, &QTimer::timeout, this, &CHyperLink::CheckHover);
}

void CHyperLink::SetTarget(const QString& target) {
    TargetText = target;
    if (text().isEmpty())
        setText(target);
    FitToText();
    setToolTip(TargetText);
}

void CHyperLink::SetUnderlineMode(int mode) {
    if (mode == Underline)
        return;
    Underline = mode;
    update();
}

int CHyperLink::OpenTarget(const QString& target) {
    return ShellOpenTarget(target);
}

bool CHyperLink::IsUnderlined() const {
    return Underline == 1 || (Underline == -1 && OverControl);
}

QFont CHyperLink::UnderlinedFont() const {
    QFont underlined = font();
    underlined.setUnderline(true);
    return underlined;
}

void CHyperLink::FitToText() {
    if (!AdjustToFit)
        return;
    // Measured underlined, so the line below the text is never cut off.
    const QFontMetrics metrics(UnderlinedFont());
    const int frameWidth = width() - contentsRect().width();
    const int frameHeight = height() - contentsRect().height();
    const QSize wanted(metrics.horizontalAdvance(text()) + frameWidth,
                       metrics.height() + frameHeight);

    QRect area = geometry();
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter)
        area.setTop(area.center().y() - wanted.height() / 2);
    area.setHeight(wanted.height());
    if (align & Qt::AlignHCenter)
        area.setLeft(area.center().x() - wanted.width() / 2);
    else if (align & Qt::AlignRight)
        area.setLeft(area.right() + 1 - wanted.width());
    area.setWidth(wanted.width());
    setGeometry(area);
}

void CHyperLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(IsUnderlined() ? UnderlinedFont() : font());
    painter.setPen(OverControl ? HoverColour : Visited ? VisitedColour : LinkColour);
    painter.drawText(contentsRect(), int(alignment()), text());
}

void CHyperLink::mouseMoveEvent(QMouseEvent* event) {
    if (!OverControl) {
        OverControl = true;
        update();
        HoverTimer.start();
    }
    QLabel::mouseMoveEvent(event);
}

void CHyperLink::CheckHover() {
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    OverControl = false;
    HoverTimer.stop();
    update();
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
    // Accepted, so that the release comes to us as well.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    else
        QLabel::mouseReleaseEvent(event);
}

void CHyperLink::Click() {
    OverControl = false;
    const int result = OpenTarget(TargetText);
    if (result > 32) {
        Visited = true;
        update();
        return;
    }
    QApplication::beep();
    Dialogs().ShowMessage(window(), "Unable to open hyperlink:\n\n" + OpenErrorText(result),
                          MessageIcon::Exclamation);
}
