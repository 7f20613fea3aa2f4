#pragma once
// Message texts the file importers show when they refuse a file.

namespace lt {

inline constexpr const char* kUnableToOpenFileText = "Unable to open file";
inline constexpr const char* kShortHeaderText = "The file ends before its header is complete";
inline constexpr const char* kBadEpochText = "The file's epoch length is not valid";
inline constexpr const char* kBadStartText =
    "The file's start time is outside the recorder's time range";

}  // namespace lt
