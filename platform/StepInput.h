#pragma once

#include <QtGlobal>

class QEvent;
class QWidget;

// The value a step lands on: from the nearest value the range takes, held within the range, so
// a step past either end stops there.
qint64 StepWithin(qint64 value, qint64 steps, qint64 min, qint64 max);

// How many steps a key or the wheel asks of a value, up counting positive: Up and Down one,
// Page Up and Page Down ten, the wheel one a notch.
class StepInput {
public:
    // 0 where the event asks for none: another key, a key held with Ctrl, Alt or Shift, the
    // wheel over a control without the focus (scrolling past a field changes nothing), or a
    // turn of less than a notch so far.
    int Of(const QWidget& control, QEvent& event);

private:
    int WheelTurned = 0; // the part of a notch a fine wheel has turned
};
