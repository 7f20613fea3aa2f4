#include "recordings/dialog_continue.h"

namespace lt {

std::uint8_t DialogContinue = 0;

}  // namespace lt
