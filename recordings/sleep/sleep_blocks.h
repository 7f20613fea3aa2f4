#pragma once
// Sleep-block analysis: finds the main sleep periods of a recording (up to 60) from
// the per-epoch sleep, on-wrist and activity bits of the epoch ring. Epoch numbers
// count the analysed epochs from 1; with one-minute epochs they are minutes from
// the start of the recording.

#include <array>
#include <cstdint>

#include "recordings/sleep/epoch_ring.h"

namespace lt {

inline constexpr int kMaxSleepBlocks = 60;
// An epoch field of a block slot that holds no epoch.
inline constexpr std::uint32_t kNoEpoch = 0xFFFFFFFF;

// Bits of BlockState::flags.
inline constexpr std::uint16_t kBlockEpochSleep = 0x0001;
inline constexpr std::uint16_t kBlockInside = 0x0004;
inline constexpr std::uint16_t kBlockSettling = 0x0008;
inline constexpr std::uint16_t kBlockGapInside = 0x0010;
inline constexpr std::uint16_t kBlockOpen = 0x0800;

struct BlockState {
  std::uint32_t pending = 0;        // epochs pushed and not yet analysed
  std::uint32_t epoch = 0;          // number of the epoch analysed last
  std::uint32_t blockSleep = 0;     // sleep epochs counted in the open block
  std::uint32_t lastFullSleep = 0;  // epoch at which the 5-epoch window last held 5 sleep epochs
  std::uint16_t flags = 0;
  std::uint32_t offWrist = 0;  // off-wrist epochs in the current gap
  std::uint8_t count5 = 0;     // sleep epochs among the last 5, 20, 60, 120 on-wrist epochs
  std::uint8_t count20 = 0;
  std::uint8_t count60 = 0;
  std::uint8_t count120 = 0;
  std::uint8_t valid = 0;   // on-wrist epochs since the last gap, at most 121
  std::uint8_t blocks = 0;  // finished blocks stored
  std::uint32_t lastActive = 0;  // epoch of the last epoch with the activity bit
  std::uint8_t wasSleep = 0;     // 1 after a sleep epoch inside a block
  std::array<std::uint32_t, kMaxSleepBlocks> inBed{};
  std::array<std::uint32_t, kMaxSleepBlocks> outOfBed{};
  std::array<std::uint32_t, kMaxSleepBlocks> awakenings{};
  std::array<std::uint32_t, kMaxSleepBlocks> sleepStart{};
  std::array<std::uint32_t, kMaxSleepBlocks> sleepEnd{};
  std::array<std::uint32_t, kMaxSleepBlocks> sleepDuration{};
  std::uint32_t durationSnapshot = 0;  // blockSleep at the last full 5-epoch window in the block
};

// The blocks of the scoring run now or last made (read by the block summary).
extern BlockState SleepBlocks;

// Starts a run: every field of the state is reset and the ring emptied.
void BlockInit(BlockState& state, EpochRing& ring);
// Pushes a new newest word into the ring.
void BlockPushEpoch(BlockState& state, EpochRing& ring);
// Analyses the word n back.
void BlockStep(BlockState& state, EpochRing& ring, std::uint32_t n);
// Analyses what is pending and closes an open block.
void BlockFinish(BlockState& state, EpochRing& ring);

}  // namespace lt
