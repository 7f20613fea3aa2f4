/*
 * Splits an option value into its colon-separated fields and reads each field as a C-notation
 * number, which is all the fault-option parsers need to pull apart values such as "nak:3:2".
 */
#include "tools/recsim/option_fields.h"

#include <cstdlib>
#include <sstream>

namespace lt::recsim {

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream stream(text);
  std::string field;
  while (std::getline(stream, field, ':')) fields.push_back(field);
  return fields;
}

bool Number(const std::string& text, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text.c_str(), &end, 0);
  // Empty text is rejected here, even though strtoul would read it as 0 with nothing left over.
  return !text.empty() && end && *end == '\0';
}

}  // namespace lt::recsim
