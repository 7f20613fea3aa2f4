/*
 * Checks the recorder's fixed header record. It covers decoding a byte block into fields and
 * encoding it back to the same bytes, the texts and firmware-version thresholds drawn from it, and
 * the header check, which may rewrite mode flags and page count against a fake clock. It also
 * covers sample-count repair, start-time rounding and the subject-ID layout codes. SampleBytes
 * builds one block that the round-trip and text tests share, and the check fixture starts each
 * test from a header that passes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "recordings/byte_fields.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"
#include "support/fake_time.h"

namespace lt {
namespace {

// A header block laid out byte by byte from the record's offsets.
std::array<std::uint8_t, kRecorderHeaderSize> SampleBytes() {
  // The array is value-initialised, so bytes not set below stay zero.
  std::array<std::uint8_t, kRecorderHeaderSize> b{};
  b[0] = 'A';
  PutU32LE(&b[1], 1234567);
  PutU16LE(&b[5], 0x0712);
  PutU16LE(&b[7], 0xBEEF);
  PutU16LE(&b[9], 2500);
  PutU32LE(&b[11], 0x8040201D);
  PutU16LE(&b[15], 1920);
  PutU16LE(&b[17], 2);
  PutU32LE(&b[19], 3'600'030);
  std::memcpy(&b[23], "SUBJECT-0001", 12);
  b[55] = 0x0A;
  b[56] = 1, b[57] = 2, b[58] = 3;
  PutU16LE(&b[59], 300);
  PutU16LE(&b[61], 17);
  PutU32LE(&b[63], 43200);
  PutU16LE(&b[67], 480);
  // These 23 bytes fill the reaction-test settings as the checks below split them: a 10-byte study
  // name, 4-byte experimenter and subject initials and a 5-byte ID number.
  std::memcpy(&b[69], "Study12345KVX.ABC.12345", 23);
  b[92] = 2, b[93] = 10, b[94] = 6, b[95] = 'R', b[96] = 'V';
  PutU32LE(&b[97], 0x01020304);
  PutU16LE(&b[101], 2600);
  // Each tail byte holds its own offset, so a field read from the wrong place holds a different
  // number.
  for (std::size_t i = 103; i < kRecorderHeaderSize; ++i) b[i] = static_cast<std::uint8_t>(i);
  return b;
}

TEST(RecorderHeaderRecord, DecodesEveryFieldAtItsOffsetAndEncodesTheSameBytes) {
  const auto bytes = SampleBytes();
  RecorderHeaderRecord h;
  DecodeRecorderHeader(bytes.data(), bytes.size(), h);
  EXPECT_EQ(h.Marker, 'A');
  EXPECT_EQ(h.SerialNumber, 1234567u);
  EXPECT_EQ(h.FirmwareVersion, 0x0712);
  EXPECT_EQ(h.BatteryRaw, 2500);
  EXPECT_EQ(h.ModeFlags, 0x8040201Du);
  EXPECT_EQ(EpochSeconds(h), 60u);
  EXPECT_EQ(h.StartDelayMinutes, 2);
  EXPECT_EQ(h.StartTime, 3'600'030u);
  EXPECT_EQ(FieldText(h.SubjectId), "SUBJECT-0001");
  EXPECT_EQ(h.StatusBits & kStatusMemoryFull, kStatusMemoryFull);
  EXPECT_EQ(h.StatusBits & kStatusBatteryGood, kStatusBatteryGood);
  EXPECT_EQ(h.PageCount, 300);
  EXPECT_EQ(h.LastPageBytes, 17);
  // 300 pages of 512 bytes plus a 17-byte last page is 153,617 bytes.
  EXPECT_EQ(ImageSizeBytes(h), 300u * 512u + 17u);
  EXPECT_EQ(h.SampleCount, 43200u);
  EXPECT_EQ(h.BatteryHours, 480);
  EXPECT_EQ(FieldText(h.PvtSettings.StudyName), "Study12345");
  EXPECT_EQ(FieldText(h.PvtSettings.ExperimenterInitials), "KVX.");
  EXPECT_EQ(FieldText(h.PvtSettings.SubjectInitials), "ABC.");
  EXPECT_EQ(FieldText(h.PvtSettings.SubjectIdNumber), "12345");
  EXPECT_EQ(h.PvtSettings.MinInterval, 2);
  EXPECT_EQ(h.PvtSettings.MaxInterval, 10);
  EXPECT_EQ(h.PvtSettings.TrialLengthCode, 6);
  EXPECT_EQ(h.PvtSettings.Hand, 'R');
  EXPECT_EQ(h.PvtSettings.Task, 'V');
  EXPECT_EQ(h.AnalogFactor, 0x01020304u);
  EXPECT_EQ(h.StartBatteryRaw, 2600);
  // Re-encoding must give back every byte, including the numbered tail from offset 103.
  EXPECT_EQ(EncodeRecorderHeader(h), bytes);
}

TEST(RecorderHeaderRecord, AHeaderBlockLeavesTheConfigurationExtensionAlone) {
  RecorderHeaderRecord h;
  std::memset(h.ConfigurationExtension, 0x5A, sizeof h.ConfigurationExtension);
  const auto bytes = SampleBytes();
  // Only kHeaderBlockSize bytes are decoded. Configuration[24] holding 127 places Configuration at
  // offset 103, and the 0x5A pattern shows the extension is left as it was.
  DecodeRecorderHeader(bytes.data(), kHeaderBlockSize, h);
  EXPECT_EQ(h.SerialNumber, 1234567u);
  EXPECT_EQ(h.Configuration[24], 127);
  for (std::uint8_t b : h.ConfigurationExtension) EXPECT_EQ(b, 0x5A);
}

TEST(RecorderHeaderRecord, TextFieldsFromARecorderNeedNoTerminatingZero) {
  auto bytes = SampleBytes();
  // 32 X's fill the subject ID from offset 23 to 54 and 10 S's fill the study name from 69,
  // leaving no zero inside either field, so each read must stop at its field's width.
  std::memset(&bytes[23], 'X', 32);
  std::memset(&bytes[69], 'S', 10);
  RecorderHeaderRecord h;
  DecodeRecorderHeader(bytes.data(), bytes.size(), h);
  EXPECT_EQ(FieldText(h.SubjectId), std::string(32, 'X'));
  EXPECT_EQ(FieldText(h.PvtSettings.StudyName), std::string(10, 'S'));
  EXPECT_EQ(SplitSubjectId(h).text, std::string(32, 'X'));
}

TEST(RecorderHeaderRecord, TextForms) {
  EXPECT_EQ(SerialNumberText(4711), "0004711");
  // 0x0712 prints as 0718, matching the high byte 7 and the low byte 18 written as two decimal
  // digits each.
  EXPECT_EQ(FirmwareVersionText(0x0712), "0718");
  EXPECT_EQ(BatteryVoltsText(2500), "3.000");
}

TEST(RecorderHeaderRecord, FirmwareThresholds) {
  EXPECT_TRUE(FirmwareLacksTaggedRecords(311));
  EXPECT_FALSE(FirmwareLacksTaggedRecords(312));
  EXPECT_TRUE(FirmwareReadsTaggedAsUntagged(319));
  EXPECT_FALSE(FirmwareReadsTaggedAsUntagged(320));
  EXPECT_FALSE(FirmwareMayHaveRawLifeMeasure(320));
  EXPECT_TRUE(FirmwareMayHaveRawLifeMeasure(321));
  EXPECT_FALSE(FirmwareMayHaveOldLight(547));
  EXPECT_TRUE(FirmwareMayHaveOldLight(548));
  EXPECT_TRUE(FirmwareMayHaveOldLight(1023));
  EXPECT_FALSE(FirmwareMayHaveOldLight(1024));
  EXPECT_FALSE(FirmwareMayHaveBatteryLightTemperature(37));
  EXPECT_TRUE(FirmwareMayHaveBatteryLightTemperature(38));
  // Later life measures hold from 561 to 1535, stop from 1536 to 1581, and hold again from 1582 up
  // to the largest 16-bit version.
  for (auto [version, later] : {std::pair{560, false}, {561, true}, {1535, true}, {1536, false}, {1581, false},
                                {1582, true}, {2047, true}, {2048, true}, {65535, true}})
    EXPECT_EQ(FirmwareHasLaterLifeMeasures(static_cast<std::uint16_t>(version)), later) << version;
  EXPECT_TRUE(FirmwareUsesOlderDecoder(1023));
  EXPECT_FALSE(FirmwareUsesOlderDecoder(1024));
  EXPECT_FALSE(FirmwareUsesLaterLightCalibration(1023));
  EXPECT_TRUE(FirmwareUsesLaterLightCalibration(1024));
  EXPECT_TRUE(FirmwareUsesLaterLightCalibration(1887));
  EXPECT_FALSE(FirmwareUsesLaterLightCalibration(1888));
  EXPECT_FALSE(FirmwareHasScaledZcm(1887));
  EXPECT_TRUE(FirmwareHasScaledZcm(1888));
}

class RecorderHeaderCheck : public ::testing::Test {
protected:
  // The fake clock is fixed so that start times can be set relative to now; the header as built
  // passes the check.
  RecorderHeaderCheck() {
    clock_.setNow(LocalDateTime{2024, 5, 10, 12, 0, 0});
    header_.Marker = 'A';
    header_.ModeFlags = kModeZcm | kModeTaggedRecords;
    header_.FirmwareVersion = 2100;
    header_.PageCount = 10;
  }
  // Converts the fixed clock time into recorder seconds, so tests can place a start just before or
  // after now.
  std::uint32_t Present() const { return DateTimeToSeconds(12, 0, 0, 10, 5, 2024); }

  test::FakeClock clock_;
  RecorderHeaderRecord header_;
};

TEST_F(RecorderHeaderCheck, RefusesACorruptMarkerOrNoMode) {
  header_.Marker = 'B';
  EXPECT_EQ(CheckRecorderHeader(header_), HeaderCheckResult::Corrupt);
  header_.Marker = 'A';
  header_.ModeFlags = 0;
  EXPECT_EQ(CheckRecorderHeader(header_), HeaderCheckResult::NoRecordingMode);
  // A refused header keeps its page count.
  EXPECT_EQ(header_.PageCount, 10);
}

TEST_F(RecorderHeaderCheck, Firmware311ClearsTheTaggedBitAnd312CountsOnePageLess) {
  header_.FirmwareVersion = 311;
  EXPECT_EQ(CheckRecorderHeader(header_), HeaderCheckResult::Ok);
  EXPECT_EQ(header_.ModeFlags, kModeZcm);
  EXPECT_EQ(header_.PageCount, 10);

  // The first check cleared the tagged bit, so it is set again before trying 312.
  header_.ModeFlags = kModeZcm | kModeTaggedRecords;
  header_.FirmwareVersion = 312;
  EXPECT_EQ(CheckRecorderHeader(header_), HeaderCheckResult::Ok);
  EXPECT_EQ(header_.ModeFlags, kModeZcm | kModeTaggedRecords);
  // With firmware 312 and the tagged bit kept, the check counts one page less: 10 becomes 9.
  EXPECT_EQ(header_.PageCount, 9);
}

TEST_F(RecorderHeaderCheck, NoPagesAndAStartInTheFutureIsEmpty) {
  header_.PageCount = 0;
  header_.StartDelayMinutes = 1;
  // Now plus a one-minute delay puts the recording's start in the future, so a header with no
  // pages is Empty.
  header_.StartTime = Present();
  EXPECT_EQ(CheckRecorderHeader(header_), HeaderCheckResult::Empty);
  EXPECT_EQ(header_.PageCount, 0);
}

TEST_F(RecorderHeaderCheck, NoPagesAndAStartInThePastReadsTheWholeMemory) {
  header_.PageCount = 1;  // one page less is none
  header_.StartDelayMinutes = 1;
  // 60 s before now plus the one-minute delay lands on the present itself. With the single page
  // cut to none, the check reads the whole memory as 4096 pages.
  header_.StartTime = Present() - 60;
  EXPECT_EQ(CheckRecorderHeader(header_), HeaderCheckResult::Ok);
  EXPECT_EQ(header_.PageCount, 4096);
}

TEST(RecorderHeaderRecord, SampleCountRepair) {
  // A zero count with 10 pages, or any count with 4095 pages, becomes 0x80000. 4094 pages keep the
  // header's count, and so does a count with no pages.
  for (auto [pages, samples, expected] :
       {std::tuple{10u, 0u, 0x80000u}, {4095u, 100u, 0x80000u}, {4094u, 100u, 100u}, {0u, 7u, 7u}}) {
    RecorderHeaderRecord h;
    h.PageCount = static_cast<std::uint16_t>(pages);
    h.SampleCount = samples;
    RepairSampleCount(h);
    EXPECT_EQ(h.SampleCount, expected) << pages << " " << samples;
  }
}

TEST(RecorderHeaderRecord, TheRecordingStartsOnAWholeMinute) {
  RecorderHeaderRecord h;
  h.StartTime = 3'600'030;
  h.StartDelayMinutes = 2;
  // 3,600,030 plus two minutes is 3,600,150, cut down to the whole minute 3,600,120.
  EXPECT_EQ(RecordingStartSeconds(h), 3'600'120u);
}

struct SubjectIdCase {
  const char* field;  // first byte is the layout code
  int code;
  const char* text;
  const char* patientCode;
  const char* patientName;
};

TEST(RecorderHeaderRecord, SubjectIdLayoutCodes) {
  // Each code byte is its own literal so \x04 does not absorb the hex digits after it, such as
  // 12AB. Code 4 gives the first four characters as patient code and the rest as name; 3 gives
  // only the code and 2 only the name. A text shorter than four is all code, and 0x0A is out of
  // range, so it stays in the text with code 0.
  const SubjectIdCase cases[] = {
      {"\x04" "12ABPQR", 4, "12ABPQR", "12AB", "PQR"},
      {"\x03" "12ABPQR", 3, "12ABPQR", "12AB", ""},
      {"\x02" "Jane Doe", 2, "Jane Doe", "", "Jane Doe"},
      {"\x01" "free", 1, "free", "", ""},
      {"\x09" "nine", 9, "nine", "", ""},
      {"\x04" "12", 4, "12", "12", ""},
      {"plain", 0, "plain", "", ""},
      {"\x0A" "ten", 0, "\x0A" "ten", "", ""},
  };
  for (const SubjectIdCase& c : cases) {
    RecorderHeaderRecord h;
    SetFieldText(h.SubjectId, c.field);
    const SubjectIdParts parts = SplitSubjectId(h);
    EXPECT_EQ(parts.layoutCode, c.code) << c.text;
    EXPECT_EQ(parts.text, c.text);
    EXPECT_EQ(parts.patientCode, c.patientCode) << c.text;
    EXPECT_EQ(parts.patientName, c.patientName) << c.text;
    // Taking the code byte off must leave exactly the text SplitSubjectId reported.
    RemoveSubjectIdLayoutCode(h);
    EXPECT_EQ(FieldText(h.SubjectId), c.text);
  }
}

TEST(RecorderHeaderRecord, RemovingTheLayoutCodeOfAFullFieldEndsItWithZero) {
  RecorderHeaderRecord h;
  std::memset(h.SubjectId, 'Z', sizeof h.SubjectId);
  // With a code in the first of 32 full bytes, removing it shifts 31 Z's left and the freed last
  // byte becomes zero.
  h.SubjectId[0] = 2;
  RemoveSubjectIdLayoutCode(h);
  EXPECT_EQ(FieldText(h.SubjectId), std::string(31, 'Z'));
  EXPECT_EQ(h.SubjectId[31], '\0');
}

}  // namespace
}  // namespace lt
