#include "recordings/kvx/streamed_inflate.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <utility>

#include "recordings/kvx/kvx_errors.h"

namespace lt {
namespace {

// Stored bytes read at a time.
constexpr std::size_t kPiece = 256u << 10;
// Inflated at a time: the inflater counts its output in 32 bits.
constexpr std::size_t kMostOut = 1u << 30;

}  // namespace

StreamedInflate::StreamedInflate(Source source)
    : source_(std::move(source)), state_(std::make_unique<inflate_state>()), piece_(new std::uint8_t[kPiece]) {
  isal_inflate_init(state_.get());
  state_->crc_flag = ISAL_DEFLATE;
}

StreamedInflate::~StreamedInflate() = default;
StreamedInflate::StreamedInflate(StreamedInflate&&) noexcept = default;
StreamedInflate& StreamedInflate::operator=(StreamedInflate&&) noexcept = default;

int StreamedInflate::Refill() {
  const std::int64_t n = source_({piece_.get(), kPiece});
  if (n < 0) return static_cast<int>(n);
  if (n == 0) sourceEnded_ = true;
  state_->next_in = piece_.get();
  state_->avail_in = static_cast<std::uint32_t>(n);
  return kKvxOk;
}

int StreamedInflate::Inflate(std::span<std::uint8_t> out, int shortCode) {
  inflate_state& s = *state_;
  while (!out.empty()) {
    const std::size_t now = std::min(out.size(), kMostOut);
    s.next_out = out.data();
    s.avail_out = static_cast<std::uint32_t>(now);
    while (s.avail_out > 0) {
      if (s.block_state == ISAL_BLOCK_FINISH) return shortCode;
      if (s.avail_in == 0 && !sourceEnded_) {
        if (int rc = Refill(); rc != kKvxOk) return rc;
        continue;
      }
      // Called also once the stored bytes are all given: the inflater holds some of them.
      const std::uint32_t given = s.avail_in, room = s.avail_out;
      const std::int32_t bitsHeld = s.read_in_length;
      const isal_block_state stage = s.block_state;
      if (isal_inflate(&s) < 0) return kKvxCompressionError;
      // Stored bytes that end before the stream does, or that move it no further, are no deflate.
      if (s.avail_in == given && s.avail_out == room && s.read_in_length == bitsHeld && s.block_state == stage)
        return kKvxCompressionError;
    }
    out = out.subspan(now);
  }
  return kKvxOk;
}

int StreamedInflate::End(int longCode) {
  std::uint8_t beyond = 0;
  const int rc = Inflate({&beyond, 1}, kKvxOk);
  return rc == kKvxOk && state_->avail_out == 0 ? longCode : rc;
}

}  // namespace lt
