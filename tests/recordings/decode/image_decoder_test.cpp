#include "recordings/decode/image_decoder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "decode_fixture.h"
#include "platform/files/file_replace.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/decode/pvt_file.h"
#include "recordings/decode/raw_conversions.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/decode/zcm_scaling.h"
#include "recordings/demographics.h"
#include "recordings/logger.h"
#include "support/other_user.h"
#include "support/race_step.h"

namespace lt {
namespace {

using test::HeaderFields;
using test::ImageBuilder;

constexpr std::uint32_t kStart2020 = 1'262'304'000;  // 2020-01-01 00:00:00

HeaderFields TaggedReactionTestFields();

class ImageDecoderTest : public test::DecodeTest {
protected:
  // A reaction test in the tagged stream: one epoch and one trial with one response.
  void LoadOneTrial() {
    ImageBuilder image;
    image.Record(test::kRecData).Word(130)
        .Record(test::kRecTrialStart).Long(999).Record(test::kRecTrialResponse).Word(1).Word(8000)
        .Record(test::kRecTrialEnd);
    Load(TaggedReactionTestFields(), image);
  }
};

// A newer recorder with nearly every channel, its firmware computing the life measures.
TEST_F(ImageDecoderTest, TaggedNewerImageDecodesToExactChannels) {
  HeaderFields f;
  f.firmwareVersion = 2000;
  f.modeFlags = 0x10 | 0x1 | 0x4 | 0x40000 | 0x8 | 0x20000 | 0x2000 | 0x100000 | 0x1000000 | 0x4000 | 0x2;
  f.subjectId = std::string("\x04") + "12ABPQR";
  f.startTime = kStart2020 + 30;
  f.startDelayMinutes = 2;
  f.sampleCount = 10;
  ImageBuilder image;
  // Fields of a data epoch: ZCM, HPIM, STEP, LIFR, Light, Temp.
  image.Record(test::kRecUserInput).Byte(0x83).Record(test::kRecEvent).Word(3)
      .Record(test::kRecData).Word(100).Long(1800).Long(12).Long(5000).Word(700).Word(1600)
      .Record(test::kRecSkip).Word(2)
      .Record(test::kRecSleepMarker).Word(5)
      .Record(test::kRecData).Word(200).Long(36).Long(0).Long(0).Word(800).Word(2000)
      .Record(test::kRecLifeMeasureState).Byte(2).Long(1)
      .Record(test::kRecStepMarker).Word(7).Record(test::kRecConfiguration);
  for (int i = 0; i < 64; ++i) image.Byte(static_cast<std::uint8_t>(i));
  image.Record(200).Record(test::kRecData).Word(10).Long(0).Long(3).Long(1).Word(0).Word(1600);
  Load(f, image);
  RecorderSerialText[4] = 0x02;  // X = 258
  RecorderSerialText[5] = 0x01;
  RecorderSerialText[6] = 7;  // Y
  RecorderSerialText[8] = 9;  // Z
  RecorderSerialText[10] = 0x10;  // LM = 0x2710 = 10000
  RecorderSerialText[11] = 0x27;

  UnpackImage();

  EXPECT_EQ(Tags(), (std::vector<std::string>{"ZCM", "ZCMs", "HPIM", "PIM", "STEP", "LIFE", "LIFR", "Event", "Light",
                                              "Temp", "USER", "SLMK", "STMK"}));
  const float t1600 = TemperatureFromRaw(1600), t0 = TemperatureFromRaw(0);
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{100, 0, 0, 200, 10}));
  EXPECT_EQ(ValuesOf(Channel("ZCMs")), (std::vector<float>{100, 0, 0, ScaleZcmValue(200), 10}));
  EXPECT_EQ(ValuesOf(Channel("HPIM")), (std::vector<float>{1800, 0, 0, 36, 0}));
  EXPECT_EQ(ValuesOf(Channel("PIM")), (std::vector<float>{100, 0, 0, 2, 0}));
  EXPECT_EQ(ValuesOf(Channel("STEP")), (std::vector<float>{12, 0, 0, 0, 3}));
  EXPECT_EQ(ValuesOf(Channel("LIFE")), (std::vector<float>{0, 10000, 10000, 10000, 0}));
  EXPECT_EQ(ValuesOf(Channel("LIFR")), (std::vector<float>{5000, 0, 0, 0, 1}));
  EXPECT_EQ(ValuesOf(Channel("Event")), (std::vector<float>{3, 0, 0, 0, 0}));
  EXPECT_EQ(ValuesOf(Channel("Light")), (std::vector<float>{700, 0, 0, 800, 0}));
  EXPECT_EQ(ValuesOf(Channel("Temp")), (std::vector<float>{t1600, t0, t0, t0, t1600}));
  EXPECT_EQ(ValuesOf(Channel("USER")), (std::vector<float>{3, 0, 0, 0, 0}));
  EXPECT_EQ(FlagsOf(Channel("USER")), (std::vector<std::uint8_t>{1, 1, 1, 0, 0}));
  EXPECT_EQ(ValuesOf(Channel("SLMK")), (std::vector<float>{0, 0, 0, 5, 0}));
  EXPECT_EQ(FlagsOf(Channel("SLMK")), (std::vector<std::uint8_t>{0, 1, 1, 1, 0}));
  EXPECT_EQ(ValuesOf(Channel("STMK")), (std::vector<float>{0, 0, 0, 0, 7}));
  EXPECT_EQ(FlagsOf(Channel("STMK")), (std::vector<std::uint8_t>{0, 1, 1, 0, 1}));
  EXPECT_EQ(FlagsOf(Channel("ZCM")), (std::vector<std::uint8_t>{1, 1, 1, 1, 1}));

