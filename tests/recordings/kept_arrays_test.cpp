// Opens back to back: each reads into the arrays the open before replaced where they are about
// the size it needs, gives the same recording as an open into a fresh manager, and what is held
// and kept stays within the recording budget; a recording made otherwise frees what is kept,
// and holds the arrays of its own channels and no others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"
#include "recordings/data_manager.h"
#include "recordings/import/heart_rate_import.h"
#include "recordings/import/wireless_file.h"
#include "recordings/import/wireless_file_import.h"
#include "support/resource_use.h"

namespace lt {
namespace {

class KeptArrays : public BudgetedDataFiles {
protected:
  ~KeptArrays() override { DataManager = CKVXDataManager{}; }

  // Saves the sample recording of epochs minutes as name; its path.
  std::string Saved(const std::string& name, std::uint32_t epochs) {
    auto recording = std::make_unique<CKVXDataManager>();
    test::FillSampleRecording(*recording, epochs);
    return Saved(name, *recording);
  }
  std::string Saved(const std::string& name, CKVXDataManager& recording) {
    test::ScriptedUi script;
    EXPECT_EQ(recording.SaveDataFile(dir.file(name)), 0);
    return dir.file(name);
  }

  static std::unique_ptr<CKVXDataManager> OpenedAlone(const std::string& file) {
    auto alone = std::make_unique<CKVXDataManager>();
    test::ScriptedUi script;
    EXPECT_EQ(alone->OpenDataFile(file), 0);
    return alone;
  }

  // A wireless recorder's file of the older layout: two channels of records epochs.
  std::string WirelessFile(std::uint32_t records) {
    std::string bytes;
    const std::uint32_t serial = 0x12345;  // no magic number first
    bytes.append(reinterpret_cast<const char*>(&serial), 4);
    const std::int64_t start = 1'600'000'000;
    bytes.append(reinterpret_cast<const char*>(&start), 8);
    const float epoch = 60.0f;
    bytes.append(reinterpret_cast<const char*>(&epoch), 4);
    bytes.append(reinterpret_cast<const char*>(&records), 4);
    bytes.append(std::size_t{records} * 4, '\1');
    test::WriteFileBytes(dir.file("ble.bin"), bytes);
    return dir.file("ble.bin");
  }

  // A file of 26 channels of 2^20 epochs: 130 MiB of arrays, opened and kept under a budget of
  // 512 MiB whatever the machine's default.
  std::string LargeFile() {
    SetBudgetMiB(512);
    const std::string large = dir.file("large.kvx");
    test::WriteZeroDataFile(large, test::ZeroChannels(kMaxChannels, kLargeEpochs, false));
    return large;
  }
  static constexpr std::uint32_t kLargeEpochs = 1u << 20;

