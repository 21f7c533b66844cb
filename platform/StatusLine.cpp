#include "platform/StatusLine.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("CStatusLine") && object && object->isWidgetType())
        return new StatusLineAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

CStatusLine::CStatusLine(const QString& text, QWidget* parent) : QLabel(text, parent) {
    static const bool installed = (QAccessible::installFactory(MakeAccessible), true);
    Q_UNUSED(installed);
    // Paths and names are shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
}

qsizetype CStatusLine::ShownLength() const {
    QString shown = text();
    // A line break in the text ends the line too.
    shown.replace('\n', QChar::LineSeparator);
    QTextLayout layout(shown, font());
    QTextOption option;
    // A word longer than the whole line (a path) breaks where the line ends.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(contentsRect().width());
    layout.endLayout();
    return line.isValid() ? line.textLength() : shown.size();
}

QString CStatusLine::ShownPart() const {
    return text().left(ShownLength()).trimmed();
}

QString CStatusLine::Rest() const {
    return text().mid(ShownLength()).trimmed();
}

void CStatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          ShownPart(), foregroundRole());
    // Drawn at its size and in its font, the line knows where it breaks. The window hears of
    // it once this painting is over, so it can lay itself out anew.
    if (const QString rest = Rest(); rest != RestAnnounced) {
        RestAnnounced = rest;
        QMetaObject::invokeMethod(
            this, [this, rest] { emit RestChanged(rest); }, Qt::QueuedConnection);
    }
}