  const ChannelHeader& zcm = Channel("ZCM").header;
  EXPECT_EQ(FieldText(zcm.description), "Zero Crossing Mode");
  EXPECT_EQ(FieldText(zcm.maker), "KVX");
  EXPECT_EQ(FieldText(zcm.serial), "0001234");
  EXPECT_EQ(FieldText(zcm.firmware), "07208");
  EXPECT_EQ(FieldText(zcm.device), " Amp = 0, X:258, Y:7, Z:9, LM:10000");
  EXPECT_FALSE(FieldText(zcm.hardware).empty());
  EXPECT_EQ(zcm.auxCode, 1);
  EXPECT_EQ(zcm.epochLength, 60u);
  // Room for the epochs the stream holds, not for the 10 the header allows.
  for (int c = 0; c < DataManager.channelCount; ++c) {
    EXPECT_EQ(DataManager.channels[c].header.epochCount, 5u) << c;
    EXPECT_EQ(DataManager.channels[c].capacity, 5u) << c;
  }
  // Display scales: automatic for class 1, kept for class 2, floors for ZCM.
  EXPECT_EQ(zcm.displayMax, 256.0f);
  EXPECT_EQ(zcm.rangeFlag, 1);
  EXPECT_EQ(Channel("Light").header.displayMax, 4096.0f);
  EXPECT_EQ(Channel("USER").header.displayMax, 4.0f);
  EXPECT_EQ(Channel("LIFE").header.type, 55);  // the firmware's life measures keep their type

  EXPECT_EQ(FieldText(DataManager.title), "Zidiravez Data File");
  EXPECT_EQ(FieldText(DataManager.identification), "12ABPQR");
  EXPECT_EQ(DataManager.start, kStart2020 + 120);
  EXPECT_EQ(DataManager.duration, 300u);
  EXPECT_EQ(FieldText(RecorderHeader.SubjectId), "12ABPQR");
  EXPECT_EQ(FieldText(DemogRecord.pcode), "12AB");
  EXPECT_EQ(FieldText(DemogRecord.pname), "PQR");
  EXPECT_EQ(FieldText(LastFilePath.fullPath), "Download");
  EXPECT_EQ(FieldText(LastFilePath.fileName), "Downloaded");
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(pump_.pumps, 1u);
}

