#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QTimer>

// A static text that looks and acts like a web link: coloured and underlined,
// a pointing hand over it, its target as tooltip, and a click opens the target.
class CHyperLink : public QLabel {
    Q_OBJECT

public:
    // The text shown doubles as the target until SetTarget gives another.
    explicit CHyperLink(const QString& text = QString(), QWidget* parent = nullptr);

    void SetTarget(const QString& target);
    const QString& Target() const { return TargetText; }

    // -1: underlined only while the mouse is over it; 0: never; 1: always.
    void SetUnderlineMode(int mode);
    int UnderlineMode() const { return Underline; }

    void SetAdjustToFit(bool adjust) { AdjustToFit = adjust; }
    bool IsVisited() const { return Visited; }

    // Opens target with the desktop; above 32 means it was opened.
    virtual int OpenTarget(const QString& target);

    const QColor LinkColour{0, 0, 238};
    const QColor VisitedColour{85, 26, 139};
    const QColor HoverColour{255, 0, 0};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CheckHover();
    void Click();
    void FitToText();
    bool IsUnderlined() const;
    QFont UnderlinedFont() const;

    QString TargetText;
    int Underline = -1;
    bool AdjustToFit = true;
    bool OverControl = false;
    bool Visited = false;
    QTimer HoverTimer;
};
