/*
 * Finds up to 60 sleep blocks from the ring words. BlockPushEpoch adds a word and counts it as
 * pending. BlockStep analyses one word by distance back, numbering epochs from 1. It keeps sliding
 * sleep counts over the last 5, 20, 60 and 120 on-wrist epochs. A block opens when more than 17 of
 * the last 20 are sleep and ends when fewer than 6 of the last 60 are. Its slot records start,
 * end, duration, in-bed, out-of-bed and awakenings. An off-wrist gap clears the counts and may be
 * bridged if sleep resumes.
 */
#include "recordings/sleep/sleep_blocks.h"

#include <algorithm>

namespace lt {

BlockState SleepBlocks;

namespace {

void ClearWindows(BlockState& s) {
  s.count5 = s.count20 = s.count60 = s.count120 = 0;
  s.valid = 0;
}

void CountWindows(BlockState& s, const EpochRing& ring, std::uint32_t n) {
  // The current epoch is added first. Then each count drops the epoch that has just left its
  // window.
  if (s.flags & kBlockEpochSleep) {
    ++s.count5;
    ++s.count20;
    ++s.count60;
    ++s.count120;
  }
  struct Window {
    std::uint32_t width;
    std::uint8_t BlockState::*count;
  };
  static constexpr Window windows[] = {{120, &BlockState::count120},
                                       {60, &BlockState::count60},
                                       {20, &BlockState::count20},
                                       {5, &BlockState::count5}};
  for (const Window& w : windows) {
    std::uint8_t& count = s.*w.count;
    // The word width back leaves a window of that width. It is subtracted only when valid exceeds
    // the width, that is, when that word was counted after the last gap.
    if ((RingGetFlagsBack(ring, n + w.width) & kRingSleep) && s.valid > w.width && count > 0) --count;
  }
}

void OffWristEpoch(BlockState& s) {
  ClearWindows(s);
  // At the first epoch of a gap, the gap-inside flag records whether a block was running.
  if (s.offWrist == 0) {
    if (s.flags & kBlockInside)
      s.flags |= kBlockGapInside;
    else
      s.flags &= ~kBlockGapInside;
  }
  ++s.offWrist;
  // kBlockOpen stays set, so the block can later be bridged or ended.
  s.flags &= ~(kBlockInside | kBlockSettling);
}

// The first epoch from the sleep end on whose word carries the activity bit, looked
// for at the distance from the analysed epoch back from the newest word. Words the
// ring no longer holds count as without activity.
void ScanOutOfBed(BlockState& s, const EpochRing& ring, int b) {
  // The scan starts at the last full-sleep epoch and walks forward to the first epoch with
  // activity, or to the current epoch. Distances beyond the held words jump ahead: at epoch 500
  // with out 300, out becomes 320.
  const std::uint32_t deepest = std::min<std::uint32_t>(ring.pushed, kEpochRingSize) - 1;
  std::uint32_t& out = s.outOfBed[b];
  if (ring.pushed == 0) {
    out = std::max(out, s.epoch);
    return;
  }
  while (out < s.epoch) {
    const std::uint32_t distance = s.epoch - out;
    if (distance > deepest) {
      out = s.epoch - deepest;
      continue;
    }
    if (RingGetFlagsBack(ring, distance) & kRingActivity) break;
    ++out;
  }
}

void StoreBlock(BlockState& s, const EpochRing& ring) {
  // Past 60 blocks nothing is stored and blocks stays at 60.
  if (s.blocks >= kMaxSleepBlocks) return;
  const int b = s.blocks;
  // The duration is the sleep count at the last full 5-epoch window, so sleep after it is left
  // out.
  s.sleepDuration[b] = s.durationSnapshot;
  s.sleepEnd[b] = s.lastFullSleep;
  s.outOfBed[b] = s.lastFullSleep;
  ScanOutOfBed(s, ring, b);
  ++s.blocks;
}

// The block being slept ends.
void EndBlock(BlockState& s, const EpochRing& ring) {
  s.flags &= ~(kBlockInside | kBlockOpen);
  StoreBlock(s, ring);
  s.offWrist = 0;
  s.blockSleep = 0;
}

// A block interrupted by an off-wrist gap ends without having resumed.
void EndInterruptedBlock(BlockState& s, const EpochRing& ring) {
  s.flags &= ~(kBlockGapInside | kBlockOpen);
  StoreBlock(s, ring);
  s.blockSleep = 0;
  s.offWrist = 0;
}

void Onset(BlockState& s) {
  s.flags |= kBlockInside | kBlockOpen;
  if ((s.flags & kBlockGapInside) && s.offWrist != 0) {
    // The gap was short enough: the block goes on, the gap counting as sleep.
    s.blockSleep += s.offWrist + s.count20;
  } else {
    s.blockSleep = s.count20;
    if (s.blocks < kMaxSleepBlocks) {
      // The start lies the counted sleep plus 3 epochs back: onset at epoch 100 with count20 18
      // gives 79. It is clipped at 0.
      const std::int64_t start = std::int64_t(s.epoch) - s.blockSleep - 3;
      s.sleepStart[s.blocks] = std::uint32_t(std::max<std::int64_t>(start, 0));
      // in-bed is written once per slot, to the last epoch that showed activity.
      if (s.inBed[s.blocks] == kNoEpoch) s.inBed[s.blocks] = s.lastActive;
    }
  }
  s.offWrist = 0;
}

}  // namespace

void BlockInit(BlockState& state, EpochRing& ring) {
  state = BlockState{};
  for (auto* field : {&state.inBed, &state.outOfBed, &state.sleepStart, &state.sleepEnd, &state.sleepDuration})
    field->fill(kNoEpoch);
  RingReset(ring);
}

void BlockPushEpoch(BlockState& state, EpochRing& ring) {
  RingPushEpoch(ring);
  ++state.pending;
}

void BlockStep(BlockState& s, EpochRing& ring, std::uint32_t n) {
  ++s.epoch;
  const std::uint16_t word = RingGetFlagsBack(ring, n);
  // lastActive is updated even for off-wrist epochs.
  if (word & kRingActivity) s.lastActive = s.epoch;
  if (s.pending > 0) --s.pending;
  if (!(word & kRingOnWrist)) {
    OffWristEpoch(s);
    return;
  }

  if (word & kRingSleep)
    s.flags |= kBlockEpochSleep;
  else
    s.flags &= ~kBlockEpochSleep;
  // valid is capped at 121 so the 120-epoch window can still drop its oldest epoch.
  if (s.valid < 121) ++s.valid;
  CountWindows(s, ring, n);
  if (s.count5 == 5) s.lastFullSleep = s.epoch;

  const bool fewSleep = s.count60 < 6 && s.valid >= 60;
  if (s.flags & kBlockSettling) {
    // Settling ends only after 120 on-wrist epochs, at least 109 of them sleep.
    if (s.count120 >= 109 && s.valid >= 120) {
      s.flags &= ~kBlockSettling;
      s.offWrist = 0;
    }
  } else {
    // A gap longer than 120 epochs is forgotten, so a later onset starts a new block instead of
    // bridging.
    if (s.offWrist > 120) s.offWrist = 0;
    if (fewSleep) {
      s.flags |= kBlockSettling;
      // The stretch after a gap ended without an onset: the interrupted block ends.
      if (s.offWrist != 0 && (s.flags & kBlockGapInside)) EndInterruptedBlock(s, ring);
      s.offWrist = 0;
    }
  }

  if (s.flags & kBlockInside) {
    if (fewSleep) {
      EndBlock(s, ring);
    } else {
      if (s.flags & kBlockEpochSleep) {
        ++s.blockSleep;
        s.wasSleep = 1;
      } else if (s.wasSleep == 1) {
        s.wasSleep = 0;
        if (s.blocks < kMaxSleepBlocks) ++s.awakenings[s.blocks];
      }
      if (s.count5 == 5) s.durationSnapshot = s.blockSleep;
    }
  }

  if (!(s.flags & kBlockInside) && s.count20 > 17 && s.valid > 19) Onset(s);
}

void BlockFinish(BlockState& s, EpochRing& ring) {
  // Pending words are analysed from the oldest (k = pending - 1) to the newest (k = 0). Each step
  // lowers pending, but the loop bounds are fixed at its start.
  for (std::int64_t k = std::int64_t(s.pending) - 1; k >= 0; --k) BlockStep(s, ring, std::uint32_t(k));
  if (s.flags & kBlockOpen) {
    // A gap-interrupted block is ended first. A block still running is ended after it.
    if (s.offWrist != 0 && (s.flags & kBlockGapInside)) EndInterruptedBlock(s, ring);
    if (s.flags & kBlockInside) EndBlock(s, ring);
  }
  ClearWindows(s);
}

}  // namespace lt