constexpr const char* kTrialLines =
    "\"SLEEPY PRE, POST TRIAL: \",1,1\r\n"
    "\"E. INITIALS:\", \" AB\"\r\n"
    "\"S. INITIALS:\", \"XYZ\"\r\n"
    "\"S. ID NUMBER:\",   42 \r\n";

std::string TrialHeader(int number, const char* date, const char* time) {
  return std::string("\r\n\"PVT DATA\" \r\n\"STUDY: \", \"SLEEPSTUDY\" \r\n") + kTrialLines +
         "\"TRIAL NUMBER:\", " + std::to_string(number) + " \r\n" +
         "\"TRIAL DATE:\", \"" + date + "\"\r\n" +
         "\"TRIAL TIME:\", \"" + time + "\" \r\n" +
         "\"ISI MIN (ms):\", 2000  \r\n"
         "\"ISI MAX (ms):\", 10000 \r\n"
         "\"TRIAL LENGTH (s):\", 60 \r\n"
         "\"TASK:\", \"V\" \r\n"
         "\"HAND: \",\"R\" \r\n"
         "\"PVT S/N:\", 1234\r\n";
}

test::Bytes PvtSettingsBytes() {
  test::Bytes b(28, 0);
  const std::string study = "SLEEPSTUDY";
  std::copy(study.begin(), study.end(), b.begin());
  b[10] = 'A';
  b[11] = 'B';
  b[14] = 'X';
  b[15] = 'Y';
  b[16] = 'Z';
  b[18] = '4';
  b[19] = '2';
  b[23] = 2;
  b[24] = 10;
  b[25] = 6;
  b[26] = 'R';
  b[27] = 'V';
  return b;
}

// A recorder in reaction-test mode with the tagged stream, its firmware above 1887.
HeaderFields TaggedReactionTestFields() {
  HeaderFields f;
  f.firmwareVersion = 1900;
  f.modeFlags = 0x400000 | 0x10 | 0x1;
  f.startTime = kStart2020;
  f.startDelayMinutes = 2;
  f.sampleCount = 10;
  f.pvtSettings = PvtSettingsBytes();
  return f;
}

// An old recorder (firmware below 320) with the sync byte before every epoch, in
// reaction-test mode: the test items stand between the sync byte and the fields.
TEST_F(ImageDecoderTest, UntaggedOlderImageWithSyncBytesInReactionTestMode) {
  HeaderFields f;
  f.firmwareVersion = 300;
  f.modeFlags = 0x10 | 0x400000 | 0x1 | 0x8 | 0x2000 | 0x1000000 | 0x4000;
  f.startTime = kStart2020;
  f.startDelayMinutes = 5;
  f.sampleCount = 10;
  f.pvtSettings = PvtSettingsBytes();
  // Fields: ZCM word, LIFE long, Event word, Temp word, USER byte.
  ImageBuilder image(0xAA);
  image.Sync().Byte(1).Long(90).Byte(2).Word(1).Word(8000).Byte(2).Word(2).Word(9600).Byte(3).Byte(0)
      .Word(15).Long(70000).Word(3).Word(1600).Byte(0x85);
  image.Sync().Byte(0).Word(0).Long(2).Word(2).Word(2000).Byte(0x05);
  image.Sync().Byte(1).Long(200).Byte(3).Byte(0).Word(7).Long(0).Word(0).Word(1600).Byte(0x80);
  image.Byte(0x55).Byte(0).Word(99);  // not the sync byte: the rest is not read
  Load(f, image);
  test::WriteFileBytes(dir_.file(kPvtFileName), "stale");

  UnpackImage();

  EXPECT_EQ(Tags(), (std::vector<std::string>{"ZCM", "LIFE", "Event", "Temp", "USER"}));
  const float t1600 = TemperatureFromRaw(1600);
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{15, 0, 7}));
  EXPECT_EQ(ValuesOf(Channel("LIFE")), (std::vector<float>{70000, 2, 0}));
  EXPECT_EQ(Channel("LIFE").header.type, 50);
  EXPECT_EQ(ValuesOf(Channel("Event")), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(ValuesOf(Channel("Temp")), (std::vector<float>{t1600, t1600, t1600}));
  EXPECT_EQ(ValuesOf(Channel("USER")), (std::vector<float>{5, 5, 0}));
  EXPECT_EQ(FlagsOf(Channel("USER")), (std::vector<std::uint8_t>{1, 0, 1}));
  EXPECT_EQ(FieldText(PvtSettings.StudyName), "SLEEPSTUDY");

  EXPECT_EQ(test::ReadFileBytes(dir_.file(kPvtFileName)),
            TrialHeader(1, "01/01/20", "0001") + "1,  250.0\r\n2,  300.0\r\n0,  0\r\n" +
                TrialHeader(2, "01/01/20", "0003") + "0,  0\r\n");
}

