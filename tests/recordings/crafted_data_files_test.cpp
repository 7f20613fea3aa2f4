// Data files made to cost an open far more than they hold. Each is refused from what its
// headers and its container declare, before a part is inflated or room is made for a
// channel: the open's peak memory stays small, and the recording in memory, the header
// record and the demographics stay as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/recording_budget.h"
#include "support/resource_use.h"

namespace lt {
namespace {

// Far below what any of the files claims (the least of them two gigabytes).
constexpr std::uint64_t kMostPeakGrowth = 32u << 20;
constexpr std::uint64_t kGiB = 1u << 30;

class CraftedDataFiles : public BadDataFiles {
protected:
  // The parts of the good file, as they are before deflating.
  void GoodParts(std::vector<std::uint8_t>& headers, std::vector<std::uint8_t>& data) {
    Restore();
    test::ScopedTempDir work;
    ASSERT_EQ(KvxUnpack(test::At(work.file("d")), test::At(work.file("h")), path), 0);
    const std::string h = test::ReadFileBytes(work.file("h")), d = test::ReadFileBytes(work.file("d"));
    headers.assign(h.begin(), h.end());
    data.assign(d.begin(), d.end());
  }

  // The good file with a run of zero bytes after the stored bytes of one of its entries.
  void WriteWithRun(const char* entry, std::uint64_t run) {
    std::vector<std::uint8_t> headers, data;
    GoodParts(headers, data);
    test::WriteCraftedZip(path, {{kKvxHeadersEntry, test::Deflated(headers), headers.size(), KvxCrc(headers),
                                  std::string(entry) == kKvxHeadersEntry ? run : 0},
                                 {kKvxDataEntry, test::Deflated(data), data.size(), KvxCrc(data),
                                  std::string(entry) == kKvxDataEntry ? run : 0}});
  }

  // The good file with its data entry said to hold a mebibyte more stored bytes than the file has.
  void WriteDataEntryPastTheEnd() {
    Restore();
    std::string bytes = test::ReadFileBytes(path);
    // The stored size, in the local header (18 bytes in) and the central directory record (20).
    for (const auto& [signature, nameAt, sizeAt] : {std::tuple{std::string("PK\x03\x04", 4), 30, 18},
                                                    std::tuple{std::string("PK\x01\x02", 4), 46, 20}}) {
      for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
        if (bytes.compare(at + nameAt, 4, kKvxDataEntry) != 0) continue;
        PutU32LE(reinterpret_cast<std::uint8_t*>(&bytes[at + sizeAt]),
                 GetU32LE(reinterpret_cast<const std::uint8_t*>(&bytes[at + sizeAt])) + (1u << 20));
      }
    }
    test::WriteFileBytes(path, bytes);
  }

  // Lone interval channels that each claim the most epochs a channel may have, over a recording
  // that lasts as many seconds, each with one interval that reaches its end.
  void WriteLongIntervalChannels() {
    KvxHeadersPart part = test::ZeroChannels(0, 0, false);
    part.master.duration = kKvxMaxEpochs;
    part.master.channelCount = kMaxChannels;
    for (int k = 0; k < kMaxChannels; ++k) {
      ChannelHeader h;
      CopyFixedText(h.tag, "SBLK");
      h.type = kTypeSleepBlocks;
      h.channelClass = kClassInterval;
      h.epochLength = 1;
      h.epochCount = kKvxMaxEpochs;
      h.intervalCount = 1;
      KvxChannelEntry& e = part.channels.emplace_back();
      e.header = EncodeChannelHeader(h);
      e.intervalCount = 1;
      e.intervalStarts = {0};
      e.intervalEnds = {kKvxMaxEpochs};
    }
    test::WriteZeroDataFile(path, part);
  }
};

TEST_F(CraftedDataFiles, AreRefusedBeforeTheyCostWhatTheyClaim) {
  RecordingSize claimed;
  claimed.Add(kKvxMaxEpochs, kMaxChannels);
  const std::string overBudget = OversizedRecordingText(claimed, RecordingRoad::DataFile);
  ASSERT_EQ(overBudget.rfind("This data file would open to 26 channels of up to 16777216 epochs, a recording of "
                             "2080 MiB; at most ",
                             0),
            0u)
      << overBudget;
  struct Case {
    const char* what;
    std::function<void()> write;
    int code;
    const char* function;  // none: the box of the memory budget
  };
  const Case cases[] = {
      {"interval channels as long as the recording's duration says", [&] { WriteLongIntervalChannels(); },
       kKvxBufferRequestFailed, nullptr},
      {"all channels reading one block of 80 MiB",
       [&] {
         KvxHeadersPart part = test::ZeroChannels(kMaxChannels, kKvxMaxEpochs, true);
         part.dataSize = std::uint64_t{kKvxMaxEpochs} * kKvxBytesPerEpoch;
         test::WriteZeroDataFile(path, part);
       },
       kKvxDataChecksum, "kvxopen"},
      {"2 MiB deflating to a data part of 2080 MiB",
       [&] { test::WriteZeroDataFile(path, test::ZeroChannels(kMaxChannels, kKvxMaxEpochs, false)); },
       kKvxBufferRequestFailed, nullptr},
      {"a data entry whose stored bytes go on for 1 GiB after its deflated part",
       [&] { WriteWithRun(kKvxDataEntry, kGiB); }, kKvxDataChecksum, "kvxunzip"},
      {"a headers entry whose stored bytes go on for 1 GiB after its deflated part",
       [&] { WriteWithRun(kKvxHeadersEntry, kGiB); }, kKvxHeaderChecksum, "kvxunzip"},
      {"a data entry whose stored bytes run past the end of the file", [&] { WriteDataEntryPastTheEnd(); },
       kKvxTypeNotRecognized, "kvxkvx"},
      {"a channel header claiming more epochs than its data holds",
       [&] {
         KvxHeadersPart part = test::ZeroChannels(1, 200, false);
         ChannelHeader h = DecodeChannelHeader(part.channels[0].header.data());
         h.epochCount = kKvxMaxEpochs;
         part.channels[0].header = EncodeChannelHeader(h);
         test::WriteZeroDataFile(path, part);
       },
       kKvxIllegalEpochs, "kvxgetdata"},
  };
  for (const Case& c : cases) {
    c.write();
    const test::ResourceUse use;
    if (c.function) {
      ExpectRefused(c.what, c.code, c.function);
    } else {
      ExpectOpenChangesNothing(c.what, c.code, {overBudget});
      EXPECT_EQ(LogLines().back(), "1:" + overBudget) << c.what;
    }
    if (use.peakMeasured()) {
      EXPECT_LT(use.peakGrowthBytes(), kMostPeakGrowth) << c.what;
    }
  }
}

}  // namespace
}  // namespace lt
