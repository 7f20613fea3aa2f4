#pragma once
// The ring of per-epoch flag words that the sleep-block analysis looks back into:
// 181 words, enough for the 60-epoch lookback plus the 120-epoch window.

#include <array>
#include <cstdint>

namespace lt {

inline constexpr int kEpochRingSize = 181;

// Bits of a ring word.
inline constexpr std::uint16_t kRingOnWrist = 0x8000;
inline constexpr std::uint16_t kRingSleep = 0x4000;
inline constexpr std::uint16_t kRingActivity = 0x0800;

struct EpochRing {
  std::uint8_t head = 0;  // slot of the next push
  std::uint8_t tail = 0;  // oldest slot once the ring is full
  std::array<std::uint16_t, kEpochRingSize> words{};
  std::uint32_t pushed = 0;  // pushes so far
};

// The ring of the scoring run now or last made.
extern EpochRing SleepEpochRing;

// Empties the ring (all words 0, nothing pushed).
void RingReset(EpochRing& ring);
// Adds a new newest word (0).
void RingPushEpoch(EpochRing& ring);
// ORs (mask & 0xF000) into `count` words going back from the word n back
// (0 = the newest). Words the ring no longer (or not yet) holds are skipped.
void RingSetFlagsBack(EpochRing& ring, std::uint32_t n, std::uint16_t mask, std::uint32_t count);
// The same, clearing (mask & 0xF000).
void RingClearFlagsBack(EpochRing& ring, std::uint32_t n, std::uint16_t mask, std::uint32_t count);
// The word n back masked with 0xF800; 0 for a word the ring does not hold.
std::uint16_t RingGetFlagsBack(const EpochRing& ring, std::uint32_t n);
// ORs the activity bit into the word n back when flag is true.
void RingSetActivityBack(EpochRing& ring, std::uint32_t n, bool flag);

}  // namespace lt
