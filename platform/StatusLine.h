#pragma once

#include <QLabel>

// A page's one-line status. Screen readers meet it as a status bar whose name is the whole
// text itself, so what it says is what they read; QLabel reports each change of that name
// while no fixed accessible name is set, and that is what they announce.
// A text longer than the line breaks before the first word that does not fit: the line shows
// the words before the break, and the window that holds the line shows the rest beside it, so
// the player reads all of it without pointing at it.
class CStatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit CStatusLine(const QString& text, QWidget* parent = nullptr);

    // The words the line shows at its width, and the words after them; empty when the line
    // holds the whole text.
    QString ShownPart() const;
    QString Rest() const;

signals:
    // What the line shows no longer ends where it did: the rest is another.
    void RestChanged(const QString& rest);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How many characters of the text the line holds at its width.
    qsizetype ShownLength() const;

    QString RestAnnounced;
};
