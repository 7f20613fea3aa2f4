#pragma once
// The recording in memory: title, identification, start and duration, up to 26
// channels of per-epoch values, and the application areas of the data file last
// opened. There is one recording, the global DataManager; opening, downloading or
// importing replaces its content.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recordings/channel_header.h"
#include "recordings/spare_channel_arrays.h"

namespace lt {

inline constexpr int kMaxChannels = 26;
static_assert(SpareChannelArrays::kArrays == kMaxChannels);
inline constexpr int kMaxIntervals = 640;
inline constexpr int kMaxApplicationAreas = 256;
// The application area of the analysis range of the sleep/wake export ("AnE1=" first
// epoch, "AnEn=" end); a save does not write it back.
inline constexpr std::int32_t kAnalysisRangeArea = 95;
// The application area of the patient demographics. Every recording has their block (2 KiB at
// most, the file's area is refused when larger), so the area is not counted in what a recording
// takes: a recording saved and opened again takes no more than before, though a save writes it.
inline constexpr std::int32_t kDemographicsArea = 1;
inline constexpr std::size_t kMasterTextSize = 64;
inline constexpr std::size_t kMasterExtraSize = 116;

struct ChannelRecord {
  ChannelHeader header;
  std::uint32_t written = 0;   // values appended so far
  std::uint32_t capacity = 0;  // epochs that values and valid hold
  std::vector<float> values;   // capacity values, 0.0 until written
  std::vector<std::uint8_t> valid;  // capacity flags, 1 = the epoch holds a value
  // Interval channels: seconds from the recording start, ends exclusive.
  std::array<std::uint32_t, kMaxIntervals> intervalStarts{};
  std::array<std::uint32_t, kMaxIntervals> intervalEnds{};

  // Gives the slot fresh arrays of n epochs, all 0.0 with flag 0; the old ones are freed first,
  // however large they were.
  void Allocate(std::uint32_t n);
  // Frees the slot's arrays: a slot not in use holds none.
  void Free() noexcept;
  // The epochs that hold values: the header's epoch count, within the arrays.
  std::uint32_t HeldEpochs() const {
    return std::min<std::uint32_t>(header.epochCount, static_cast<std::uint32_t>(values.size()));
  }
  // Epoch i holds no measurement: its flag is 0 or it holds the missing-epoch value.
  // Commands that rework values leave such an epoch as it is.
  bool IsGapMark(std::size_t i) const { return valid[i] == 0 || values[i] == kMissingEpochValue; }
};

// One application area of a data file, kept at its full size.
struct ApplicationArea {
  std::int32_t number = 0;
  std::int32_t size = 0;
  std::vector<std::uint8_t> data;
};

class CKVXDataManager {
public:
  std::int16_t channelCount = 0;
  char title[kMasterTextSize] = {};
  std::uint32_t start = 0;     // recorder seconds since 1980-01-01 00:00
  std::uint32_t duration = 0;  // seconds
  char identification[kMasterTextSize] = {};
  std::array<std::uint8_t, kMasterExtraSize> masterExtra{};  // kept from the file, never read
  std::array<ChannelRecord, kMaxChannels> channels{};
  std::array<ApplicationArea, kMaxApplicationAreas> appAreas{};
  std::string noteText;  // saved as application area 401; nothing writes it
  std::int32_t appAreaCount = 0;
  // Arrays of the recording the last open replaced, for the next open to read into; only an
  // open keeps them, so they are freed as soon as a recording is begun or grows otherwise.
  SpareChannelArrays spareArrays;

  // A recording holds the arrays of the channels it has and nothing more: the slots beyond the
  // channel count hold none, and arrays of a recording replaced are either freed or kept, within
  // the budget, for the next open. Every road that replaces a recording goes through
  // InitDataManager (built in place) or TakeRecording (built apart).

  // Begins a new recording: both texts and the start, no channels. The arrays of every slot and
  // the kept arrays are freed; the application-area table stays as it is.
  void InitDataManager(const std::string& title, const std::string& identification, std::uint32_t start);
  // A recording to build a new one in, apart from this one, which stays as it is: what
  // InitDataManager keeps of this one (the application areas, the note and the master
  // header's extra bytes) and no channel. Once built, TakeRecording puts it in this one's place.
  // The kept arrays are freed: they have room only beside the recording they were kept for.
  std::unique_ptr<CKVXDataManager> NewRecordingApart();
  // Replaces this recording by next, built apart (next keeps no arrays of its own). This one's
  // arrays are kept for the next open as far as keptRoom bytes take them, the rest freed, and
  // so are the arrays kept before: only an open passes room, what its budget leaves beside next.
  void TakeRecording(CKVXDataManager&& next, std::uint64_t keptRoom = 0) noexcept;
  // Adds a channel in the next slot with room for capacity epochs (the kept arrays are freed).
  // 0, or -1 when all slots are in use.
  int AddChannel(ChannelHeader header, std::uint32_t capacity);
  // Gives a channel in use fresh arrays of capacity epochs, nothing written (the kept arrays are
  // freed first). 0, or -1 when there is no such channel.
  int RenewChannel(int channel, std::uint32_t capacity);
  // Appends n values; -1 (storing nothing more) once the channel is full.
  int AppendChannelData(int channel, std::uint32_t n, const float* values);
  // Overwrites values[first .. first+n-1]; flags and counts are untouched. -1 when
  // part of the range lies beyond the channel's capacity (that part is not written).
  int SetChannelData(int channel, std::uint32_t first, std::uint32_t n, const float* values);
  // Clears the valid flag of the value appended last.
  int ClearLastValidFlag(int channel);
  // Gives an interval channel per-epoch values from its intervals: 1.0 with flag 1
  // inside an interval, 0.0 with flag 0 elsewhere. Its epochs are those of the first
  // channel of values; without one, LoneIntervalEpochs.
  void BuildIntervalChannel(int channel);
  // The epochs of an interval channel without a channel of values to take them from: its own
  // count, but no more than the recording lasts.
  std::uint32_t LoneIntervalEpochs(int channel) const;
  // Settles every channel's display maximum.
  void SetChannelScales();

  // Data files. Each failure shows a box naming the library function, then the
  // library's error text (or, when the stored file could not be put in place, the step
  // that failed and the system's reason), and returns the library's code.
  // Writes the recording to path (a link of the user's there is followed and stays); -1
  // when the user declined to overwrite.
  int SaveDataFile(const std::string& path);
  // Reads the recording at path, into the kept arrays where they fit, and keeps the arrays of
  // the recording it replaces within the budget. On any failure the recording in memory, the
  // recorder header and the demographics stay exactly as they were. On success the
  // demographics are the file's own (none when it has no demographics area).
  int OpenDataFile(const std::string& path);
  // 1 to go on (no file there, or the user agreed to overwrite it), 0 to stop; a name
  // that is no regular file (a folder, a device, a pipe), or a symbolic link of another
  // user's, is refused with a box saying so.
  int ConfirmOverwrite(const std::string& path);
  void ShowKvxError(int code);
  // Reading steps of OpenDataFile, on the open library file.
  int ReadMasterHeader();
  void ReadApplicationAreas();
  // Refuses a file whose channels and application areas would not fit the recording budget
  // (before any of them is read); takes the channels' arrays from spare.
  int ReadChannels(SpareChannelArrays& spare);

private:
  ChannelRecord* Slot(int channel);
  void Renew(ChannelRecord& slot, std::uint32_t capacity);
};

extern CKVXDataManager DataManager;

}  // namespace lt
