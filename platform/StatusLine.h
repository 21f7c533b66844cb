#pragma once

#include <QLabel>

// A page's one-line status. Screen readers meet it as a status bar whose name is the
// text itself, so what it says is what they read, and each change is announced.
class CStatusLine final : public QLabel {
    Q_OBJECT

public:
    explicit CStatusLine(const QString& text, QWidget* parent = nullptr);

    // Shows text and, when it differs from what was shown, tells assistive technology.
    void Show(const QString& text);
};