// Reaction-test mode with the tagged stream: a trial belongs to the epoch after it, and the
// firmware above 1887 fills the scaled zero-crossing channel.
TEST_F(ImageDecoderTest, TaggedReactionTestImage) {
  const HeaderFields f = TaggedReactionTestFields();
  ImageBuilder image;
  image.Record(test::kRecData).Word(130)
      .Record(test::kRecTrialStart).Long(999).Record(test::kRecTrialResponse).Word(1).Word(8000)
      .Record(test::kRecTrialEnd)
      .Record(test::kRecData).Word(5)
      .Record(test::kRecTrialStart).Long(0).Record(test::kRecTrialResponse).Word(3).Word(33)
      .Record(test::kRecTrialEnd);
  Load(f, image);

  UnpackImage();

  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{130, 5}));
  EXPECT_EQ(ValuesOf(Channel("ZCMs")), (std::vector<float>{ScaleZcmValue(130), 5}));
  EXPECT_FLOAT_EQ(ScaleZcmValue(130), 78.52f);
  const std::string trials = TrialHeader(1, "01/01/20", "0003") + "1,  250.0\r\n0,  0\r\n" +
                             TrialHeader(2, "01/01/20", "0004") + "3,  1.0\r\n0,  0\r\n";
  EXPECT_EQ(test::ReadFileBytes(dir_.file(kPvtFileName)), trials);
  UnpackImage();  // a new decode numbers its trials from 1 again
  EXPECT_EQ(test::ReadFileBytes(dir_.file(kPvtFileName)), trials);
}

// A trial before the first data epoch takes the time of that epoch, the recording's start.
TEST_F(ImageDecoderTest, ATaggedTrialBeforeTheFirstEpochStartsWithTheRecording) {
  const HeaderFields f = TaggedReactionTestFields();
  ImageBuilder image;
  image.Record(test::kRecTrialStart).Long(999).Record(test::kRecTrialEnd).Record(test::kRecData).Word(1);
  Load(f, image);
  UnpackImage();
  EXPECT_EQ(test::ReadFileBytes(dir_.file(kPvtFileName)), TrialHeader(1, "01/01/20", "0002") + "0,  0\r\n");
}

