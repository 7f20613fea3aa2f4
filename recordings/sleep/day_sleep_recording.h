#pragma once
// The day sleep file "ConsumerDL.bin" (the recorder header, the recorder's minute map
// and the sleep minute map) and the one-day recording built from them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "recordings/recorder_header.h"
#include "recordings/sleep/minute_map.h"

namespace lt {

inline constexpr const char* kDaySleepFileName = "ConsumerDL.bin";
inline constexpr std::size_t kDaySleepFileSize = kRecorderHeaderSize + 2 * kMinuteMapBytes;  // 596

std::array<std::uint8_t, kDaySleepFileSize> EncodeDaySleepFile(const RecorderHeaderRecord& header,
                                                                const MinuteMap24h& recorderMap,
                                                                const MinuteMap24h& sleepMap);
// Reads the three records of a day sleep file. False, with nothing changed, when the
// file is not 596 bytes or a map's write index or fill count is out of range.
bool DecodeDaySleepFile(const std::uint8_t* bytes, std::size_t size, RecorderHeaderRecord& header,
                        MinuteMap24h& recorderMap, MinuteMap24h& sleepMap);

// Reads the day sleep file at path into the three records, all or nothing. A file that is
// not there gives no refusal text; one that cannot be taken (no regular file, another
// size, a map out of range) gives the text that says why.
struct DaySleepFileRead {
  bool read = false;
  std::string refusal;
};
DaySleepFileRead ReadDaySleepFile(const std::string& path, RecorderHeaderRecord& header,
                                  MinuteMap24h& recorderMap, MinuteMap24h& sleepMap);

// The minute map of a recorder's 24-hour reply: write index, wrap counter and fill
// count as big-endian 16-bit words, then 181 bytes of bits (the last lands in the
// map's spare bytes). False, with the map unchanged, when the indices are out of range.
inline constexpr std::size_t kRecorderMinuteMapReplySize = 6 + 181;
bool ReadRecorderMinuteMapReply(const std::uint8_t* reply, MinuteMap24h& map);

// Replaces the recording with "24 hour sleep data": one day ending now, a sleep
// channel from the sleep minute map and a firmware life-measure channel from the
// recorder minute map, minute i of each map being minute i of the day.
void BuildDaySleepRecording();

}  // namespace lt
