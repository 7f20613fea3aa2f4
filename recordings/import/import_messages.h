#pragma once
// How the file importers refuse a file and report what they passed over.

#include <cstddef>
#include <string>

namespace lt {

inline constexpr const char* kUnableToOpenFileText = "Unable to open file";
inline constexpr const char* kShortHeaderText = "The file ends before its header is complete";
inline constexpr const char* kBadEpochText = "The file's epoch length is not valid";
inline constexpr const char* kBadStartText =
    "The file's start time is outside the recorder's time range";
inline constexpr const char* kNoRoomForChannelText = "The recording has no room for another channel";

// Logs the text (level 1) and shows it in an error box; returns -1.
int RefuseImport(const std::string& text);

// Logs (level 1) how many lines of the file were skipped because they could not be read;
// nothing when there were none.
void LogSkippedLines(const std::string& path, std::size_t skipped);

// Logs (level 1) that a file holds fewer records than its header announces.
void LogShortFile(const std::string& path, std::size_t read, unsigned long long announced);

}  // namespace lt
