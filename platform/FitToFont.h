#pragma once

#include "platform/DialogTemplate.h"

#include <vector>

class QWidget;

// A template control once its widget is placed.
struct PlacedControl {
    ControlKind Kind;
    QWidget* Widget;
};

// A template's sizes come from a font whose texts were narrower than most. Where the dialog
// has room, a list, a name edit, a label or a check box too narrow for its text grows into the
// free room to its right (a list or name edit, when that is not enough, to its left too, where
// a label's text leaves room), stopping a gap short of any other control; a label too low for
// its font grows about its middle. A captioned frame whose caption would reach its controls
// grows upward into free room, or else moves its controls down.
void FitToFont(const std::vector<PlacedControl>& controls, int gap);
