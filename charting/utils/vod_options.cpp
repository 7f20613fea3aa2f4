#include "charting/utils/vod_options.h"

#include <charconv>

#include "platform/local_settings.h"

namespace lt {

namespace {

const char* const kSection = "VodEditor/";

// The stored text of Key, or none.
bool Stored(const std::string& Key, std::string& Value) {
  // A value no one could have written marks "not there".
  static const std::string missing = std::string(1, '\0');
  try {
    Value = LocalSetting(kSection + Key, missing);
  } catch (...) {
    return false;
  }
  return Value != missing;
}

void Save(const std::string& Key, const std::string& Value) {
  try {
    SetLocalSetting(kSection + Key, Value);
  } catch (...) {
    // The options are a convenience: a settings file that cannot be written loses them.
  }
}

}  // namespace

bool VodReadBoolOption(const std::string& Key, bool Default) {
  std::string value;
  if (!Stored(Key, value)) return Default;
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  return Default;
}

int VodReadIntegerOption(const std::string& Key, int Default) {
  std::string value;
  if (!Stored(Key, value)) return Default;
  int result = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  return error == std::errc() && end == value.data() + value.size() ? result : Default;
}

std::string VodReadStringOption(const std::string& Key, const std::string& Default) {
  std::string value;
  return Stored(Key, value) ? value : Default;
}

void VodSaveBoolOption(const std::string& Key, bool Value) { Save(Key, Value ? "1" : "0"); }

void VodSaveIntegerOption(const std::string& Key, int Value) { Save(Key, std::to_string(Value)); }

void VodSaveStringOption(const std::string& Key, const std::string& Value) { Save(Key, Value); }

}  // namespace lt
