// Files opened as recorder images that hold no recording: a data file, a fragment, an image
// cut short, an image of no epochs or of epochs of length 0. Both roads of image files (the
// image filter of File, Open and "Load Binary File") refuse each with one box, and the
// recording in use, its header and its chart window stay. A good image is decoded apart:
// the recording shown and its chart window stay until it is complete.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows/file_summary.h"
#include "app_fixture.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/recorder_header.h"

namespace lt {
namespace {

enum class Road { TestImageFile, ImageFile };

// A tagged zero-crossing recording of the epochs given (one record of 4 bytes each).
struct Image {
  RecorderHeaderRecord header;
  std::string bytes;
};

Image ZcmImage(int epochs, std::uint16_t epochTicks = 1920) {
  Image image;
  RecorderHeaderRecord& h = image.header;
  h.Marker = 'A';
  h.SerialNumber = 4321;
  h.FirmwareVersion = 1900;
  h.ModeFlags = kModeTaggedRecords | kModeZcm;
  h.EpochTicks = epochTicks;
  h.StartTime = test::AppTest::kRecordingStart;
  h.SampleCount = 10;
  for (int epoch = 0; epoch < epochs; ++epoch) image.bytes += std::string{char(0xA5), 1, 0, char(10 * (epoch + 1))};
  h.PageCount = static_cast<std::uint16_t>(image.bytes.size() / kMemoryPageSize);
  h.LastPageBytes = static_cast<std::uint16_t>(image.bytes.size() % kMemoryPageSize);
  return image;
}

class ImageFileRoad : public test::AppTest, public ::testing::WithParamInterface<Road> {
protected:
  ImageFileRoad() {
    MakeRecording({{"KEPT", kTypeZcm, {1, 2, 3}}});
    RecorderHeader.SerialNumber = 7654321;
    RecorderImage.assign(5, 7);
    GraphsShown = 1;  // a chart window open on it
  }

  // The file as each road reads it: the header (the image file holds the whole record,
  // the test image its block), then the image.
  std::string FileOf(const Image& image) const {
    const auto header = EncodeRecorderHeader(image.header);
    const std::size_t size = GetParam() == Road::ImageFile ? kRecorderHeaderSize : kHeaderBlockSize;
    return std::string(header.begin(), header.begin() + size) + image.bytes;
  }

  // The file the user picks on the road; what the road shows after it is scripted next.
  void Choose(const std::string& bytes) {
    test::WriteFileBytes(File("chosen.bin"), bytes);
    ui_.expectFileDialog({true, File("chosen.bin"), GetParam() == Road::ImageFile ? 2 : 1});
  }
  void Run() {
    if (GetParam() == Road::ImageFile)
      main_.TBOpenClick();
    else
      main_.LoadTestData1Click();
  }

  void ExpectKept() {
    EXPECT_TRUE(ui_.scriptDone());
    ASSERT_EQ(test::ChannelTags(), std::vector<std::string>{"KEPT"});
    EXPECT_EQ(DataManager.channels[0].values[2], 3.0f);
    EXPECT_EQ(RecorderHeader.SerialNumber, 7654321u);
    EXPECT_EQ(RecorderImage, std::vector<std::uint8_t>(5, 7));
    EXPECT_EQ(services_.graphsClosed, 0);
    EXPECT_EQ(services_.graphsShown, 0);
    EXPECT_EQ(GraphsShown, 1);
  }
};

TEST_P(ImageFileRoad, FilesThatHoldNoRecordingAreRefusedWithOneBoxAndTheRecordingStays) {
  Image cut = ZcmImage(200);  // 800 bytes: one page and 288 bytes
  cut.bytes.resize(700);
  struct Case {
    const char* name;
    std::string file;
    std::string refusal;
  };
  const Case cases[] = {
      {"a 16-byte fragment", std::string(16, 'A'), "The file ends before its header is complete"},
      {"an image cut short", FileOf(cut),
       "This file holds 700 bytes of recorder image, fewer than the 800 its header announces (1 pages of 512 bytes "
       "and 288 bytes). Nothing was decoded."},
      {"an image of no epochs", FileOf(ZcmImage(0)),
       "This file decodes to a recording without epochs. The recording in use is unchanged."},
      {"epochs of length 0", FileOf(ZcmImage(4, 16)),
       "This file decodes to epochs of length 0, whose times cannot be worked out. The recording in use is "
       "unchanged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(c.file);
    ui_.expectMessage(c.refusal);
    Run();
    ExpectKept();
    EXPECT_EQ(ui_.messages.back().kind, MessageKind::Error);
  }
  EXPECT_EQ(ui_.messages.size(), std::size(cases));
}

TEST_P(ImageFileRoad, ADataFileIsRefusedWithOneBoxAndTheRecordingStays) {
  const std::vector<test::TestChannel> night{{"ZCM", kTypeZcm, std::vector<float>(500, 40.0f)}};
  MakeRecording(night);
  ASSERT_EQ(DataManager.SaveDataFile(File("night.kvx")), 0);
  MakeRecording({{"KEPT", kTypeZcm, {1, 2, 3}}});
  Choose(test::ReadFileBytes(File("night.kvx")));
  ui_.allowAnyMessage();
  Run();
  ExpectKept();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
}

// Services that note, when the wait box shows (the decode under way), what the user sees.
struct WatchingDecode : test::AppServicesSpy {
  void ShowPleaseWait() override {
    tagsWhileDecoding = test::ChannelTags();
    chartOpenWhileDecoding = GraphsShown == 1 && graphsClosed == 0;
    AppServicesSpy::ShowPleaseWait();
  }
  std::vector<std::string> tagsWhileDecoding;
  bool chartOpenWhileDecoding = false;
};

TEST_P(ImageFileRoad, AGoodImageIsDecodedApartAndThenReplacesTheRecordingAndItsChart) {
  WatchingDecode watching;
  setAppServices(&watching);
  Choose(FileOf(ZcmImage(4)));
  if (GetParam() == Road::ImageFile) ui_.expectModal("Tvigisumary", nullptr);
  if (GetParam() == Road::TestImageFile) ui_.expectFileDialog({});  // the save that follows, cancelled
  Run();
  setAppServices(&services_);
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(watching.tagsWhileDecoding, std::vector<std::string>{"KEPT"});
  EXPECT_TRUE(watching.chartOpenWhileDecoding);
  EXPECT_EQ(watching.graphsClosed, 1);
  EXPECT_EQ(watching.graphsShown, 1);
  ASSERT_EQ(test::ChannelTags().front(), "ZCM");
  EXPECT_EQ(DataManager.channels[0].header.epochCount, 4u);
  EXPECT_EQ(DataManager.channels[0].values[3], 40.0f);
  EXPECT_EQ(RecorderHeader.SerialNumber, 4321u);
}

INSTANTIATE_TEST_SUITE_P(Roads, ImageFileRoad, ::testing::Values(Road::TestImageFile, Road::ImageFile),
                         [](const auto& info) { return info.param == Road::ImageFile ? "ImageFile" : "TestImageFile"; });

}  // namespace
}  // namespace lt
