#pragma once
// Raw deflate, as a ZIP entry holds it, of parts held whole in memory: one call compresses
// a part, one inflates a stored part into exactly the size its container gives it. Whole
// buffers let libdeflate do both several times faster than zlib's streaming, in standard
// deflate that any ZIP reader inflates.

#include <cstdint>
#include <span>

#include "recordings/kvx/byte_buffer.h"

namespace lt {

// The part deflated at the file's level.
ByteBuffer KvxDeflate(std::span<const std::uint8_t> part);

// Inflates deflated into out, which it must fill exactly: 0, kKvxCompressionError for a
// stream that is not deflate, or sizeCode when it holds fewer or more bytes than out.
int KvxInflate(std::span<const std::uint8_t> deflated, std::span<std::uint8_t> out, int sizeCode);

}  // namespace lt
