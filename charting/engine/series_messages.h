#pragma once
// The chart library's message box for its users: a stop box with an OK button.

#include <string>

namespace lt {

void ShowMessageUser(const std::string& Text);

}  // namespace lt
