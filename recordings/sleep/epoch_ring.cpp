/*
 * Keeps 181 flag words in a fixed ring and addresses them by distance back from the newest push.
 * Every read and flag change finds its slot through SlotBack. Distances at or beyond the number of
 * words pushed so far are skipped, or read as 0. Set and clear touch only the top four bits, and
 * the activity bit is only ever ORed in.
 */
#include "recordings/sleep/epoch_ring.h"

#include <algorithm>

namespace lt {

EpochRing SleepEpochRing;

namespace {

// Words that can be reached going back from the newest.
std::uint32_t HeldWords(const EpochRing& ring) {
  // pushed counts every push, so after 200 pushes only 181 words are reachable.
  return std::min<std::uint32_t>(ring.pushed, kEpochRingSize);
}

int SlotBack(const EpochRing& ring, std::uint32_t n) {
  // head is the slot of the next push, so the newest word sits one before it. For example, head 5
  // and n 7 give -3, which wraps to 178.
  int slot = int(ring.head) - int(n) - 1;
  return slot < 0 ? slot + kEpochRingSize : slot;
}

template <typename Change>
void ChangeFlagsBack(EpochRing& ring, std::uint32_t n, std::uint32_t count, Change change) {
  const std::uint32_t held = HeldWords(ring);
  if (n >= held) return;
  // The count is clipped to the held words: with 10 held, n 8 and count 5, only words 8 and 9
  // change.
  const std::uint32_t last = n + std::min(count, held - n);
  for (std::uint32_t k = n; k < last; ++k) {
    std::uint16_t& word = ring.words[SlotBack(ring, k)];
    word = change(word);
  }
}

}  // namespace

void RingReset(EpochRing& ring) {
  ring = EpochRing{};
}

void RingPushEpoch(EpochRing& ring) {
  ring.words[ring.head] = 0;
  ring.head = ring.head == kEpochRingSize - 1 ? 0 : ring.head + 1;
  // tail starts following head only once 181 words have been pushed, that is, when this push
  // overwrites the oldest word.
  if (ring.pushed > kEpochRingSize - 1) ring.tail = ring.tail == kEpochRingSize - 1 ? 0 : ring.tail + 1;
  ++ring.pushed;
}

void RingSetFlagsBack(EpochRing& ring, std::uint32_t n, std::uint16_t mask, std::uint32_t count) {
  // The activity bit 0x0800 lies outside this mask, so the set and clear helpers cannot change it.
  const std::uint16_t bits = mask & 0xF000;
  ChangeFlagsBack(ring, n, count, [bits](std::uint16_t w) { return std::uint16_t(w | bits); });
}

void RingClearFlagsBack(EpochRing& ring, std::uint32_t n, std::uint16_t mask, std::uint32_t count) {
  const std::uint16_t bits = mask & 0xF000;
  ChangeFlagsBack(ring, n, count, [bits](std::uint16_t w) { return std::uint16_t(w & ~bits); });
}

std::uint16_t RingGetFlagsBack(const EpochRing& ring, std::uint32_t n) {
  if (n >= HeldWords(ring)) return 0;
  return ring.words[SlotBack(ring, n)] & 0xF800;
}

void RingSetActivityBack(EpochRing& ring, std::uint32_t n, bool flag) {
  if (!flag || n >= HeldWords(ring)) return;
  ring.words[SlotBack(ring, n)] |= kRingActivity;
}

}  // namespace lt