// A reaction test recorded without any activity channel: its trials are what the image
// holds, read as far as its bytes go whatever sample count the header claims, each timed
// by its own offset in both layouts.
TEST_F(ImageDecoderTest, AReactionTestWithoutChannelsGivesItsTrials) {
  struct Case {
    const char* name;
    std::uint16_t firmwareVersion;
    std::uint32_t modeFlags;
    ImageBuilder image;
  };
  ImageBuilder tagged;
  tagged.Record(test::kRecTrialStart).Long(7500).Record(test::kRecTrialResponse).Word(1).Word(8000)
      .Record(test::kRecTrialEnd);
  ImageBuilder untagged;
  untagged.Byte(1).Long(7500).Byte(2).Word(1).Word(8000).Byte(3).Byte(0);
  const Case cases[] = {
      {"tagged", 1900, 0x400000 | 0x10, tagged},
      {"untagged", 900, 0x400000, untagged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderFields f;
    f.firmwareVersion = c.firmwareVersion;
    f.modeFlags = c.modeFlags;
    f.startTime = kStart2020;
    f.sampleCount = 0xFFFFFFFF;
    f.pvtSettings = PvtSettingsBytes();
    Load(f, c.image);

    EXPECT_EQ(UnpackImage(), 0);
    EXPECT_EQ(DataManager.channelCount, 0);
    EXPECT_EQ(test::ReadFileBytes(dir_.file(kPvtFileName)),
              TrialHeader(1, "01/01/20", "0205") + "1,  250.0\r\n0,  0\r\n");
  }
}

TEST_F(ImageDecoderTest, AReactionTestImageWithoutTrialsStillEmptiesTheFile) {
  HeaderFields f;
  f.modeFlags = 0x400000 | 0x10 | 0x1;
  Load(f, ImageBuilder().Record(test::kRecData).Word(1));
  test::WriteFileBytes(dir_.file(kPvtFileName), "old trials");
  UnpackImage();
  EXPECT_EQ(test::ReadFileBytes(dir_.file(kPvtFileName)), "");
}

// "temp.pvt" made a link to another file is never written through, nor read through by the
// save's copy: a link of the user's own gives way to the trials file, one of another user's
// is refused and stays (a box and the log say why). The file it leads to keeps every byte.
TEST_F(ImageDecoderTest, ALinkedReactionTestFileLeavesItsTargetUntouched) {
  LoadOneTrial();
  const std::string pvt = dir_.file(kPvtFileName);
  const std::string victim = dir_.file("victim");
  const std::string held("precious\r\n\0bytes", 17);
  test::WriteFileBytes(victim, held);
  DebugLog.Open("DebugLog", 1);

  std::filesystem::create_symlink(victim, pvt);
  EXPECT_FALSE(ReplaceFileWithCopy(dir_.file("copy.pvt"), pvt));
  UnpackImage();
  EXPECT_EQ(test::ReadFileBytes(victim), held);
  EXPECT_FALSE(std::filesystem::is_symlink(pvt));
  EXPECT_EQ(test::ReadFileBytes(pvt), TrialHeader(1, "01/01/20", "0003") + "1,  250.0\r\n0,  0\r\n");

  if (!test::NoOtherUser().empty()) return;
  std::filesystem::remove(pvt);
  std::filesystem::create_symlink(victim, pvt);
  ASSERT_TRUE(test::GiveToOtherUser(pvt));
  const std::string refusal = pvt + ": The name is a symbolic link owned by another user (nobody)";
  ui_.expectMessage("Could not Open File\n" + refusal);
  UnpackImage();
  EXPECT_EQ(test::ReadFileBytes(victim), held);
  EXPECT_TRUE(std::filesystem::is_symlink(pvt));
  EXPECT_NE(test::ReadFileBytes(dir_.file("DebugLog.TXT")).find(" Could not Open File: " + refusal + "\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("copy.pvt")));
}

// Between two trials another member of a group program folder puts a second name of a file
// of the user's at "temp.pvt" (as the group may, where the file is the group's to write): the
// trials that follow are not appended to that file, which keeps every byte; a box says why,
// once, and the recording is decoded all the same.
TEST_F(ImageDecoderTest, ASecondNamePutAtTheReactionTestFileBetweenTrialsIsNotWrittenThrough) {
  LoadOneTrial();
  const std::string pvt = dir_.file(kPvtFileName);
  const std::string victim = dir_.file("victim");
  const std::string held = "chapter one\n";
  test::WriteFileBytes(victim, held);
  int appends = 0;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string& name) {
    if (window != RaceWindow::BeforeOpen || name != pvt || ++appends != 2) return;
    std::filesystem::create_hard_link(victim, dir_.file("second"));
    std::filesystem::rename(dir_.file("second"), pvt);
  });
  ui_.expectMessage("Could not Open File\n" + pvt +
                    " has 2 names (hard links): what is written to it would change the file of another name");
  EXPECT_EQ(UnpackImage(), 0);
  EXPECT_EQ(appends, 2);
  EXPECT_EQ(test::ReadFileBytes(victim), held);
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{130}));
}

