/*
 * Shows Text in an error-kind message box with no caption and a single OK button.
 */
#include "charting/engine/series_messages.h"

#include "platform/ui.h"

namespace lt {

void ShowMessageUser(const std::string& Text) {
  MessageBox(Text, std::string(), MessageButtons::Ok, MessageKind::Error);
}

}  // namespace lt
