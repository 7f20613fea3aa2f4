#pragma once
// The memory a recording may take, and one measure of what it takes, used on every road that
// makes or grows one (a recorder image decoded, a file imported, a data file opened, derived
// channels added): each channel it holds, at its own epoch count, a value and a valid flag per
// epoch, and the bytes of its application areas (the demographics' aside). A road checks before
// any of the recording is made, so a refusal changes nothing, and every road refuses in the same
// words and figures. Whatever one road made within the budget, the others take again under the
// same setting.

#include <cstdint>
#include <string>

namespace lt {

class CKVXDataManager;

// The local setting that sets the budget, a whole number of MiB.
inline constexpr const char* kRecordingBudgetKey = "Memory/RecordingMiB";
inline constexpr std::uint64_t kMiB = 1u << 20;
inline constexpr std::uint64_t kDefaultRecordingBudget = 1024 * kMiB;
// A value and a valid flag.
inline constexpr std::uint64_t kRecordingBytesPerEpoch = sizeof(float) + sizeof(std::uint8_t);

// What a recording takes.
struct RecordingSize {
  int channels = 0;
  std::uint64_t longest = 0;  // epochs of its longest channel
  std::uint64_t bytes = 0;
  std::uint64_t areaBytes = 0;  // the application areas' share of bytes

  // count channels more, each of epochs.
  void Add(std::uint64_t epochs, int count = 1);
  // Application areas of areas bytes in all.
  void AddAreas(std::uint64_t areas) {
    bytes += areas;
    areaBytes += areas;
  }
};

// What a recording begun from dm takes before its first channel: the application areas it
// carries over (a recording decoded or imported keeps those of the data file opened before).
RecordingSize CarriedRecordingSize(const CKVXDataManager& dm);
// The recording in memory: its channels at the epochs their arrays hold, and its areas.
RecordingSize HeldRecordingSize(const CKVXDataManager& dm);

// The setting when it holds a number from 1 to 1048576, else the smaller of 1 GiB and half
// the physical memory (a setting that is no such number is logged).
std::uint64_t RecordingMemoryBudget();

// The roads that make or grow a recording, each named in its refusal.
enum class RecordingRoad { Image, Import, DataFile, DerivedChannels };

// Empty when a recording of size fits the budget; otherwise why not, with its figures.
std::string OversizedRecordingText(const RecordingSize& size, RecordingRoad road);
// Logs and shows OversizedRecordingText: true when the recording must not be made.
bool RefuseOversizedRecording(const RecordingSize& size, RecordingRoad road);

}  // namespace lt
