#pragma once
// Every window of the program is one instance made at start-up, after the main window,
// in a fixed order; it lives until the application object goes.

namespace lt {

void CreateWindows();

}  // namespace lt
