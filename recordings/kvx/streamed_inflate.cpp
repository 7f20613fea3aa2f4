#include "recordings/kvx/streamed_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <utility>

#include "recordings/kvx/kvx_errors.h"

namespace lt {
namespace {

// Stored bytes read at a time.
constexpr std::size_t kPiece = 256u << 10;
// Inflated at a time: zlib counts its output in 32 bits.
constexpr std::size_t kMostOut = 1u << 30;

}  // namespace

void StreamedInflate::StreamEnd::operator()(z_stream_s* stream) const {
  inflateEnd(stream);
  delete stream;
}

StreamedInflate::StreamedInflate(Source source)
    : source_(std::move(source)), stream_(new z_stream{}), piece_(new std::uint8_t[kPiece]) {
  // A ZIP entry is raw deflate: no zlib header, no Adler-32 (the container keeps a CRC-32).
  if (inflateInit2(stream_.get(), -MAX_WBITS) != Z_OK) {
    delete stream_.release();
    throw std::bad_alloc();
  }
}

StreamedInflate::~StreamedInflate() = default;
StreamedInflate::StreamedInflate(StreamedInflate&&) noexcept = default;
StreamedInflate& StreamedInflate::operator=(StreamedInflate&&) noexcept = default;

int StreamedInflate::Inflate(std::span<std::uint8_t> out, int shortCode) {
  z_stream& z = *stream_;
  while (!out.empty()) {
    const std::size_t now = std::min(out.size(), kMostOut);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(now);
    while (z.avail_out > 0) {
      if (streamEnded_) return shortCode;
      if (z.avail_in == 0 && !sourceEnded_) {
        const std::int64_t n = source_({piece_.get(), kPiece});
        if (n < 0) return static_cast<int>(n);
        sourceEnded_ = n == 0;
        z.next_in = piece_.get();
        z.avail_in = static_cast<uInt>(n);
        continue;
      }
      // Z_BUF_ERROR is no progress: the stored bytes ended before the stream did.
      const int rc = inflate(&z, Z_NO_FLUSH);
      if (rc == Z_MEM_ERROR) throw std::bad_alloc();
      if (rc == Z_STREAM_END) streamEnded_ = true;
      else if (rc != Z_OK) return kKvxCompressionError;
    }
    out = out.subspan(now);
  }
  return kKvxOk;
}

int StreamedInflate::End(int longCode) {
  std::uint8_t beyond = 0;
  const int rc = Inflate({&beyond, 1}, kKvxOk);
  return rc == kKvxOk && stream_->avail_out == 0 ? longCode : rc;
}

}  // namespace lt
