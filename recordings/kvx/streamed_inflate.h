#pragma once
// Raw deflate, as a ZIP entry holds it, inflated as it streams into the buffers a reader gives
// in turn: whatever the size of the part, only the inflater's state (with its 32 KiB window)
// and one piece of the stored bytes are held besides, so an open never needs room for the
// whole part beside the arrays it fills.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

struct z_stream_s;

namespace lt {

class StreamedInflate {
public:
  // Gives the next stored bytes into a buffer: how many (at most its size), 0 at the end of
  // the stored bytes, or a negative code of kvx_errors.h.
  using Source = std::function<std::int64_t(std::span<std::uint8_t>)>;

  explicit StreamedInflate(Source source);
  ~StreamedInflate();
  StreamedInflate(StreamedInflate&&) noexcept;
  StreamedInflate& operator=(StreamedInflate&&) noexcept;

  // Fills out with the next inflated bytes: 0; kKvxCompressionError for bytes that are no
  // deflate (or end before the stream does); shortCode when the stream ends before out is
  // full; or the source's code.
  int Inflate(std::span<std::uint8_t> out, int shortCode);
  // 0 when the stream ends here, longCode when it holds more bytes, or a code as for Inflate.
  int End(int longCode);

private:
  struct StreamEnd {
    void operator()(z_stream_s* stream) const;
  };

  Source source_;
  std::unique_ptr<z_stream_s, StreamEnd> stream_;
  std::unique_ptr<std::uint8_t[]> piece_;
  bool sourceEnded_ = false;
  bool streamEnded_ = false;
};

}  // namespace lt