// A "temp.pvt" that cannot be written (a pipe there: nothing waits on it) is said once, with
// why, as every written file is; the recording is decoded all the same.
TEST_F(ImageDecoderTest, AReactionTestFileThatCannotBeWrittenSaysWhy) {
  LoadOneTrial();
  const std::string pvt = dir_.file(kPvtFileName);
  ASSERT_EQ(::mkfifo(pvt.c_str(), 0600), 0);
  ui_.expectMessage("Could not Open File\n" + pvt + ": The chosen name is not a regular file");
  EXPECT_EQ(UnpackImage(), 0);
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{130}));
  EXPECT_TRUE(std::filesystem::is_fifo(pvt));
}

TEST_F(ImageDecoderTest, NewerDecoderReportsACorruptStreamAndOffersTheImageAsReceived) {
  HeaderFields f;
  f.firmwareVersion = 1500;
  f.modeFlags = 0x10 | 0x1 | 0x1000000;
  f.subjectId = std::string("\x02") + "Ann";
  f.sampleCount = 0;  // repaired to 524,288 while decoding
  ImageBuilder image;
  image.Record(test::kRecData).Word(40).Word(1600).Byte(0x00).Byte(test::kRecData).Word(1).Word(1);
  Load(f, image);
  const test::Bytes asReceived = test::HeaderBlock(f, image.bytes().size());
  clock_.setNow(LocalDateTime{2021, 3, 5, 14, 7, 9});
  const std::string saved = dir_.file("broken.ltb");
  ui_.expectMessage("A possible corruption in the data download was discovered.\n"
                    "You will be prompted to save the binary file. Please do this\n"
                    "and the following KVX file so we can attempt to repair it.")
      .expectFileDialog({true, saved, 1})
      .expectMessage("Binary File Written");

  UnpackImage();

  ASSERT_EQ(ui_.fileDialogs.size(), 1u);
  EXPECT_EQ(ui_.fileDialogs[0].title, "Save Binary File");
  EXPECT_EQ(ui_.fileDialogs[0].filter, "Binary File|*.ltb");
  EXPECT_EQ(ui_.fileDialogs[0].initialDir, dir_.path().string());
  EXPECT_EQ(ui_.fileDialogs[0].fileName, "Ann_03-05-2021_140709");
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(test::ReadFileBytes(saved),
            std::string(asReceived.begin(), asReceived.end()) + std::string(image.bytes().begin(), image.bytes().end()));

  EXPECT_EQ(Tags(), (std::vector<std::string>{"ZCM", "Temp"}));
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{40}));
  EXPECT_EQ(ValuesOf(Channel("Temp")), (std::vector<float>{TemperatureFromRaw(1600)}));
  // The repaired count, cut to what the stream yields before the corrupt record.
  EXPECT_EQ(RecorderHeader.SampleCount, 524288u);
  EXPECT_EQ(Channel("ZCM").capacity, 1u);
  // No serial-number reply since start-up: the recorder's four numbers are 0.
  EXPECT_EQ(FieldText(Channel("Temp").header.device), " Amp = 0, X:0, Y:0, Z:0, LM:0");
  EXPECT_EQ(Channel("ZCM").header.displayMax, 64.0f);
  EXPECT_EQ(FieldText(LastFilePath.fullPath), "Download");
}

