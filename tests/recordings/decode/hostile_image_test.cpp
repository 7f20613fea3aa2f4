// Images that no recorder writes: each decodes to a recording complete in structure
// (every channel made, epoch counts within capacity, scales set) without reading
// outside the image, the header or the channels.

#include <gtest/gtest.h>

#include <random>

#include "decode_fixture.h"
#include "recordings/byte_fields.h"
#include "recordings/decode/decoder_channels.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/image_files.h"
#include "recordings/decode/post_processing.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/import/import_messages.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using test::HeaderFields;
using test::ImageBuilder;

// Answers every dialog with Cancel.
struct CancellingUi : Ui {
  // Setting itself as the current Ui on construction and restoring the previous one on destruction
  // limits these answers to this object's lifetime.
  CancellingUi() : previous(setUi(this)) {}
  ~CancellingUi() override { setUi(previous); }
  // Records each message text and answers mrOk, so message boxes do not stop a decode. Modal
  // dialogs get mrCancel, and file dialogs are counted and get an empty result.
  int message(const MessageRequest& request) override {
    texts.push_back(request.text);
    return mrOk;
  }
  int showModal(QDialog&) override { return mrCancel; }
  FileDialogResult fileDialog(const FileDialogRequest&) override {
    ++fileDialogs;
    return {};
  }
  Ui* previous;
  std::vector<std::string> texts;
  int fileDialogs = 0;
};

class HostileImageTest : public test::DecodeTest {
protected:
  // Decodes and checks the structure against the channels the header asks for.
  void DecodeAndCheck(const std::string& name) {
    // The sample count is repaired on a copy, so the expected channel count comes from the
    // repaired figure while RecorderHeader stays as it was loaded.
    RecorderHeaderRecord repaired = RecorderHeader;
    RepairSampleCount(repaired);
    const std::size_t expected =
        PlanDecoderChannels(repaired, FirmwareHasLaterLifeMeasures(repaired.FirmwareVersion)).channels.size();
    UnpackImage();
    // The assertion ends the check on a mismatch, because the loop below compares every channel
    // with channels[0].
    ASSERT_EQ(static_cast<std::size_t>(DataManager.channelCount), expected) << name;
    for (int c = 0; c < DataManager.channelCount; ++c) {
      const ChannelRecord& ch = DataManager.channels[c];
      // Each channel must share channel 0's capacity and epoch count, stay within the repaired
      // sample count, and hold exactly capacity values, so that no epoch index passes the end of
      // values.
      EXPECT_LE(ch.capacity, repaired.SampleCount) << name << " channel " << c;
      EXPECT_EQ(ch.capacity, DataManager.channels[0].capacity) << name << " channel " << c;
      EXPECT_EQ(ch.values.size(), ch.capacity) << name;
      EXPECT_LE(ch.header.epochCount, ch.capacity) << name;
      EXPECT_LE(ch.written, ch.capacity) << name;
      EXPECT_EQ(ch.header.epochCount, DataManager.channels[0].header.epochCount) << name;
      // Class-1 channels must end with rangeFlag 1 whatever bytes the image held.
      if (ch.header.channelClass == 1) {
        EXPECT_EQ(ch.header.rangeFlag, 1) << name;
      }
    }
    // Even a broken image must leave the download path set to "Download".
    EXPECT_EQ(FieldText(LastFilePath.fullPath), "Download") << name;
  }

  // As a fixture member, it cancels every dialog raised during any test of this fixture.
  CancellingUi cancel_;
};

// With firmware 2000 and without 0x400000, these flags go to the newer decoder according to the
// dispatch table in the channel tests.
constexpr std::uint32_t kNewer = 0x10 | 0x1 | 0x2 | 0x4 | 0x8 | 0x2000 | 0x4000 | 0x40000 | 0x100000 | 0x1000000;

