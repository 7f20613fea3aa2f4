// A data file whose container and master header state sizes that may lie, so that the fuzzer
// reaches files that claim far more than they hold: the master header's data size and the
// data entry's declared size as the input gives them, and stored bytes that run on after the
// data entry's deflated part. Every checksum is made right (as for data_parts_fuzz), and the
// archive is written as saving writes one.
//
// Input: options (u8: bit 0, the master header's data size is kept as stated, not made the
// data part's; bit 1, the data entry declares the master header's data size, not the part's),
// the run of zero bytes after the data entry's deflated part (u16, KiB), the headers part's
// length (u32), the headers part, the data part; integers little-endian.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/headers_checksums.h"
#include "platform/files/file_descriptor.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_layout.h"
#include "recordings/kvx/whole_deflate.h"
#include "recordings/kvx/zip_writer.h"

namespace {

constexpr std::size_t kFixed = 1 + 2 + 4;
// The run stays far below the cap on written files.
constexpr std::size_t kMostRun = 8u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  if (size < kFixed) return 0;
  const bool keepStatedSize = data[0] & 1;
  const bool declareStatedSize = data[0] & 2;
  const std::size_t run = std::min<std::size_t>(std::size_t{lt::GetU16LE(data + 1)} << 10, kMostRun);
  const std::size_t headersSize = std::min<std::size_t>(lt::GetU32LE(data + 3), size - kFixed);
  std::vector<std::uint8_t> headers(data + kFixed, data + kFixed + headersSize);
  const std::span<const std::uint8_t> dataPart(data + kFixed + headersSize, data + size);
  lt::fuzz::RepairHeadersChecksums(headers, dataPart, keepStatedSize);

  const lt::ByteBuffer headersDeflated = lt::KvxDeflate(headers);
  const lt::ByteBuffer dataDeflated = lt::KvxDeflate(dataPart);
  std::vector<std::uint8_t> dataStored(dataDeflated.data(), dataDeflated.data() + dataDeflated.size());
  dataStored.resize(dataStored.size() + run, 0);
  const std::uint64_t declared = declareStatedSize ? lt::fuzz::StatedDataSize(headers).value_or(0) : dataPart.size();
  const lt::ZipEntryOut entries[2] = {
      {lt::kKvxHeadersEntry, headersDeflated.view(), lt::KvxCrc(headers), headers.size(), 0, 0100600},
      {lt::kKvxDataEntry, dataStored, lt::KvxCrc(dataPart), declared, 0, 0100600},
  };
  const std::string path = lt::fuzz::Folder() + "/input.kvx";
  {
    const lt::Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0 || lt::WriteZipArchive(file.get(), entries) != 0) return 0;
  }
  auto recording = std::make_unique<lt::CKVXDataManager>();
  recording->OpenDataFile(path);
  return 0;
}