// Below firmware 320 the tagged bit means a sync byte before every untagged epoch.
TEST_F(ImageDecoderTest, FirmwareBelow320ReadsTheTaggedBitAsSyncBytes) {
  ImageBuilder image;
  image.Sync().Word(5).Word(1600).Sync().Word(7).Word(1600);
  const std::pair<std::uint16_t, std::vector<float>> cases[] = {{319, {5, 7}}, {320, {}}};
  for (const auto& [firmware, zcm] : cases) {
    HeaderFields f;
    f.firmwareVersion = firmware;
    f.modeFlags = 0x10 | 0x1 | 0x1000000;
    Load(f, image);
    UnpackImage();
    EXPECT_EQ(ValuesOf(Channel("ZCM")), zcm) << firmware;
    EXPECT_EQ(Channel("Temp").header.epochCount, zcm.size()) << firmware;
  }
}

TEST_F(ImageDecoderTest, OlderDecoderOnlyLogsACorruptTaggedStream) {
  HeaderFields f;
  f.firmwareVersion = 800;
  f.modeFlags = 0x10 | 0x1;
  Load(f, ImageBuilder().Record(test::kRecData).Word(4).Byte(0x01).Byte(test::kRecData).Word(5));
  DebugLog.Open("DebugLog", 2);
  UnpackImage();
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{4}));
  EXPECT_TRUE(ui_.messages.empty());
  const std::string log = test::ReadFileBytes(dir_.file("DebugLog.TXT"));
  for (const char* line : {" Unpack:Start\n", "  Samples 100\n", "  channels 1\n", "  total seconds 6000\n",
                           "  Channel Name #0: ZCM\n", " Invalid Tag\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("Unpack finished"), std::string::npos);  // level 3
}

// The later life-measure form: "LIFE" has no field of its own, takes the life-measure
// state records while decoding as type 55, and ends as type 50 unless the firmware
// computes the life measures.
TEST_F(ImageDecoderTest, LaterFormLifeChannelTakesStateRecordsAndEndsAsType50) {
  struct Case {
    std::uint16_t firmware;  // 600: older decoder, 1500: newer decoder
    std::uint32_t mode;
    std::uint16_t type;
  };
  const Case cases[] = {{600, 0x10 | 0x1 | 0x8, 50}, {1500, 0x10 | 0x1 | 0x8, 50}, {1500, 0x10 | 0x1 | 0x8 | 0x20000, 55}};
  for (const Case& c : cases) {
    HeaderFields f;
    f.firmwareVersion = c.firmware;
    f.modeFlags = c.mode;
    f.sampleCount = 10;
    ImageBuilder image;  // fields: ZCM word (and the raw counts of LIFR with 0x20000)
    for (std::uint16_t zcm : {3, 4, 5}) {
      image.Record(test::kRecData).Word(zcm);
      if (c.mode & 0x20000) image.Long(7);
    }
    image.Record(test::kRecLifeMeasureState).Byte(2).Long(1).Record(test::kRecData).Word(6);
    if (c.mode & 0x20000) image.Long(7);
    Load(f, image);
    UnpackImage();
    EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{3, 4, 5, 6})) << c.firmware;
    EXPECT_EQ(ValuesOf(Channel("LIFE")), (std::vector<float>{0, 10000, 10000, 0})) << c.firmware;
    EXPECT_EQ(Channel("LIFE").header.type, c.type) << c.firmware << " " << c.mode;
  }
}

// Without the tagged bit the scaled zero-crossing channel has a field of its own.
TEST_F(ImageDecoderTest, UntaggedImageGivesTheScaledZeroCrossingChannelItsOwnField) {
  HeaderFields f;
  f.firmwareVersion = 1900;
  f.modeFlags = 0x1;
  f.sampleCount = 2;
  Load(f, ImageBuilder().Word(130).Word(7).Word(200).Word(9));
  UnpackImage();
  EXPECT_EQ(ValuesOf(Channel("ZCM")), (std::vector<float>{130, 200}));
  EXPECT_EQ(ValuesOf(Channel("ZCMs")), (std::vector<float>{7, 9}));
}

