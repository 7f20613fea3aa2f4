#pragma once
// Receiving one frame of the cradle download after its leading byte was read: the
// sequence bytes, the block and its sum, with NAK and repetition of bad blocks.

#include <cstdint>

namespace lt {

// 0 when a good block is in dest (128 / 512 bytes); -1 on a time-out inside the block, a
// NAK that no frame answers, 100 failed tries, or Abort.
int ReceiveHeaderBlock(std::uint8_t* dest);
int ReceiveDataBlock(std::uint8_t* dest);

}  // namespace lt
