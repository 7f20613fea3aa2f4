#pragma once
// Recordings and data files for the data-file tests: a sample recording that uses
// every kind of channel, a comparison of two recordings, and a way to alter the
// parts of a stored file (to build bad input from a good file).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "recordings/data_manager.h"
#include "recordings/kvx/file_io.h"
#include "recordings/kvx/kvx_layout.h"

namespace lt::test {

// A working file named by its path, for tests that keep working files in folders of their own.
inline WorkingFile At(const std::string& path) { return {AT_FDCWD, path}; }

// A recording of epochs minutes: ZCM and PIM with gaps (10000.0) and a cleared flag,
// light (no automatic range), sleep (two-state), and sleep blocks (interval channel).
void FillSampleRecording(CKVXDataManager& dm, std::uint32_t epochs);

// Channels, values (bit for bit), flags, intervals, texts, start, duration and the
// first count entries of the application-area table.
void ExpectSameRecording(const CKVXDataManager& expected, const CKVXDataManager& actual);

// Unpacks the stored file at path, lets alter change its parts, and packs it again.
void AlterStoredFile(const std::string& path,
                     const std::function<void(KvxHeadersPart& headers, std::vector<std::uint8_t>& data)>& alter);

// Builds a stored file from library calls made by fill on freshly made working files.
void BuildStoredFile(const std::string& path, const std::function<void()>& fill);

// Packs the two working files into path as data files were packed before: by libzip from
// the files themselves, deflated by zlib at the file's level.
void PackTheEarlierWay(const std::string& dataFile, const std::string& headersFile, const std::string& path);

// A ZIP written by other means, with the named entries stored uncompressed.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

// An entry of a crafted ZIP: its stored bytes and what it declares of them, which need not
// agree, and a run of zero bytes after the stored ones that the file holds as a hole (so a
// run of a gigabyte costs no disk). The stored size counts the run.
struct CraftedEntry {
  std::string name;
  std::vector<std::uint8_t> stored;
  std::uint64_t size = 0;  // declared size before deflating
  std::uint32_t crc = 0;   // declared CRC-32 of those bytes
  std::uint64_t run = 0;
};
// Writes the entries, deflated, one after another, then the central directory and the end
// record (no ZIP64: every offset and size must fit 32 bits).
void WriteCraftedZip(const std::string& path, const std::vector<CraftedEntry>& entries);

// Raw deflate of bytes at the file's level.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& bytes);
// Raw deflate of mebibytes of zero bytes, made without holding them (a block of a mebibyte
// that stands alone, repeated): about a kilobyte for each, as a deflate bomb is made.
std::vector<std::uint8_t> DeflatedZeros(std::uint64_t mebibytes);
// CRC-32 of n zero bytes.
std::uint32_t ZerosCrc(std::uint64_t n);

// The headers part of a file of channels channels of values, epochs each, all zero: their
// blocks one after another, or all at offset 0 when shared; the master header gives the data
// part the size of the blocks one after another.
KvxHeadersPart ZeroChannels(int channels, std::uint32_t epochs, bool shared);
// Writes the stored file of a headers part and a data part of zeros as large as it says.
void WriteZeroDataFile(const std::string& path, const KvxHeadersPart& headers);

}  // namespace lt::test
