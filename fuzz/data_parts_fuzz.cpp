// The two parts of a data file with every checksum made right, so that the input reaches
// the parsers behind the checksums: the master header, the application areas, the channel
// directory, the channel headers and the channel blocks. The input is the headers part's
// length (u32, little-endian), the headers part, then the data part; the parts are packed
// into a stored file (deflated, as saving does, but without the save's flush to disk) and
// opened as the program opens one.

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/headers_checksums.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_container.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the two parts as the entries of a new archive at path.
bool Pack(const Bytes& headers, const Bytes& data, const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const auto& [name, part] : {std::pair{lt::kKvxHeadersEntry, &headers}, std::pair{lt::kKvxDataEntry, &data}}) {
    zip_source_t* source = zip_source_buffer(archive, part->data(), part->size(), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) == 0) return true;
  zip_discard(archive);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  if (size < 4) return 0;
  const std::size_t headersSize = std::min<std::size_t>(lt::GetU32LE(data), size - 4);
  Bytes headers(data + 4, data + 4 + headersSize);
  const Bytes dataPart(data + 4 + headersSize, data + size);
  lt::fuzz::RepairHeadersChecksums(headers, dataPart, false);
  const std::string path = lt::fuzz::Folder() + "/input.kvx";
  if (!Pack(headers, dataPart, path)) return 0;
  auto recording = std::make_unique<lt::CKVXDataManager>();
  recording->OpenDataFile(path);
  return 0;
}
