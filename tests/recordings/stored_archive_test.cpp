// The archive a save packs: standard deflate in a standard ZIP that other readers take back,
// with the entries, names and headers of the archives packed before (only the deflated bytes
// differ), and archives packed before still open as they did.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kvx_fixtures.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_layout.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// What a command printed, and whether it exited 0.
struct Ran {
  std::string output;
  bool ok = false;
};

Ran RunCommand(const std::string& command) {
  Ran ran;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) ran.output.append(buffer.data(), n);
  ran.ok = ::pclose(pipe) == 0;
  return ran;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Python's zipfile on the archive: its headers field by field (deflated sizes and offsets
// left out), each entry checked against its CRC-32 and against the working files given.
Ran DescribeWithPython(const std::string& archive, const std::string& headersFile, const std::string& dataFile) {
  return RunCommand("/usr/bin/python3 " + Quoted(test::SourceTreePath("tests/support/zip_entries.py")) + " " +
             Quoted(archive) + " " + Quoted(headersFile) + " " + Quoted(dataFile));
}

// Flags and float values of channels, as a data part holds them: quiet nights, busy days.
std::string ChannelValues(int channels, std::uint32_t epochs) {
  std::string part;
  std::uint32_t seed = 7;
  for (int k = 0; k < channels; ++k) {
    part.append(epochs, '\1');
    for (std::uint32_t i = 0; i < epochs; ++i) {
      seed = seed * 1103515245u + 12345u;
      const float v = (i % 1440) < 480 ? static_cast<float>((seed >> 16) % 8) : static_cast<float>((seed >> 16) % 1200) * 0.5f;
      char bytes[4];
      std::memcpy(bytes, &v, 4);
      part.append(bytes, 4);
    }
  }
  return part;
}

std::string Noise(std::size_t n) {
  std::string bytes(n, '\0');
  std::uint32_t seed = 99;
  for (char& c : bytes) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

class StoredArchives : public ::testing::Test {
protected:
  test::ScopedTempDir dir;
  std::string data = dir.file("data.$$$");
  std::string headers = dir.file("headers.$$$");

  // Working files with the given bytes, a time of their own (an odd second, which DOS time
  // cannot hold) and modes of their own.
  void WriteWorkingFiles(const std::string& headerBytes, const std::string& dataBytes) {
    test::WriteFileBytes(headers, headerBytes);
    test::WriteFileBytes(data, dataBytes);
    std::tm tm{};
    tm.tm_year = 121;
    tm.tm_mon = 5;
    tm.tm_mday = 15;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 31;
    tm.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, headers.c_str(), times, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, data.c_str(), times, 0), 0);
    ::chmod(headers.c_str(), 0600);
    ::chmod(data.c_str(), 0640);
  }
};

