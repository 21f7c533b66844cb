/*
 * Turns key presses and wheel movement into signed step counts and moves a bounded value by them;
 * only the wheel carries state between events.
 */
#include "platform/StepInput.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

const int PageSteps = 10;
const int Notch = QWheelEvent::DefaultDeltasPerStep;

} // namespace

qint64 StepWithin(qint64 value, qint64 steps, qint64 min, qint64 max) {
    // Without the inner clamp, 50 in a range of 0 to 10 would step by -1 to 10, not 9.
    return std::clamp(std::clamp(value, min, max) + steps, min, max);
}

int StepInput::Of(const QWidget& control, QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.modifiers() & ~Qt::KeypadModifier)
            return 0;
        switch (key.key()) {
        case Qt::Key_Up:
            return 1;
        case Qt::Key_Down:
            return -1;
        case Qt::Key_PageUp:
            return PageSteps;
        case Qt::Key_PageDown:
            return -PageSteps;
        default:
            return 0;
        }
    }
    if (event.type() != QEvent::Wheel || !control.hasFocus())
        return 0;
    // A wheel with finer steps than notches turns a notch over several events.
    WheelTurned += static_cast<const QWheelEvent&>(event).angleDelta().y();
    // Division truncates toward zero, so the remainder keeps its sign: at 120 a notch, -180 gives
    // -1 and leaves -60.
    const int notches = WheelTurned / Notch;
    WheelTurned -= notches * Notch;
    return notches;
}
