/*
 * Tests for saving and loading recorder images. They cover default file names built from the
 * subject id or the first channel's serial plus the fixture clock's time, and test-image names cut
 * at the first dot and given ".ltb". They also check that a saved file is the header block
 * followed by the image bytes and that it loads back, and what happens when a save is cancelled,
 * cannot be written or meets an existing file. Loading is also run on short, truncated, missing,
 * over-long and empty files. The UI double scripts each dialog answer and checks every message
 * shown.
 */
#include "recordings/decode/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "decode_fixture.h"
#include "platform/files/bounded_file.h"
#include "recordings/byte_fields.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"

namespace lt {
namespace {

using test::HeaderFields;

class ImageFilesTest : public test::DecodeTest {
protected:
  // The fixed clock is why every expected name ends in "_03-05-2021_140709": month-day-year, then
  // hours, minutes and seconds without separators.
  ImageFilesTest() { clock_.setNow(LocalDateTime{2021, 3, 5, 14, 7, 9}); }

  // Builds the on-disk layout a test image must have: the header block first, then the image bytes
  // with nothing between them.
  std::string FileOf(const test::Bytes& header, const test::Bytes& image) {
    return std::string(header.begin(), header.end()) + std::string(image.begin(), image.end());
  }
};

TEST_F(ImageFilesTest, BinaryImageFileNameFromTheSubjectIdOrTheSerialText) {
  RecorderHeader = RecorderHeaderRecord{};
  // The space and the slash each become an underscore, giving "AB_12_x".
  SetFieldText(RecorderHeader.SubjectId, "AB 12/x");
  EXPECT_EQ(MakeBinaryImageFileName(DataManager), "AB_12_x_03-05-2021_140709");

  SetFieldText(RecorderHeader.SubjectId, "Zz-9,(a)*.");
  // Letters, digits, '-', ',', '(' and ')' are kept while '*' and '.' become underscores; the
  // literal is split only to set those two apart from the separating underscore.
  EXPECT_EQ(MakeBinaryImageFileName(DataManager), "Zz-9,(a)__" "_03-05-2021_140709");

  // All 32 characters reach the name, so the subject id is read up to the field's end when no zero
  // byte stops it.
  const std::string full(32, 'Q');  // no terminating zero in the field
  SetFieldText(RecorderHeader.SubjectId, full);
  EXPECT_EQ(MakeBinaryImageFileName(DataManager), full + "_03-05-2021_140709");

  // An empty subject id falls back to the serial text of channel 0, added after resetting the data
  // manager.
  SetFieldText(RecorderHeader.SubjectId, "");
  DataManager.InitDataManager("t", "", 0);
  ChannelHeader h;
  SetFieldText(h.serial, "0001234");
  DataManager.AddChannel(h, 1);
  EXPECT_EQ(MakeBinaryImageFileName(DataManager), "0001234_03-05-2021_140709");
}

TEST(TestImageFileName, CutsTheFileNameAtItsFirstDotAndAddsLtb) {
  const std::pair<const char*, const char*> cases[] = {
      {"/data/rec.v2.bin", "/data/rec.ltb"},
      {"/my.dir/rec", "/my.dir/rec.ltb"},
      {"/my.dir/rec.ltb", "/my.dir/rec.ltb"},
      {"rec", "rec.ltb"},
      {".hidden", ".hidden.ltb"},
  };
  // The cut looks only at the last path part: "/my.dir/rec" keeps its directory dot, and ".hidden"
  // is not cut at its leading dot. A name already ending ".ltb" is written unchanged.
  for (const auto& [chosen, written] : cases) EXPECT_EQ(TestImageFileName(chosen), written) << chosen;
}

TEST_F(ImageFilesTest, SavedTestImageLoadsBackToTheSameBytes) {
  HeaderFields f;
  f.subjectId = "Sub";
  test::Bytes image(5000 * 512 + 77);  // beyond the 2 MB of the older program
  // The pattern changes within a page and from page to page, so a dropped, repeated or reordered
  // 512-byte page would change the bytes read back.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + i / 512);
  Load(f, image);
  const test::Bytes header = test::HeaderBlock(f, image.size());
  std::filesystem::create_directory(dir_.file("data"));
  // The dialog returns "rec.v2.bin", and the file written is "rec.ltb", as in TestImageFileName.
  ui_.expectFileDialog({true, dir_.file("data/rec.v2.bin"), 1}).expectMessage("File Written");

  SaveTestImage();

  EXPECT_EQ(ui_.fileDialogs[0].title, "Save Binary File");
  EXPECT_EQ(ui_.fileDialogs[0].filter, "Binary File|*.ltb");
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
  // Saving also records the chosen file's folder as the data directory.
  EXPECT_EQ(Directory.DataDirectory, dir_.file("data"));
  const std::string path = dir_.file("data/rec.ltb");
  EXPECT_EQ(test::ReadFileBytes(path), FileOf(header, image));

  // The header is reset, byte 5 of its configuration extension is given a marker value, and the
  // image is set to three stray bytes, so the load must replace the image and the saved header
  // fields while leaving that marker alone.
  RecorderHeader = RecorderHeaderRecord{};
  RecorderHeader.ConfigurationExtension[5] = 99;
  RecorderImage.assign(3, 1);
  LoadTestImage(path);
  EXPECT_EQ(RecorderImage, image);
  const auto encoded = EncodeRecorderHeader(RecorderHeader);
  // Only the leading header-block bytes of the freshly encoded header are compared, since the
  // encoding is longer than the block written to the file.
  EXPECT_TRUE(std::equal(header.begin(), header.end(), encoded.begin()));
  EXPECT_EQ(RecorderHeader.ConfigurationExtension[5], 99);  // bytes 128 to 187 keep their values
}

TEST_F(ImageFilesTest, SavingTestImagesThatAreCancelledOrCannotBeWritten) {
  Load(HeaderFields{}, test::Bytes(10, 3));
  // An empty dialog result stands for Cancel: no file is written and no message appears.
  ui_.expectFileDialog({});
  SaveTestImage();
  EXPECT_TRUE(ui_.messages.empty());

  const std::string unwritable = dir_.file("no/such/folder/rec.bin");
  ui_.expectFileDialog({true, unwritable, 1}).allowAnyMessage();
  SaveTestImage();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
  // The failed save must not create any of the missing folders on its way.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("no")));
}

TEST_F(ImageFilesTest, LoadingShortMissingAndEmptyImages) {
  HeaderFields f;
  RecorderHeader.SerialNumber = 55;
  RecorderImage.assign(3, 1);
  // Every failed load below must leave the serial number (55) and the three-byte image as they
  // were.
  const auto unchanged = [] {
    EXPECT_EQ(RecorderHeader.SerialNumber, 55u);
    EXPECT_EQ(RecorderImage, test::Bytes(3, 1));
  };
  // Fewer image bytes than the header announces: refused with both figures.
  test::WriteFileBytes(dir_.file("short.ltb"), FileOf(test::HeaderBlock(f, 1024 + 7), test::Bytes(100, 9)));
  // 1024 + 7 = 1031 announced bytes is reported as 2 pages of 512 and 7 bytes, against the 100
  // present.
  EXPECT_EQ(LoadTestImage(dir_.file("short.ltb")),
            "This file holds 100 bytes of recorder image, fewer than the 1031 its header announces (2 pages of 512 "
            "bytes and 7 bytes). Nothing was decoded.");
  unchanged();
  // Sixteen bytes are fewer than a header block, so loading stops before any image length is read.
  test::WriteFileBytes(dir_.file("fragment.ltb"), std::string(16, '\x41'));
  EXPECT_EQ(LoadTestImage(dir_.file("fragment.ltb")), "The file ends before its header is complete");
  unchanged();
  EXPECT_EQ(LoadTestImage(dir_.file("missing.ltb")), FileReadErrorText(FileReadError::CannotOpen));
  unchanged();
  // More bytes than announced: the image is what the header announces.
  test::WriteFileBytes(dir_.file("long.ltb"), FileOf(test::HeaderBlock(f, 600), test::Bytes(700, 9)));
  // An empty returned text means the load succeeded; the 100 bytes beyond the announced 600 are
  // ignored.
  EXPECT_EQ(LoadTestImage(dir_.file("long.ltb")), "");
  EXPECT_EQ(RecorderImage, test::Bytes(600, 9));

  // A header announcing zero bytes gives an empty image even though 20 more bytes follow it.
  test::WriteFileBytes(dir_.file("empty.ltb"), FileOf(test::HeaderBlock(f, 0), test::Bytes(20, 1)));
  LoadTestImage(dir_.file("empty.ltb"));
  EXPECT_TRUE(RecorderImage.empty());
  UnpackImage();  // a tagged stream without bytes yields no epochs
  // Unpacking still creates the channels, two here, each with no epochs.
  ASSERT_EQ(DataManager.channelCount, 2);
  for (int c = 0; c < DataManager.channelCount; ++c) EXPECT_EQ(DataManager.channels[c].header.epochCount, 0u);
}

// A name typed without an extension gets the filter's; one with an extension keeps it.
TEST_F(ImageFilesTest, BinaryImageSaveAddsTheFiltersExtensionToANameWithout) {
  Load(HeaderFields{}, test::Bytes(10, 3));
  const auto block = EncodeRecorderHeader(RecorderHeader);
  for (const auto& [chosen, written] : {std::pair{"unit", "unit.ltb"}, std::pair{"unit.bin", "unit.bin"},
                                        std::pair{"v1.2/unit", "v1.2/unit.ltb"}}) {
    // The dot in "v1.2" belongs to a directory, so "v1.2/unit" still counts as having no
    // extension.
    std::filesystem::create_directories(dir_.file("v1.2"));
    ui_.expectFileDialog({true, dir_.file(chosen), 1}).expectMessage("Binary File Written");
    SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize>(block.data(), kHeaderBlockSize), DataManager);
    EXPECT_TRUE(std::filesystem::exists(dir_.file(written))) << chosen;
    // The file is the header block followed by the 10 image bytes: 128 + 10 = 138.
    EXPECT_EQ(std::filesystem::file_size(dir_.file(written)), 128u + 10u) << chosen;
  }
  // The name exactly as chosen is never created; only the one with ".ltb" is.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("unit")));
}

// Both saves write another name than the one chosen (cut at its first '.', or given the
// filter's extension): the question is about the file written, asked once by the program
// (the dialog asks nothing), and No leaves that file as it was.
TEST_F(ImageFilesTest, ImageSavesAskOnceAboutTheFileTheyWrite) {
  Load(HeaderFields{}, test::Bytes(10, 3));
  const auto block = EncodeRecorderHeader(RecorderHeader);
  struct Case {
    const char* chosen;
    const char* written;
    bool testImage;  // SaveTestImage, else SaveBinaryImage
  };
  const Case cases[] = {{"img", "img.ltb", true}, {"rec.v2.bin", "rec.ltb", true}, {"unit", "unit.ltb", false}};
  for (const Case& c : cases) {
    // No runs first and Yes second, so Yes overwrites the file that No left alone.
    for (const int answer : {mrNo, mrYes}) {
      SCOPED_TRACE(std::string(c.chosen) + (answer == mrYes ? ", Yes" : ", No"));
      test::WriteFileBytes(dir_.file(c.written), "the file before");
      ui_.expectFileDialog({true, dir_.file(c.chosen), 1}).expectMessage("File Exists... Overwrite?", answer);
      if (answer == mrYes) ui_.expectMessage(c.testImage ? "File Written" : "Binary File Written");
      if (c.testImage)
        SaveTestImage();
      else
        SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize>(block.data(), kHeaderBlockSize), DataManager);
      // Every scripted dialog and message was used, so the overwrite question came exactly once.
      EXPECT_TRUE(ui_.scriptDone());
      // The dialog is opened without its own overwrite check, leaving the one question to the
      // save.
      EXPECT_FALSE(ui_.fileDialogs.back().confirmOverwrite);
      if (answer == mrNo)
        EXPECT_EQ(test::ReadFileBytes(dir_.file(c.written)), "the file before");
      else
        EXPECT_EQ(std::filesystem::file_size(dir_.file(c.written)), 128u + 10u);
      EXPECT_FALSE(std::filesystem::exists(dir_.file(c.chosen)));
    }
  }
}

TEST_F(ImageFilesTest, BinaryImageSaveCancelledWritesNothing) {
  Load(HeaderFields{}, test::Bytes(10, 3));
  ui_.expectFileDialog({});
  const auto block = EncodeRecorderHeader(RecorderHeader);
  SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize>(block.data(), kHeaderBlockSize), DataManager);
  EXPECT_TRUE(ui_.messages.empty());
  // The dialog is offered the name built by MakeBinaryImageFileName; with default header fields it
  // begins "S01".
  EXPECT_EQ(ui_.fileDialogs[0].fileName, "S01_03-05-2021_140709");
}

}  // namespace
}  // namespace lt
