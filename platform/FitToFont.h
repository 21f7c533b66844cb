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
// free room to its right (a list or name edit, when that is not enough, to its left too), a
// label too low for its font grows about its middle, and a captioned frame whose caption would
// reach its first control grows upward. Growth stops a gap short of any other control.
void FitToFont(const std::vector<PlacedControl>& controls, int gap);