TEST_F(StoredArchives, OtherReadersTakeThemBackWithTheHeadersOfEarlierArchives) {
  const std::vector<std::uint8_t> emptyHeaders = EncodeHeadersPart(KvxHeadersPart{});
  struct Case {
    const char* what;
    std::string headers;
    std::string data;
  };
  const Case cases[] = {
      {"no channels", std::string(emptyHeaders.begin(), emptyHeaders.end()), ""},
      {"channel values in several deflate blocks", Noise(3000), ChannelValues(3, 60'000)},
      {"bytes that do not compress", Noise(100), Noise(200'000)},
  };
  for (const Case& c : cases) {
    WriteWorkingFiles(c.headers, c.data);
    const std::string ours = dir.file("ours.kvx"), earlier = dir.file("earlier.kvx");
    ASSERT_EQ(KvxPack(test::At(data), test::At(headers), ours), 0) << c.what;
    test::PackTheEarlierWay(data, headers, earlier);

    const Ran described = DescribeWithPython(ours, headers, data);
    EXPECT_TRUE(described.ok) << c.what << ": " << described.output;
    const Ran describedEarlier = DescribeWithPython(earlier, headers, data);
    ASSERT_TRUE(describedEarlier.ok) << c.what << ": " << describedEarlier.output;
    EXPECT_EQ(described.output, describedEarlier.output) << c.what;

    const Ran tested = RunCommand("unzip -tq " + Quoted(ours));
    EXPECT_TRUE(tested.ok) << c.what << ": " << tested.output;
    // Deflated as well as zlib deflates at the same level, or better.
    if (c.data.size() > 100'000) {
      EXPECT_LE(std::filesystem::file_size(ours), std::filesystem::file_size(earlier) * 102 / 100) << c.what;
    }
  }
}

// A part the container says holds more than its deflated bytes can give (deflate makes at most
// 1032 bytes of each) is refused before anything is read or made room for.
TEST_F(StoredArchives, AnEntryThatCannotHoldWhatItDeclaresIsRefusedBeforeItIsRead) {
  KvxHeadersPart sized;
  sized.dataSize = 64u << 20;
  const std::vector<std::uint8_t> headerPart = EncodeHeadersPart(sized);
  WriteWorkingFiles(std::string(headerPart.begin(), headerPart.end()), std::string(1000, 'x'));
  const std::string stored = dir.file("rec.kvx");
  ASSERT_EQ(KvxPack(test::At(data), test::At(headers), stored), 0);
  // The data entry's size, in its local header (22 bytes in) and central directory record (24).
  std::string bytes = test::ReadFileBytes(stored);
  int patched = 0;
  for (const auto& [signature, nameAt, sizeAt] : {std::tuple{std::string("PK\x03\x04", 4), 30, 22},
                                                  std::tuple{std::string("PK\x01\x02", 4), 46, 24}}) {
    for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
      if (bytes.compare(at + nameAt, 4, kKvxDataEntry) != 0) continue;
      const std::uint32_t claimed = sized.dataSize;
      std::memcpy(&bytes[at + sizeAt], &claimed, 4);
      ++patched;
    }
  }
  ASSERT_EQ(patched, 2);
  test::WriteFileBytes(stored, bytes);
  KvxDataStream stream;
  EXPECT_EQ(stream.Open(stored, sized.dataSize), kKvxDataChecksum);
  EXPECT_EQ(KvxUnpack(test::At(data), test::At(headers), stored), kKvxDataChecksum);
}

// The data part is inflated as it is read: reads in its order, reads that skip bytes and reads
// back before the last one (which start the part again) give its bytes and their CRC-32s; the
// read that reaches its end also checks the whole against what the container says.
TEST_F(StoredArchives, TheDataPartIsReadAsItStreams) {
  const std::string part = ChannelValues(3, 100'000) + Noise(70'001);
  KvxHeadersPart sized;
  sized.dataSize = part.size();
  const std::vector<std::uint8_t> headerPart = EncodeHeadersPart(sized);
  WriteWorkingFiles(std::string(headerPart.begin(), headerPart.end()), part);
  const std::string stored = dir.file("rec.kvx");
  ASSERT_EQ(KvxPack(test::At(data), test::At(headers), stored), 0);

  KvxDataStream stream;
  ASSERT_EQ(stream.Open(stored, part.size()), 0);
  const std::size_t size = part.size();
  const std::pair<std::size_t, std::size_t> reads[] = {
      {0, 1}, {1, 99'999}, {100'000, 300'000}, {700'000, 3}, {20, 400'000}, {size - 70'001, 70'001},
  };
  for (const auto& [offset, n] : reads) {
    std::string bytes(n, '\0');
    std::uint32_t crc = 0;
    ASSERT_EQ(stream.Read(bytes.data(), n, offset, crc), 0) << offset;
    EXPECT_EQ(bytes, part.substr(offset, n)) << offset;
    EXPECT_EQ(crc, KvxCrc({reinterpret_cast<const std::uint8_t*>(bytes.data()), n})) << offset;
  }
  std::uint32_t crc = 0;
  char beyond = 0;
  EXPECT_EQ(stream.Read(&beyond, 1, size, crc), kKvxReadError);

  // Deflated bytes that give more or fewer bytes than the container declares, or that end
  // before their stream does: known when the read reaches that far.
  const std::vector<std::uint8_t> bytes(part.begin(), part.end());
  const std::vector<std::uint8_t> deflated = test::Deflated(bytes);
  const std::vector<std::uint8_t> cut(deflated.begin(), deflated.begin() + static_cast<long>(deflated.size() / 2));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stored;
    std::uint64_t declared;
    int code;
  };
  const Case cases[] = {
      {"a byte more than declared", deflated, size - 1, kKvxDataChecksum},
      {"a byte fewer than declared", deflated, size + 1, kKvxDataChecksum},
      {"a stream cut in half", cut, size, kKvxCompressionError},
  };
  for (const Case& c : cases) {
    const auto declaredEnd = bytes.begin() + static_cast<long>(std::min<std::uint64_t>(c.declared, size));
    const std::vector<std::uint8_t> declared(bytes.begin(), declaredEnd);
    test::WriteCraftedZip(stored,
                          {{kKvxHeadersEntry, test::Deflated(headerPart), headerPart.size(), KvxCrc(headerPart), 0},
                           {kKvxDataEntry, c.stored, c.declared, KvxCrc(declared), 0}});
    KvxDataStream damaged;
    ASSERT_EQ(damaged.Open(stored, c.declared), 0) << c.what;
    std::string start(1000, '\0');
    EXPECT_EQ(damaged.Read(start.data(), start.size(), 0, crc), 0) << c.what;
    std::string rest(c.declared - start.size(), '\0');
    EXPECT_EQ(damaged.Read(rest.data(), rest.size(), start.size(), crc), c.code) << c.what;
  }
}

// A working file that is no regular file is refused at once, never waited on.
TEST_F(StoredArchives, AWorkingFileThatIsNoRegularFileIsRefused) {
  WriteWorkingFiles("h", "d");
  std::filesystem::remove(data);
  ASSERT_EQ(::mkfifo(data.c_str(), 0600), 0);
  EXPECT_EQ(KvxPack(test::At(data), test::At(headers), dir.file("rec.kvx")), kKvxOpenError);
  EXPECT_FALSE(std::filesystem::exists(dir.file("rec.kvx")));
}

}  // namespace
}  // namespace lt
