#pragma once
// Fixed locale settings for the length of a test.

#include "charting/utils/format_settings.h"

namespace lt::test {

// Fixed separators and date-time formats for the length of a test.
class ScopedFormatSettings {
public:
  explicit ScopedFormatSettings(const TFormatSettings& Settings = TFormatSettings{})
      : FSaved(FormatSettings()) {
    SetFormatSettings(Settings);
  }
  ~ScopedFormatSettings() { SetFormatSettings(FSaved); }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
  TFormatSettings FSaved;
};

}  // namespace lt::test
