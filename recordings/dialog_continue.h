#pragma once
// The flag through which the ID, completion and sleep-goal dialogs tell their openers
// whether to go on: 1 after a confirmation, 0 when the user ended the dialog.

#include <cstdint>

namespace lt {

extern std::uint8_t DialogContinue;

}  // namespace lt