// Only appending changes the duration: an image without epochs keeps the one the recording
// was begun with (sample count x epoch), for both layouts.
TEST_F(ImageDecoderTest, AnImageWithoutEpochsKeepsTheDurationItWasBegunWith) {
  for (std::uint32_t mode : {0x11u, 0x1u}) {
    HeaderFields f;
    f.firmwareVersion = 1900;
    f.modeFlags = mode;
    f.sampleCount = 10;
    Load(f, ImageBuilder());
    UnpackImage();
    EXPECT_EQ(DataManager.channels[0].header.epochCount, 0u) << mode;
    EXPECT_EQ(DataManager.duration, 600u) << mode;
  }
}

// The decoder's log lines at level 3, in their order.
TEST_F(ImageDecoderTest, LogLinesAndLevelsInOrder) {
  HeaderFields f;
  f.firmwareVersion = 1900;
  f.modeFlags = 0x400000 | 0x10 | 0x8 | 0x1;
  f.startTime = kStart2020 + 30;
  f.startDelayMinutes = 2;
  f.sampleCount = 10;
  ImageBuilder image;
  image.Record(test::kRecData).Word(5).Record(test::kRecLifeMeasureState).Byte(2).Long(0)
      .Record(test::kRecData).Word(6);
  Load(f, image);
  DebugLog.Open("DebugLog", 3);
  UnpackImage();
  std::vector<std::string> lines;
  const std::string log = test::ReadFileBytes(dir_.file("DebugLog.TXT"));
  for (std::size_t at = log.find("Level "); at != std::string::npos; at = log.find("Level ", at + 1)) {
    const int level = log[at + 6] - '0';
    const std::size_t text = at + 8 + static_cast<std::size_t>(level);
    lines.push_back(log.substr(at + 6, 1) + " " + log.substr(text, log.find('\n', text) - text));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1 Unpack:Start", "3 Current time 1262304030, Delay Time 2", "3 Mode Flags 00400019",
                       "2 Samples 10", "2 PVT mode", "2 epoch samples 1920", "2 channels 3", "2 total seconds 600",
                       "2 Channel Name #0: ZCM", "2 Channel Name #1: ZCMs", "2 Channel Name #2: LIFE",
                       "2 offset 1, Start 0, mode 2", "3 Finished", "3 Unpack finished"}));
}

// Life measures of the earlier form without the firmware's own: the raw counts give the
// on-wrist indicator (here through the derivation, as the recording has no temperature).
TEST_F(ImageDecoderTest, RawLifeMeasuresDeriveTheLifeMeasureChannel) {
  HeaderFields f;
  f.firmwareVersion = 400;
  f.modeFlags = 0x10 | 0x1 | 0x8;
  f.analogFactor = 10;  // baseline 600 counts per 60-s epoch
  f.sampleCount = 20;
  // Fields: ZCM word, LIFR long (LIFE has none in the tagged stream).
  ImageBuilder image;
  const std::uint32_t raw[] = {700, 650, 800, 900, 0, 600, 610};
  for (std::uint32_t r : raw) image.Record(test::kRecData).Word(1).Long(r);
  Load(f, image);
  UnpackImage();
  EXPECT_EQ(Tags(), (std::vector<std::string>{"ZCM", "LIFE", "LIFR"}));
  EXPECT_EQ(Channel("LIFE").header.type, 50);
  // 700 → 100, 650 → 50, 800 and 900 markers (above 720), 0 → 0, 600 → 0, 610 → 10; the
  // short run before the first marker becomes a marker from its second epoch on.
  EXPECT_EQ(ValuesOf(Channel("LIFE")), (std::vector<float>{100, 10000, 10000, 10000, 0, 0, 10}));
}

}  // namespace
}  // namespace lt
