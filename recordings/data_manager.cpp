/*
 * Holds the one recording's channel slots and their arrays, with the calls that fill, replace and
 * scale them. Channels take slots in order up to kMaxChannels. AppendChannelData advances a slot's
 * written count, epoch count and the duration, while SetChannelData only overwrites values.
 * AddChannel, RenewChannel and InitDataManager free the spare arrays before giving slots new ones.
 * A recording built apart by NewRecordingApart replaces this one through TakeRecording. Interval
 * channels are built from the channels of values, and SetChannelScales settles display maxima
 * after the values are in place.
 */
#include "recordings/data_manager.h"

#include <algorithm>

#include "recordings/byte_fields.h"

namespace lt {

CKVXDataManager DataManager;

void ChannelRecord::Allocate(std::uint32_t n) {
  // Freed before the new ones are made: assign would keep a longer recording's memory.
  Free();
  values.resize(n);
  valid.resize(n);
  capacity = n;
}

void ChannelRecord::Free() noexcept {
  // Assigned fresh arrays: clear() would keep their memory.
  values = std::vector<float>();
  valid = std::vector<std::uint8_t>();
  capacity = 0;
}

ChannelRecord* CKVXDataManager::Slot(int channel) {
  // Null for a negative channel, one at or past channelCount, or one past the slot array.
  if (channel < 0 || channel >= channelCount || channel >= kMaxChannels) return nullptr;
  return &channels[static_cast<std::size_t>(channel)];
}

void CKVXDataManager::InitDataManager(const std::string& newTitle, const std::string& newIdentification,
                                      std::uint32_t newStart) {
  CopyFixedText(title, newTitle);
  CopyFixedText(identification, newIdentification);
  start = newStart;
  channelCount = 0;
  spareArrays.Release();
  for (ChannelRecord& slot : channels) slot.Free();
}

std::unique_ptr<CKVXDataManager> CKVXDataManager::NewRecordingApart() {
  spareArrays.Release();
  auto next = std::make_unique<CKVXDataManager>();
  next->masterExtra = masterExtra;
  next->appAreas = appAreas;
  next->appAreaCount = appAreaCount;
  next->noteText = noteText;
  return next;
}

void CKVXDataManager::TakeRecording(CKVXDataManager&& next, std::uint64_t keptRoom) noexcept {
  SpareChannelArrays kept = std::move(spareArrays);
  // The arrays kept before are released first, so only this recording's arrays are measured
  // against keptRoom; with keptRoom 0 nothing is kept.
  kept.Release();
  for (ChannelRecord& slot : channels) {
    kept.Keep(slot.values, keptRoom);
    kept.Keep(slot.valid, keptRoom);
  }
  // Frees whatever of this one was not kept.
  *this = std::move(next);
  // Set after the move, which put next's spare arrays in this one's place.
  spareArrays = std::move(kept);
}

int CKVXDataManager::AddChannel(ChannelHeader header, std::uint32_t capacity) {
  // A count outside the slot range also refuses, rather than indexing with it.
  if (channelCount < 0 || channelCount >= kMaxChannels) return -1;
  ChannelRecord& slot = channels[static_cast<std::size_t>(channelCount)];
  slot.header = header;
  Renew(slot, capacity);
  ++channelCount;
  return 0;
}

int CKVXDataManager::RenewChannel(int channel, std::uint32_t capacity) {
  ChannelRecord* slot = Slot(channel);
  if (!slot) return -1;
  Renew(*slot, capacity);
  return 0;
}

void CKVXDataManager::Renew(ChannelRecord& slot, std::uint32_t capacity) {
  // Kept arrays have room only beside the recording they were kept for.
  spareArrays.Release();
  slot.written = 0;
  slot.Allocate(capacity);
}

int CKVXDataManager::AppendChannelData(int channel, std::uint32_t n, const float* newValues) {
  ChannelRecord* slot = Slot(channel);
  if (!slot) return -1;
  for (std::uint32_t i = 0; i < n; ++i) {
    // The values stored before this return stay, but the epoch count and duration are not updated
    // on this path.
    if (slot->written >= slot->capacity) return -1;
    slot->values[slot->written] = newValues[i];
    slot->valid[slot->written] = 1;
    ++slot->written;
  }
  slot->header.epochCount = slot->written;
  // The duration follows the channel appended to last: 1440 epochs of 60 s give 86400 s.
  duration = slot->header.epochCount * slot->header.epochLength;
  return 0;
}

int CKVXDataManager::SetChannelData(int channel, std::uint32_t first, std::uint32_t n, const float* newValues) {
  ChannelRecord* slot = Slot(channel);
  if (!slot) return -1;
  // With capacity 100, first 90 and n 20, the first 10 values are written and -1 is returned;
  // first 100 and n 0 returns 0.
  if (first >= slot->capacity) return n == 0 ? 0 : -1;
  const std::uint32_t fits = std::min(n, slot->capacity - first);
  std::copy(newValues, newValues + fits, slot->values.begin() + first);
  return fits == n ? 0 : -1;
}

int CKVXDataManager::ClearLastValidFlag(int channel) {
  ChannelRecord* slot = Slot(channel);
  if (!slot) return -1;
  // Nothing is cleared before the first append or when written runs past the arrays.
  if (slot->written > 0 && slot->written <= slot->capacity) slot->valid[slot->written - 1] = 0;
  return 0;
}

void CKVXDataManager::BuildIntervalChannel(int channel) {
  ChannelRecord* slot = Slot(channel);
  if (!slot) return;
  ChannelHeader& h = slot->header;
  const ChannelRecord* timeBase = nullptr;
  for (int j = 0; j < channelCount && j < kMaxChannels; ++j) {
    if (channels[static_cast<std::size_t>(j)].header.type != kTypeSleepBlocks) {
      timeBase = &channels[static_cast<std::size_t>(j)];
      break;
    }
  }
  // At least 1, since the interval seconds are divided by it below.
  const std::uint32_t epochLength = std::max<std::uint32_t>(timeBase ? timeBase->header.epochLength : h.epochLength, 1);
  if (timeBase) {
    // As long as the epochs the time base holds, never longer than its arrays.
    h.epochCount = timeBase->HeldEpochs();
    h.epochLength = timeBase->header.epochLength;
  } else {
    h.epochCount = LoneIntervalEpochs(channel);
  }
  // Fresh arrays also when no other channel gives the time base, so the marking
  // below never runs past the slot's arrays.
  slot->Allocate(h.epochCount);

  // Clamped to the arrays, whatever count the header holds.
  const int count = std::clamp<int>(h.intervalCount, 0, kMaxIntervals);
  for (int i = 0; i < count; ++i) {
    // Integer division: with 30 s epochs, an interval from 95 s to 185 s marks epochs 3, 4 and 5.
    const std::uint32_t s = slot->intervalStarts[static_cast<std::size_t>(i)] / epochLength;
    const std::uint32_t e = slot->intervalEnds[static_cast<std::size_t>(i)] / epochLength;
    // An interval that ends exactly at the end of the recording is kept.
    if (s >= e || e > h.epochCount) continue;
    std::fill(slot->values.begin() + s, slot->values.begin() + e, 1.0f);
    std::fill(slot->valid.begin() + s, slot->valid.begin() + e, std::uint8_t{1});
  }
}

std::uint32_t CKVXDataManager::LoneIntervalEpochs(int channel) const {
  const ChannelHeader& h = channels[static_cast<std::size_t>(channel)].header;
  const std::uint32_t epochLength = std::max<std::uint32_t>(h.epochLength, 1);
  // Rounded up, so a partial last epoch counts: 100 s in 30 s epochs gives 4.
  const std::uint64_t lasts = (std::uint64_t{duration} + epochLength - 1) / epochLength;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(h.epochCount, lasts));
}