TEST_F(HostileImageTest, EachDecodesToACompleteRecording) {
  struct Case {
    const char* name;
    std::uint16_t firmware;
    std::uint32_t mode;
    test::Bytes image;
    std::uint16_t pageCount = 0;  // 0: from the image's length
  };
  ImageBuilder cut;
  // The configuration record ends after one long, far short of the 64-byte body it carries
  // elsewhere, so the reader meets the end of the image mid-body.
  cut.Record(test::kRecData).Word(1).Word(2).Long(3).Long(4).Word(5).Word(6).Record(test::kRecConfiguration).Long(7);
  ImageBuilder unknown;
  // Every tag from 13 to 255 appears right after a sync byte, with no body.
  for (int tag = 13; tag < 256; ++tag) unknown.Record(static_cast<std::uint8_t>(tag));
  ImageBuilder lifeStates;
  lifeStates.Record(test::kRecData).Word(0).Word(0).Long(0).Long(0).Word(0).Word(0);
  // The state values include 0xFFFFFFFF, the largest a long can hold.
  for (std::uint32_t i : {0u, 1u, 0xFFFFFFFFu, 3u, 0u}) lifeStates.Record(test::kRecLifeMeasureState).Byte(2).Long(i);
  // Forty zero bytes with 0 as the builder's sync byte, decoded under an older-decoder header.
  ImageBuilder filler(0x00);  // a sync byte of 0 over zeroed memory
  for (int i = 0; i < 40; ++i) filler.Byte(0);

  std::vector<Case> cases = {
      {"empty, newer", 2000, kNewer, {}},
      {"empty, untagged", 800, 0x1 | 0x1000000 | 0x100000, {}},
      {"one byte", 2000, kNewer, {0xA5}},
      {"one byte, untagged with sync", 300, 0x10 | 0x1, {0xA5}},
      {"tag with its body cut off", 2000, kNewer, cut.bytes()},
      {"unknown tags", 2000, kNewer, unknown.bytes()},
      {"page count far beyond the buffer", 2000, kNewer, ImageBuilder().Record(test::kRecData).Word(1).bytes(), 65534},
      {"page count far beyond the buffer, untagged", 800, 0x1 | 0x4, test::Bytes(10, 0x7F), 4094},
      {"life-measure states everywhere", 2000, kNewer | 0x20000, lifeStates.bytes()},
      {"zero filler, older", 800, 0x10 | 0x1 | 0x8 | 0x1000000, filler.bytes()},
      {"reaction-test items cut off", 300, 0x10 | 0x400000 | 0x1, {0xA5, 1, 0, 0}},
  };
  for (Case& c : cases) {
    HeaderFields f;
    f.firmwareVersion = c.firmware;
    f.modeFlags = c.mode;
    // Eight samples keep every expected capacity small.
    f.sampleCount = 8;
    Load(f, c.image);
    // Overrides the page count Load derived from the image length, so the header claims up to
    // 65534 pages of 512 bytes behind a few bytes.
    if (c.pageCount) RecorderHeader.PageCount = c.pageCount;
    DecodeAndCheck(c.name);
  }
}

// Every tag, repeated until the epochs are many times the channels' capacity.
TEST_F(HostileImageTest, EveryTagRepeatedBeyondTheCapacity) {
  // Tags 0 to 12 are each written 20 times in 3 rounds for plain, reaction-test and
  // firmware-life-measure modes, so the body layouts below change with the mode.
  for (std::uint32_t mode : {kNewer, kNewer | 0x400000, kNewer | 0x20000}) {
    ImageBuilder image;
    for (int round = 0; round < 3; ++round) {
      for (int tag = 0; tag < 13; ++tag) {
        for (int repeat = 0; repeat < 20; ++repeat) {
          image.Record(static_cast<std::uint8_t>(tag));
          switch (tag) {
            case test::kRecData:  // ZCM, HPIM, STEP, LIFR (with the firmware's life measures), Light, Temp
              // The body follows the field list on the case label: a ZCM word, two longs, a
              // further long only with 0x20000, then two words.
              image.Word(9).Long(9).Long(9);
              if (mode & 0x20000) image.Long(9);
              image.Word(9).Word(9);
              break;
            // Trial records carry bodies only when the reaction-test bit 0x400000 is set.
            case test::kRecTrialStart: if (mode & 0x400000) image.Long(5); break;
            case test::kRecTrialResponse: if (mode & 0x400000) image.Word(1).Word(2); break;
            case test::kRecUserInput: image.Byte(0xFF); break;
            case test::kRecEvent: case test::kRecSleepMarker: case test::kRecStepMarker: image.Word(0xFFFF); break;
            case test::kRecSkip: image.Word(0xFFFF); break;
            case test::kRecConfiguration: for (int i = 0; i < 64; ++i) image.Byte(0xA5); break;
            case test::kRecLifeMeasureState: image.Byte(static_cast<std::uint8_t>(repeat)).Long(repeat * 3u); break;
            default: break;
          }
        }
      }
    }
    HeaderFields f;
    f.firmwareVersion = 2000;
    f.modeFlags = mode;
    f.sampleCount = 16;
    Load(f, image);
    DecodeAndCheck("mode " + std::to_string(mode));
    // The 60 data records plus 60 skips of 0xFFFF would give far more epochs, yet the count must
    // stop at the header's 16.
    EXPECT_EQ(DataManager.channels[0].header.epochCount, 16u);
  }
}

