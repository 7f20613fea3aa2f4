#pragma once
// Names for new components: a root followed by the first number that no component of
// the owner carries yet.

#include <string>

namespace lt {

class TComponent;

// Root + "1" without an owner; else Root + the smallest number from 1 upward whose name
// the owner has no component of.
std::string VodGetUniqueName(const TComponent* Owner, const std::string& Root);

}  // namespace lt
