#pragma once
// The window a message box or dialog belongs to: the window the user works in, else the
// program's main window. A box that belongs to no window is placed by the window manager as
// it likes (some put it in the screen's top-left corner, its title bar off the screen), and
// between two modal boxes no window is active for a moment.

class QWidget;

namespace lt {

// The window that dialogs fall back on when no window is active; forgotten when it goes.
void SetMainWindow(QWidget* window);

// The active window, else the main window; nullptr when there is neither.
QWidget* DialogParent();

// The program's windows are made once, without a parent: before each show the window is
// made to belong to DialogParent() (as the window system's transient parent, which places
// it over that window), unless it is that window or has a parent of its own.
void BelongToDialogParent(QWidget& window);

}  // namespace lt
