#pragma once
// How a failed initialisation tells the user and the log: its own text, and that the
// recorder may be partly prepared, since a sequence that broke off is not undone (it may
// have taken the new settings with the old subject ID, or no study block).

#include <string>

#include "platform/ui.h"

namespace lt {

inline constexpr const char* kPartlyInitializedNote =
    "The unit may be partly initialized and must be initialized again.";

// text, a blank line, the note.
std::string InitFailureText(const std::string& text);

// Logs text and the note (level 1), then shows InitFailureText(text) in a box of kind with
// an OK button.
void ReportInitFailure(const std::string& text, MessageKind kind);

}  // namespace lt