  // Where the value and flag arrays of each channel of values lie (an interval channel's are
  // built anew from its intervals).
  static std::set<const void*> ArraysOf(const CKVXDataManager& d) {
    std::set<const void*> arrays;
    for (int k = 0; k < d.channelCount; ++k) {
      const ChannelRecord& slot = d.channels[static_cast<std::size_t>(k)];
      if (slot.header.type == kTypeSleepBlocks) continue;
      arrays.insert(slot.values.data());
      arrays.insert(slot.valid.data());
    }
    return arrays;
  }
};

// The open of B replaced A, whose arrays C reads into: A and C are within an eighth of each
// other's length, B is not.
TEST_F(KeptArrays, AnOpenReadsIntoTheArraysOfTheRecordingTheOpenBeforeReplaced) {
  const std::string a = Saved("a.kvx", 3000), b = Saved("b.kvx", 1500), c = Saved("c.kvx", 2900);
  test::ScriptedUi script;
  ASSERT_EQ(dm->OpenDataFile(a), 0);
  const std::set<const void*> arraysOfA = ArraysOf(*dm);
  ASSERT_EQ(dm->OpenDataFile(b), 0);
  ASSERT_EQ(dm->OpenDataFile(c), 0);
  for (const void* array : ArraysOf(*dm)) EXPECT_EQ(arraysOfA.count(array), 1u) << "an array of C is not A's";
  test::ExpectSameRecording(*OpenedAlone(c), *dm);
}

// A short recording opened while a long one's arrays are kept takes fresh arrays of its own size.
TEST_F(KeptArrays, AShortRecordingTakesNoLongOnesArrays) {
  const std::string longer = Saved("long.kvx", 200'000), shorter = Saved("short.kvx", 10);
  test::ScriptedUi script;
  ASSERT_EQ(dm->OpenDataFile(longer), 0);
  ASSERT_EQ(dm->OpenDataFile(shorter), 0);
  ASSERT_EQ(dm->OpenDataFile(shorter), 0);
  for (int k = 0; k < dm->channelCount; ++k) {
    EXPECT_LE(dm->channels[static_cast<std::size_t>(k)].values.capacity(), 11u) << "channel " << k;
    EXPECT_LE(dm->channels[static_cast<std::size_t>(k)].valid.capacity(), 11u) << "channel " << k;
  }
  test::ExpectSameRecording(*OpenedAlone(shorter), *dm);
}

// Three recordings of about 5 MiB under a budget of 8 MiB: what C holds and what is kept of B stay
// within the budget, and C is what it is opened alone.
TEST_F(KeptArrays, WhatIsHeldAndKeptStaysWithinTheBudget) {
  constexpr int kBudgetMiB = 8;
  SetBudgetMiB(kBudgetMiB);
  // Five channels of a value and a flag per epoch: 3.8, 5.5 and 5.2 MiB.
  const std::string a = Saved("a.kvx", 160'000), b = Saved("b.kvx", 230'000), c = Saved("c.kvx", 220'000);
  const std::uint64_t before = test::HeapInUse();
  {
    test::ScriptedUi script;
    ASSERT_EQ(dm->OpenDataFile(a), 0);
    ASSERT_EQ(dm->OpenDataFile(b), 0);
    ASSERT_EQ(dm->OpenDataFile(c), 0);
  }
  const std::uint64_t after = test::HeapInUse();
  EXPECT_LE(after - before, (kBudgetMiB + 1) * kMiB) << "held and kept after three opens";
  test::ExpectSameRecording(*OpenedAlone(c), *dm);
}

// A recording imported after two opens frees the arrays kept from the first.
TEST_F(KeptArrays, AnImportFreesWhatIsKept) {
  const std::string large = Saved("large.kvx", 400'000), small = Saved("small.kvx", 20'000);
  const std::string wireless = WirelessFile(1000);

  const std::uint64_t before = test::HeapInUse();
  test::ScriptedUi script;
  ASSERT_EQ(DataManager.OpenDataFile(large), 0);
  ASSERT_EQ(DataManager.OpenDataFile(small), 0);
  ASSERT_EQ(ReadWirelessFile(wireless), 0);
  // The large recording's 10 MB are gone, and so are the small one's arrays.
  EXPECT_LE(test::HeapInUse() - before, 2 * kMiB);
}

// A 26-channel file of 130 MiB opened, then a wireless file of a day's minutes imported: what
// stays in use is within a few MiB of the small recording (14 KiB). Slots the import does not
// use that kept their arrays would hold 120 MiB of them; the two it takes again, 10 MiB more
// than its own.
TEST_F(KeptArrays, AnImportAfterALargeOpenHoldsOnlyItsOwnChannels) {
  const std::string large = LargeFile(), wireless = WirelessFile(1440);
  const std::uint64_t before = test::HeapInUse();
  test::ScriptedUi script;
  ASSERT_EQ(DataManager.OpenDataFile(large), 0);
  ASSERT_GE(test::HeapInUse() - before, 130 * kMiB);
  ASSERT_EQ(ReadWirelessFile(wireless), 0);
  ASSERT_EQ(DataManager.channelCount, 2);
  const std::uint64_t after = test::HeapInUse();
  EXPECT_LE(after - std::min(after, before), 4 * kMiB) << (after - before) / kMiB << " MiB held";
}

// A heart-rate file read into the heart-rate channel the recording has gives that channel fresh
// arrays, and frees the 130 MiB an open kept of the recording it replaced.
TEST_F(KeptArrays, AHeartRateImportIntoItsChannelFreesWhatIsKept) {
  auto withHeartRate = std::make_unique<CKVXDataManager>();
  test::FillSampleRecording(*withHeartRate, 1440);
  ChannelHeader hr = withHeartRate->channels[0].header;
  hr.type = kTypeHeartRate;
  withHeartRate->AddChannel(hr, 1440);
  const float rate = 70.0f;
  for (std::uint32_t i = 0; i < 1440; ++i) withHeartRate->AppendChannelData(withHeartRate->channelCount - 1, 1, &rate);
  const std::string small = Saved("small.kvx", *withHeartRate), large = LargeFile();
  withHeartRate.reset();
  test::WriteFileBytes(dir.file("hr.hrf"), "x,1600000000,70\n");

  const std::uint64_t before = test::HeapInUse();
  test::ScriptedUi script;
  ASSERT_EQ(DataManager.OpenDataFile(large), 0);
  ASSERT_EQ(DataManager.OpenDataFile(small), 0);
  ASSERT_GE(DataManager.spareArrays.Bytes(), 130 * kMiB) << "the large recording's arrays were not kept";
  const int channels = DataManager.channelCount;
  ReadHeartRateFile(dir.file("hr.hrf"));
  ASSERT_EQ(DataManager.channelCount, channels) << "the heart-rate channel there was not taken";
  EXPECT_EQ(DataManager.spareArrays.Bytes(), 0u);
  const std::uint64_t after = test::HeapInUse();
  EXPECT_LE(after - std::min(after, before), 4 * kMiB) << (after - before) / kMiB << " MiB held";
}

}  // namespace
}  // namespace lt