// A header's sample count costs the file nothing: the channels get room for the epochs the
// stream really yields (a four-byte skip record may stand for 65,535 of them), never for
// what the header claims.
TEST_F(HostileImageTest, ChannelsGetNoMoreRoomThanTheImageCanFill) {
  ImageBuilder tagged;
  // The skip word 0xFFFF plus one data record gives 65535 + 1 = 65536 epochs, which is the
  // expected capacity.
  tagged.Record(test::kRecSkip).Word(0xFFFF).Record(test::kRecData).Word(9).Long(9).Long(9).Word(9).Word(9);
  ImageBuilder untagged;
  // Under mode 0x1 at firmware 800 each word is one ZCM epoch, so three words give three epochs.
  untagged.Word(1).Word(2).Word(3);
  struct Case {
    const char* name;
    std::uint16_t firmware;
    std::uint32_t mode;
    test::Bytes image;
    std::uint32_t capacity, epochs;
  };
  const Case cases[] = {
      {"no image, newer", 2000, kNewer, {}, 0, 0},
      {"no image, untagged", 800, 0x1, {}, 0, 0},
      {"a skip and a data record", 2000, kNewer, tagged.bytes(), 65536, 65536},
      {"three untagged epochs", 800, 0x1, untagged.bytes(), 3, 3},
  };
  for (const Case& c : cases) {
    // The claims include 0x80000000 and 0xFFFFFFFF, whose products with 4096 wrap in 32 bits.
    for (std::uint32_t claim : {100'000'000u, 0x80000000u, 0xFFFFFFFFu}) {
      HeaderFields f;
      f.firmwareVersion = c.firmware;
      f.modeFlags = c.mode;
      f.sampleCount = claim;
      Load(f, c.image);
      DecodeAndCheck(c.name);
      EXPECT_EQ(DataManager.channels[0].capacity, c.capacity) << c.name << ", claim " << claim;
      EXPECT_EQ(DataManager.channels[0].header.epochCount, c.epochs) << c.name << ", claim " << claim;
      EXPECT_EQ(RecorderHeader.SampleCount, claim) << "the header keeps its figure";
    }
  }
}

// The 67 bytes of a header block up to its sample count, claiming 2^31 samples: the file
// is refused, and the decoder, given such a header without an image, makes nothing of it.
TEST_F(HostileImageTest, AShortImageFileClaimingBillionsOfSamplesDecodesEmpty) {
  HeaderFields f;
  f.firmwareVersion = 2000;
  f.modeFlags = kNewer;
  f.sampleCount = 0x80000000u;
  test::Bytes block = test::HeaderBlock(f, 0);
  // Byte 59 is the low byte of the page count, as HeaderBlock writes it.
  block[59] = 0xFF;  // page count, as the file's bytes may say
  // Sixty-seven bytes end just after the four sample-count bytes at offsets 63 to 66.
  block.resize(67);
  const std::string path = dir_.file("short.ltb");
  test::WriteFileBytes(path, std::string(block.begin(), block.end()));
  EXPECT_EQ(LoadTestImage(path), kShortHeaderText);

  // Decodes the cut block directly with the image cleared, so the claimed 2^31 samples reach
  // UnpackImage with nothing to read.
  DecodeRecorderHeader(block.data(), block.size(), RecorderHeader);
  RecorderImage.clear();
  ASSERT_EQ(RecorderHeader.SampleCount, 0x80000000u);
  UnpackImage();
  ASSERT_GT(DataManager.channelCount, 0);
  for (int c = 0; c < DataManager.channelCount; ++c) EXPECT_EQ(DataManager.channels[c].capacity, 0u) << c;
}

// Random bytes behind random headers, for every decoder path.
TEST_F(HostileImageTest, RandomImagesBehindRandomHeaders) {
  // The fixed seed makes every run repeatable. Odd runs force the 0x10 bit, so both stream layouts
  // are exercised.
  std::mt19937 random(20240611);
  const std::uint16_t firmwares[] = {0, 37, 300, 319, 320, 400, 560, 600, 1023, 1024, 1500, 1887, 1900, 65535};
  for (int run = 0; run < 300; ++run) {
    HeaderFields f;
    f.firmwareVersion = firmwares[random() % std::size(firmwares)];
    f.modeFlags = static_cast<std::uint32_t>(random()) | (run % 2 ? 0x10u : 0u);
    f.epochTicks = static_cast<std::uint16_t>(random() % 4 == 0 ? random() : 1920);
    f.sampleCount = random() % 3 == 0 ? 0 : random() % 64;
    f.analogFactor = random() % 100;
    test::Bytes image(random() % 400);
    for (auto& b : image) b = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : (b % 3) * 0xA5);
    // Every third non-empty image starts with 0xA5, the builder's default sync byte.
    if (!image.empty() && run % 3 == 0) image[0] = 0xA5;
    Load(f, image);
    // Set after Load, so this byte reaches the decoder without passing through HeaderBlock.
    RecorderHeader.SubjectId[0] = static_cast<char>(random() % 12);
    DecodeAndCheck("run " + std::to_string(run));
    // Stops at the first fatal failure instead of repeating it for up to 300 runs.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace lt
