#pragma once

#include <QLabel>

// A page's one-line status. Screen readers meet it as a status bar whose name is the
// text itself, so what it says is what they read; QLabel reports each change of that name
// while no fixed accessible name is set, and that is what they announce.
class CStatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit CStatusLine(const QString& text, QWidget* parent = nullptr);
};
