#pragma once
// Makes a fuzzed headers part of a data file pass its checksums, so that the input reaches the
// parsers behind them: the master header, the application areas, the channel directory, the
// channel headers and the channel blocks. The part is walked as it is laid out, as far as it goes.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lt::fuzz {

// Writes every checksum of headers to match its bytes (a channel block's to match the bytes of
// data where the block lies); the master header's data size is first made data's size, unless
// keepStatedSize.
void RepairHeadersChecksums(std::vector<std::uint8_t>& headers, std::span<const std::uint8_t> data,
                            bool keepStatedSize);

// The data part's size the master header states; none when the part is too short to state it.
std::optional<std::uint64_t> StatedDataSize(std::span<const std::uint8_t> headers);

}  // namespace lt::fuzz
