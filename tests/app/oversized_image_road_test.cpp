// Recorder images whose recording would take more memory than a recording may have, or that
// have no channel to decode: every road that brings an image in to decode it (the test image
// file, the image file, the serial cradle and the infrared link) refuses them with their
// figures before anything is decoded, at once and without the memory, and the recording in
// use stays; "Download to Binary" saves them as received. The simulator's week whose header
// claims some four billion samples is no such image: it decodes to the week it holds.

#include <QPushButton>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "app/windows/file_summary.h"
#include "app_fixture.h"
#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/windows/connection_prompts.h"
#include "platform/irda/in_process_irda.h"
#include "platform/local_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/recorder_header.h"
#include "recordings/recording_budget.h"
#include "support/resource_use.h"
#include "support/source_tree.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"
#include "tools/recsim/week_recorder.h"

namespace lt {
namespace {

constexpr std::uint64_t kMostPeakGrowth = 256u << 20;
constexpr double kMostCpuSeconds = 1.0;
constexpr std::size_t kSampleCountTopByte = 66;
constexpr std::uint32_t kDeviceId = 0x1A2B3C4D;

enum class Road { TestImageFile, ImageFile, Cradle, Infrared };

// A header block and image as a recorder holds them.
recsim::Recorder RegressionImage(const std::string& name) {
  // The fuzz target's first byte says how the input is placed; 0: a file of the rest.
  const std::string input = test::ReadFileBytes(test::SourceTreePath("fuzz/regressions/image_file_fuzz/" + name));
  const std::vector<std::uint8_t> bytes(input.begin() + 1, input.end());
  RecorderHeaderRecord header;
  DecodeRecorderHeader(bytes.data(), kHeaderBlockSize, header);
  return recsim::RecorderWithMemory(header, {bytes.begin() + kHeaderBlockSize, bytes.end()});
}

// The simulator's week with the top byte of its header's sample count set.
recsim::Recorder WeekClaimingBillions() {
  recsim::Recorder week = recsim::GenerateWeekRecorder({.recordingStart = test::AppTest::kRecordingStart});
  week.header[kSampleCountTopByte] = 0xFF;
  return week;
}

class ImageRoad : public test::AppTest, public ::testing::WithParamInterface<Road> {
protected:
  ImageRoad() {
    MakeRecording({{"KEPT", kTypeZcm, {1, 2, 3}}});
    RecorderHeader.SerialNumber = 7654321;
  }
  ~ImageRoad() override { IrdaClose(IrdaLink); }

  // Puts the recorder where the road finds it and scripts the road up to its download or
  // file dialog.
  void Bring(const recsim::Recorder& recorder) {
    // The recorder of a case before leaves first.
    line_.reset();
    cradle_.reset();
    if (infrared_) irda_.removeDevice(kDeviceId);
    infrared_.reset();
    recorder_ = recorder;
    // An image file holds the header as the program keeps it: without the page in progress.
    RecorderHeaderRecord kept = recorder_.headerRecord();
    CheckRecorderHeader(kept);
    const auto header = EncodeRecorderHeader(kept);
    std::string file(header.begin(), header.begin() + (GetParam() == Road::ImageFile ? kRecorderHeaderSize
                                                                                      : kHeaderBlockSize));
    file.append(recorder_.memory.begin(), recorder_.memory.end());
    switch (GetParam()) {
      case Road::TestImageFile:
      case Road::ImageFile:
        test::WriteFileBytes(File("image.ltb"), file);
        ui_.expectFileDialog({true, File("image.ltb"), GetParam() == Road::ImageFile ? 2 : 1});
        break;
      case Road::Cradle:
        SelectedCommPort = ActiveCommPort = 0;
        cradle_ = std::make_unique<recsim::CradleSession>(recorder_);
        line_ = std::make_unique<recsim::InProcessLine>(*cradle_, 0);
        // The download takes the image; it is judged when it is to be decoded.
        ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
        break;
      case Road::Infrared:
        SelectedCommPort = ActiveCommPort = -1;
        infrared_ = std::make_unique<recsim::IrdaSession>(recorder_, recsim::GenerateIrdaState(recorder_));
        irda_.addDevice(kDeviceId, "recsim", *infrared_);
        ui_.expectModal("THostModeML", [](QDialog&) {
          HostModeML().OKBtn->click();
          return mrOk;
        });
        break;
    }
  }

