#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// A warning that must be read whole: a framed line of wrapped text with one button that acts
// on it, shown between a window's content and its edge for as long as it holds.
class CMessageBar final : public QFrame {
    Q_OBJECT

public:
    explicit CMessageBar(QWidget* parent = nullptr);

    // An empty text hides the bar; an empty action hides the button.
    void Show(const QString& text, const QString& action = {});
    QString Text() const;
    QPushButton* ActionButton() const { return Button; }

signals:
    void ActionPressed();

private:
    QLabel* Icon = nullptr;
    QLabel* Message = nullptr;
    QPushButton* Button = nullptr;
};
