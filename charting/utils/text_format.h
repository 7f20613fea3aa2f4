#pragma once
// Fills the placeholders of a message text. Texts can be replaced by translations, so
// the arguments are given as text and a placeholder without an argument stays empty
// rather than reading memory that was never passed.

#include <string>
#include <vector>

namespace lt {

// Each %s or %d takes the next argument in order; %% writes a percent sign; any other
// character after % is kept as it stands.
std::string VodFormat(const std::string& Format, const std::vector<std::string>& Args);

}  // namespace lt
