#pragma once
// Memory for a part of a data file held whole (tens of megabytes for a year of minutes),
// left uncleared since a part is written over in full.
//
// Fresh memory costs a page fault for every 4 KiB the first time it is written, which on
// some systems (virtual machines above all) takes longer than inflating the bytes put
// there. So a large buffer is mapped on its own, asks for huge pages, and when it is
// released its mapping is kept for the next large buffer (at most two are kept, the
// system free to take their pages back whenever it needs them): saving again then writes
// into memory already there, as the heap does for smaller blocks. (An open inflates its
// data part into the recording's arrays instead, and holds no such buffer.)

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace lt {

// Whether a large buffer's mapping is kept for the next buffer once it is released: not for
// memory that must be given back whole when its work is done.
enum class KeepMapping { Yes, No };

// Gives a buffer's memory back: to the kept mappings or the system (mapped is its length), or
// to the heap (0).
struct ByteBufferRelease {
  std::size_t mapped = 0;
  KeepMapping keep = KeepMapping::Yes;
  void operator()(std::uint8_t* p) const;
};

class ByteBuffer {
public:
  ByteBuffer() = default;
  // Throws std::bad_alloc when the memory cannot be had.
  explicit ByteBuffer(std::size_t size, KeepMapping keep = KeepMapping::Yes);

  std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  std::span<const std::uint8_t> view() const { return {bytes_.get(), size_}; }
  std::span<std::uint8_t> span() const { return {bytes_.get(), size_}; }
  // Keeps the first size bytes only (the memory stays as it is).
  void shrink(std::size_t size) { size_ = size < size_ ? size : size_; }

private:
  std::unique_ptr<std::uint8_t[], ByteBufferRelease> bytes_;
  std::size_t size_ = 0;
};

}  // namespace lt
