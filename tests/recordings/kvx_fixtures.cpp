#include "kvx_fixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>

#include "recordings/byte_fields.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_library.h"
#include "support/temp_dir.h"

namespace lt::test {
namespace {

ChannelHeader Header(const char* tag, const char* description, std::uint16_t type, std::uint16_t channelClass,
                     std::uint32_t epochLength) {
  ChannelHeader h;
  CopyFixedText(h.tag, tag);
  CopyFixedText(h.description, description);
  CopyFixedText(h.maker, "KVX");
  CopyFixedText(h.serial, "0012345");
  CopyFixedText(h.firmware, "0712");
  h.type = type;
  h.channelClass = channelClass;
  h.auxCode = 1;
  h.epochLength = epochLength;
  return h;
}

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

void FillSampleRecording(CKVXDataManager& dm, std::uint32_t epochs) {
  dm.InitDataManager("Zidiravez Data File", "Subject 7", 1'400'000'000u);
  dm.AddChannel(Header("ZCM", "Zero Crossing Mode", kTypeZcm, kClassAutoRange, 60), epochs);
  dm.AddChannel(Header("PIM", "Proportional Integration Mode", kTypePim32, kClassAutoRange, 60), epochs);
  dm.AddChannel(Header("Light", "Light", 15, kClassFixedRange, 60), epochs);
  dm.AddChannel(Header("SLEEP", "Sleep", 9, kClassTwoState, 60), epochs);
  std::uint32_t seed = 12345;
  for (std::uint32_t i = 0; i < epochs; ++i) {
    seed = seed * 1103515245u + 12345u;
    const bool night = (i % 1440) < 480;
    const float activity = night ? static_cast<float>(seed % 7) : static_cast<float>(seed % 900) * 0.25f;
    const float zcm = i % 97 == 5 ? kMissingEpochValue : activity;
    const float pim = activity * 3.5f;
    const float light = night ? 0.0f : static_cast<float>(seed % 20000) / 7.0f;
    const float sleep = night ? 1.0f : 0.0f;
    dm.AppendChannelData(0, 1, &zcm);
    dm.AppendChannelData(1, 1, &pim);
    if (i % 50 == 3) dm.ClearLastValidFlag(1);
    dm.AppendChannelData(2, 1, &light);
    dm.AppendChannelData(3, 1, &sleep);
  }
  dm.AddChannel(Header("SBLK", "Sleep Blocks", kTypeSleepBlocks, kClassInterval, 60), 0);
  ChannelRecord& blocks = dm.channels[4];
  std::int16_t n = 0;
  for (std::uint32_t day = 0; day * 1440 < epochs && n < kMaxIntervals; ++day, ++n) {
    blocks.intervalStarts[static_cast<std::size_t>(n)] = day * 86400 + 600;
    blocks.intervalEnds[static_cast<std::size_t>(n)] = std::min(day * 86400 + 28800, epochs * 60);
  }
  blocks.header.intervalCount = n;
  dm.BuildIntervalChannel(4);
  dm.SetChannelScales();
}

void ExpectSameRecording(const CKVXDataManager& e, const CKVXDataManager& a) {
  ASSERT_EQ(a.channelCount, e.channelCount);
  EXPECT_EQ(FieldText(a.title), FieldText(e.title));
  EXPECT_EQ(FieldText(a.identification), FieldText(e.identification));
  EXPECT_EQ(a.start, e.start);
  EXPECT_EQ(a.duration, e.duration);
  for (int k = 0; k < e.channelCount; ++k) {
    const ChannelRecord& ec = e.channels[static_cast<std::size_t>(k)];
    const ChannelRecord& ac = a.channels[static_cast<std::size_t>(k)];
    EXPECT_EQ(EncodeChannelHeader(ac.header), EncodeChannelHeader(ec.header)) << "channel " << k;
    const std::size_t n = std::min<std::size_t>(ec.header.epochCount, ec.values.size());
    ASSERT_GE(ac.values.size(), n) << "channel " << k;
    ASSERT_GE(ac.valid.size(), n) << "channel " << k;
    EXPECT_EQ(std::memcmp(ac.values.data(), ec.values.data(), n * sizeof(float)), 0) << "values of channel " << k;
    EXPECT_EQ(std::memcmp(ac.valid.data(), ec.valid.data(), n), 0) << "flags of channel " << k;
    const auto intervals = static_cast<std::size_t>(std::max<int>(ec.header.intervalCount, 0));
    for (std::size_t i = 0; i < intervals && i < kMaxIntervals; ++i) {
      EXPECT_EQ(ac.intervalStarts[i], ec.intervalStarts[i]);
      EXPECT_EQ(ac.intervalEnds[i], ec.intervalEnds[i]);
    }
  }
  ASSERT_EQ(a.appAreaCount, e.appAreaCount);
  for (int i = 0; i < e.appAreaCount; ++i) {
    EXPECT_EQ(a.appAreas[static_cast<std::size_t>(i)].number, e.appAreas[static_cast<std::size_t>(i)].number);
    EXPECT_EQ(a.appAreas[static_cast<std::size_t>(i)].data, e.appAreas[static_cast<std::size_t>(i)].data);
  }
}

void AlterStoredFile(const std::string& path,
                     const std::function<void(KvxHeadersPart& headers, std::vector<std::uint8_t>& data)>& alter) {
  ScopedTempDir work;
  ASSERT_EQ(KvxUnpack(work.file("d"), work.file("h"), path), 0);
  const std::string headerBytes = ReadFileBytes(work.file("h"));
  const std::string dataBytes = ReadFileBytes(work.file("d"));
  KvxHeadersPart headers;
  ASSERT_EQ(DecodeHeadersPart({reinterpret_cast<const std::uint8_t*>(headerBytes.data()), headerBytes.size()},
                              headers),
            0);
  std::vector<std::uint8_t> data(dataBytes.begin(), dataBytes.end());
  alter(headers, data);
  WriteFileBytes(work.file("h"), Bytes(EncodeHeadersPart(headers)));
  WriteFileBytes(work.file("d"), Bytes(data));
  ASSERT_EQ(KvxPack(work.file("d"), work.file("h"), path), 0);
}

void BuildStoredFile(const std::string& path, const std::function<void()>& fill) {
  ScopedTempDir work;
  ASSERT_EQ(kvxmake("KVX File", "Ident", 60, 1000, "Title", work.file("d"), work.file("h")), 0);
  ASSERT_EQ(kvxopen(work.file("d"), work.file("h")), 0);
  fill();
  ASSERT_EQ(kvxclose(), 0);
  ASSERT_EQ(kvxzip(work.file("d"), work.file("h"), path), 0);
}

void PackTheEarlierWay(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, file] : {std::pair{kKvxHeadersEntry, headersFile}, std::pair{kKvxDataEntry, dataFile}}) {
    zip_source_t* src = zip_source_file(za, file.c_str(), 0, -1);
    ASSERT_NE(src, nullptr);
    const zip_int64_t index = zip_file_add(za, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kKvxDeflateLevel), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(za, name.c_str(), src, 0);
    ASSERT_GE(index, 0);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

}  // namespace lt::test