  void Run() {
    switch (GetParam()) {
      case Road::TestImageFile: main_.LoadTestData1Click(); break;
      case Road::ImageFile: main_.TBOpenClick(); break;
      case Road::Cradle:
      case Road::Infrared: main_.TBDnldClick(); break;
    }
  }

  // After a run that was to refuse the image with this text.
  void ExpectRefusedAndKept(const std::string& refusal) {
    EXPECT_TRUE(ui_.scriptDone());
    ASSERT_EQ(test::ChannelTags(), std::vector<std::string>{"KEPT"});
    EXPECT_EQ(DataManager.channels[0].values[2], 3.0f);
    EXPECT_EQ(RecorderHeader.SerialNumber, 7654321u);
    EXPECT_EQ(services_.graphsClosed, 0);
    EXPECT_EQ(services_.graphsShown, 0);
    EXPECT_NE(Log().find(refusal), std::string::npos);
  }

  recsim::Recorder recorder_;
  std::unique_ptr<recsim::CradleSession> cradle_;
  std::unique_ptr<recsim::InProcessLine> line_;
  InProcessIrda irda_;
  std::unique_ptr<recsim::IrdaSession> infrared_;
};

// Under a budget of 64 MiB, below what either image's channels would take.
TEST_P(ImageRoad, TaggedImagesOfSkipRecordsAreRefusedAtOnceAndTheRecordingStays) {
  SetLocalSetting(kRecordingBudgetKey, "64");
  struct Case {
    const char* name;
    const char* figures;
  };
  const Case cases[] = {
      {"1152-byte-tagged-image-of-skip-records-for-16-million-epochs",
       "8 channels of up to 16776960 epochs, a recording of 640 MiB"},
      {"2176-byte-tagged-image-of-skip-records-for-33-million-epochs",
       "8 channels of up to 33553920 epochs, a recording of 1280 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bring(RegressionImage(c.name));
    const std::string refusal = std::string("This recorder image would decode to ") + c.figures +
                                "; at most 64 MiB are allowed (Memory/RecordingMiB). Nothing was decoded.";
    ui_.expectMessage(refusal);

    const test::ResourceUse use;
    Run();
    EXPECT_LT(use.cpuSeconds(), kMostCpuSeconds);
    EXPECT_LT(use.peakGrowthBytes(), kMostPeakGrowth);
    if (!use.peakMeasured()) std::cout << "The kernel keeps no resettable peak here: memory not measured\n";
    ExpectRefusedAndKept(refusal);
  }
}

// Its header turns on no channel, and its count of samples near 2^32 would be epochs of
// no bytes each: there is nothing to decode, said so, not a recording too large.
TEST_P(ImageRoad, AnImageWithoutChannelsClaimingBillionsOfSamplesIsRefusedAtOnce) {
  Bring(RegressionImage("16-byte-untagged-image-without-channels-claiming-4g-samples"));
  const std::string refusal =
      "This recorder image has no channel to decode: its mode flags 00000100 turn on none with firmware 0332. "
      "Nothing was decoded.";
  ui_.expectMessage(refusal);

  const test::ResourceUse use;
  Run();
  EXPECT_LT(use.peakGrowthBytes(), kMostPeakGrowth);
  ExpectRefusedAndKept(refusal);
}

TEST_P(ImageRoad, TheWeekClaimingBillionsOfSamplesDecodesToItsWeek) {
  Bring(WeekClaimingBillions());
  // What follows the decode on each road: the summary, and the save dialog (cancelled).
  if (GetParam() != Road::TestImageFile) ui_.expectModal("Tvigisumary", nullptr);
  if (GetParam() != Road::ImageFile) ui_.expectFileDialog({});
  ui_.allowAnyMessage();

  const test::ResourceUse use;
  Run();
  EXPECT_LT(use.peakGrowthBytes(), kMostPeakGrowth);

  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(RecorderHeader.SampleCount >> 24, 0xFFu);
  ASSERT_GT(DataManager.channelCount, 0);
  EXPECT_EQ(FieldText(DataManager.channels[0].header.tag), "ZCM");
  for (int c = 0; c < DataManager.channelCount; ++c) {
    EXPECT_EQ(DataManager.channels[c].header.epochCount, recsim::kWeekMinutes) << c;
    EXPECT_LE(DataManager.channels[c].capacity, recsim::kWeekMinutes) << c;
  }
  EXPECT_EQ(services_.graphsShown, 1);
}

// The downloads take any image within their size limit; only a road that decodes refuses one.
class DownloadRoad : public ImageRoad {};

// "Download to Binary" saves as received what a download that decodes refuses, with the
// decoder's box, leaving the recording in use its own header and image.
TEST_P(DownloadRoad, DownloadToBinarySavesImagesThatAreRefusedForDecoding) {
  SetLocalSetting(kRecordingBudgetKey, "64");
  RecorderImage.assign(1000, 0xEE);  // the image of the recording in use
  const auto header = EncodeRecorderHeader(RecorderHeader);
  struct Case {
    const char* name;
    std::string refusal;
  };
  const Case cases[] = {
      {"16-byte-untagged-image-without-channels-claiming-4g-samples",
       "This recorder image has no channel to decode: its mode flags 00000100 turn on none with firmware 0332. "
       "Nothing was decoded."},
      {"1152-byte-tagged-image-of-skip-records-for-16-million-epochs",
       "This recorder image would decode to 8 channels of up to 16776960 epochs, a recording of 640 MiB; at most 64 "
       "MiB are allowed (Memory/RecordingMiB). Nothing was decoded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bring(RegressionImage(c.name));
    ui_.expectMessage(c.refusal);
    Run();
    ExpectRefusedAndKept(c.refusal);

    Bring(RegressionImage(c.name));
    const std::string saved = File(std::string(c.name) + ".ltb");
    ui_.expectFileDialog({true, saved, 1}).expectMessage("File Written");
    main_.downloadTest1Click();
    EXPECT_TRUE(ui_.scriptDone());
    RecorderHeaderRecord received = recorder_.headerRecord();
    CheckRecorderHeader(received);
    const auto block = EncodeRecorderHeader(received);
    EXPECT_EQ(test::ReadFileBytes(saved), std::string(block.begin(), block.begin() + kHeaderBlockSize) +
                                              std::string(recorder_.memory.begin(), recorder_.memory.end()));
    ASSERT_EQ(test::ChannelTags(), std::vector<std::string>{"KEPT"});
    EXPECT_EQ(DataManager.channels[0].values[2], 3.0f);
    EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), header);
    EXPECT_EQ(RecorderImage, std::vector<std::uint8_t>(1000, 0xEE));
  }
}

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadRoad, ::testing::Values(Road::Cradle, Road::Infrared),
                         [](const auto& info) { return info.param == Road::Cradle ? "Cradle" : "Infrared"; });

INSTANTIATE_TEST_SUITE_P(Roads, ImageRoad,
                         ::testing::Values(Road::TestImageFile, Road::ImageFile, Road::Cradle, Road::Infrared),
                         [](const auto& info) {
                           switch (info.param) {
                             case Road::TestImageFile: return "TestImageFile";
                             case Road::ImageFile: return "ImageFile";
                             case Road::Cradle: return "Cradle";
                             case Road::Infrared: return "Infrared";
                           }
                           return "";
                         });

}  // namespace
}  // namespace lt