void CKVXDataManager::SetChannelScales() {
  for (int k = 0; k < channelCount && k < kMaxChannels; ++k) {
    ChannelRecord& slot = channels[static_cast<std::size_t>(k)];
    ChannelHeader& h = slot.header;
    // The stored text may fill its field, so the last byte is forced to end it.
    h.tag[9] = '\0';
    h.description[65] = '\0';

    // Each rule applies in turn: a type-25 channel gets 2500.0 whatever its class.
    if (h.channelClass == kClassTwoState) {
      h.displayMax = 1.0f;
      h.rangeFlag = 1;
    }
    if (h.channelClass == kClassMaxTwo) {
      h.displayMax = 2.0f;
      h.rangeFlag = 1;
    }
    if (h.type == kTypeFixed2500) {
      h.displayMax = 2500.0f;
      h.rangeFlag = 1;
    }

    // Only classes 0 and kClassAutoRange reach here, and only while the range is unsettled.
    if (h.channelClass < kClassFixedRange && h.type != kTypeNoAutoRange && h.type != kTypeFixed2500 &&
        h.rangeFlag == 0) {
      const std::uint32_t n = slot.HeldEpochs();
      float m = 0.0f;
      for (std::uint32_t i = 0; i < n; ++i) m = std::max(m, slot.values[i]);
      float p = 1.0f;
      while (m > p) p *= 2.0f;
      h.displayMax = p;
      h.rangeFlag = 1;
    }

    // These floors apply after every rule above, raising a smaller maximum however it was set.
    if (h.type == kTypePim32 && h.displayMax < 1000.0f) h.displayMax = 1000.0f;
    if (h.type == kTypeZcm && h.displayMax < 64.0f) h.displayMax = 64.0f;
  }
}

}  // namespace lt
