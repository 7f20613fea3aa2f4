// The demographics text block of a data file (application area 1), parsed into its fields.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "recordings/demographics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::DemogClear(lt::DemogRecord);
  std::memcpy(lt::DemogRecord.text, data, std::min(size, sizeof lt::DemogRecord.text));
  lt::DemogParse(lt::DemogRecord);
  return 0;
}
