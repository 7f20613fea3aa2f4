#pragma once
// Opens a web or mail address with the desktop's handler.

#include <string>

class QWidget;

namespace lt {

// Only http, https and mailto addresses are opened: anything else (a file, a program)
// is refused. True when the address was handed to the desktop.
bool VodGotoURL(QWidget* Handle, const std::string& URL);

}  // namespace lt
