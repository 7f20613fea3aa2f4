/*
 * Builds a component name from a root and the first counter value, from 1 upward, that the owner
 * lacks.
 */
#include "charting/utils/component_names.h"

#include "platform/classes/component.h"

namespace lt {

std::string VodGetUniqueName(const TComponent* Owner, const std::string& Root) {
  if (!Owner) return Root + "1";
  for (long long n = 1;; ++n) {
    std::string name = Root + std::to_string(n);
    if (!Owner->FindComponent(name)) return name;
  }
}

}  // namespace lt
