/*
 * Compresses and inflates parts held whole in memory as raw deflate through libdeflate. Each call
 * allocates its own compressor or decompressor, held by a unique_ptr whose deleter frees it on
 * every return, so calls share no state. A failed allocation throws std::bad_alloc.
 */
#include "recordings/kvx/whole_deflate.h"

#include <libdeflate.h>

#include <new>

#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_errors.h"

namespace lt {
namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

ByteBuffer KvxDeflate(std::span<const std::uint8_t> part) {
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(kKvxDeflateLevel));
  if (!compressor) throw std::bad_alloc();
  // Room for the worst case; only the pages the stream fills are ever touched.
  ByteBuffer out(libdeflate_deflate_compress_bound(compressor.get(), part.size()));
  // Keeps only the bytes the stream took; the bound above gives the compressor room for any part.
  out.shrink(libdeflate_deflate_compress(compressor.get(), part.data(), part.size(), out.data(), out.size()));
  return out;
}

int KvxInflate(std::span<const std::uint8_t> deflated, std::span<std::uint8_t> out, int sizeCode) {
  const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw std::bad_alloc();
  switch (libdeflate_deflate_decompress(decompressor.get(), deflated.data(), deflated.size(), out.data(), out.size(),
                                        nullptr)) {
    case LIBDEFLATE_SUCCESS: return kKvxOk;
    // With no count of bytes asked for, libdeflate needs out filled exactly: a stream that ends
    // short of it or runs past it is a size mismatch.
    case LIBDEFLATE_SHORT_OUTPUT:
    case LIBDEFLATE_INSUFFICIENT_SPACE: return sizeCode;
    // Any other result is bytes that are not valid deflate.
    default: return kKvxCompressionError;
  }
}

}  // namespace lt
