#pragma once
// Enabling or disabling a set of controls at once (dialogs).

#include <initializer_list>

class QWidget;

namespace lt {

// Each control that is not none gets Enabled := Enable.
void EnableControls(bool Enable, std::initializer_list<QWidget*> Controls);

}  // namespace lt
