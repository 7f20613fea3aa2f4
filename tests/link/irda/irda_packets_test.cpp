/*
 * Builds each IrDA command into a 'C'-prefixed packet of kIrdaCommandLength bytes and compares it
 * byte by byte. The tests check that every builder clears what a longer earlier command left, that
 * integers go big-endian and floats little-endian, and that the decoders read back what the
 * builders wrote.
 */
#include <gtest/gtest.h>

#include "link/irda/irda_packets.h"
#include "recordings/byte_fields.h"

namespace lt {
namespace {

using Packet = std::array<std::uint8_t, kIrdaCommandLength>;

// A buffer holding what an earlier, longer command left.
Packet Dirty() {
  // Filled with 0xA5, so any byte a builder leaves alone shows up against a zeroed expectation.
  Packet p;
  p.fill(0xA5);
  return p;
}

TEST(IrdaPackets, CommandsWithoutArgumentsStartZeroed) {
  for (const std::uint8_t letter : {kIrdaGetSerialNumber, kIrdaReadHeader, kIrdaReadBuffer, kIrdaOnWrist,
                                    kIrdaGetSleepGoal, kIrdaDisableTimeDisplay}) {
    Packet p = Dirty();
    BeginIrdaCommand(p.data(), letter);
    Packet expected{};
    expected[0] = 'C';
    expected[1] = letter;
    EXPECT_EQ(p, expected) << letter;
  }
}

// Read-header puts 8 in every argument byte. Read-page sends the page plus one in two bytes, so
// 0x0104 goes as 0x01 0x05. Diag puts its 32-bit argument in bytes 2 to 5 and leaves byte 6 zero.
TEST(IrdaPackets, ArgumentsAreBigEndian) {
  Packet p = Dirty();
  BuildReadHeaderCommand(p.data());
  EXPECT_EQ(p[1], 'h');
  for (std::size_t i = 2; i < p.size(); ++i) EXPECT_EQ(p[i], 8) << i;

  p = Dirty();
  BuildReadPageCommand(p.data(), 0x0104);  // page 260 travels as 261
  EXPECT_EQ(p[1], 't');
  EXPECT_EQ(p[2], 0x01);
  EXPECT_EQ(p[3], 0x05);
  EXPECT_EQ(p[4], 0);

  p = Dirty();
  BuildDiagCommand(p.data(), 0x12345678);
  EXPECT_EQ(p[1], 'd');
  EXPECT_EQ((std::vector<std::uint8_t>(p.begin() + 2, p.begin() + 7)),
            (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78, 0}));
}

TEST(IrdaPackets, InitPacketLayout) {
  IrdaInitFields f;
  f.ModeFlags = 0x8000201D;
  f.StartDelayMinutes = 11;
  f.EpochTicks = 1920;
  f.Now = 0x550A1B2C;
  f.Hour = 10;
  f.Minute = 20;
  f.Second = 30;
  f.Day = 12;
  f.Month = 3;
  f.YearByte = IrdaYearByte(2026);
  f.WatchModeDurationCode = 0x20;
  f.WatchModeSeconds = 2;
  SetFieldText(f.SubjectId, "SUBJECT-42");
  Packet p = Dirty();
  BuildInitCommand(p.data(), f);

  Packet expected{};
  // After 'C', 'I' come the mode flags in four bytes, the delay in two, the epoch ticks 1920 =
  // 0x0780 in two, and Now in four. Then hour, minute, second, day, month, year byte, duration
  // code and seconds follow, with the subject text from byte 22.
  const std::uint8_t head[] = {'C', 'I', 0x80, 0x00, 0x20, 0x1D, 0, 11, 0x07, 0x80, 0x55, 0x0A, 0x1B, 0x2C,
                               10, 20, 30, 12, 3, 26, 0x20, 2};
  std::copy(std::begin(head), std::end(head), expected.begin());
  const std::string subject = "SUBJECT-42";
  std::copy(subject.begin(), subject.end(), expected.begin() + 22);
  EXPECT_EQ(p, expected);

  const IrdaInitFields back = DecodeInitCommand(p.data());
  EXPECT_EQ(back.ModeFlags, f.ModeFlags);
  EXPECT_EQ(back.StartDelayMinutes, 11);
  EXPECT_EQ(back.Now, f.Now);
  EXPECT_EQ(back.YearByte, 26);
  EXPECT_EQ(FieldText(back.SubjectId), "SUBJECT-42");
}

// IrdaYearByte gives (year + 48) mod 256: 2026 + 48 = 2074 = 8 x 256 + 26.
TEST(IrdaPackets, YearByteIsTheYearPlus48Modulo256) {
  EXPECT_EQ(IrdaYearByte(2000), 0);
  EXPECT_EQ(IrdaYearByte(2026), 26);
  EXPECT_EQ(IrdaYearByte(2207), 207);
  EXPECT_EQ(IrdaYearByte(2255), 255);
  EXPECT_EQ(IrdaYearByte(2256), 0);
}

TEST(IrdaPackets, PvtAndAlarmPacketLayout) {
  PvtSettingsRecord pvt;
  SetFieldText(pvt.StudyName, "Demo");
  SetFieldText(pvt.SubjectIdNumber, "1234");
  pvt.MinInterval = 2;
  pvt.MaxInterval = 10;
  pvt.TrialLengthCode = 6;
  pvt.Hand = 'R';
  pvt.Task = 'V';
  AlarmTableRecord alarms;
  alarms.Count = 2;
  alarms.Alarms[0] = {7, 30};
  alarms.Alarms[1] = {0x40 | 21, 5};
  Packet p = Dirty();
  BuildPvtAlarmCommand(p.data(), pvt, alarms);

  // The PVT settings fill bytes 2 to 29, so the hand letter at their offset 26 lands at byte 28.
  // The alarm table starts at byte 30 with its count, then two bytes per alarm.
  Packet expected{};
  expected[0] = 'C';
  expected[1] = 'i';
  EncodePvtSettings(pvt, expected.data() + 2);
  EncodeAlarmTable(alarms, expected.data() + 30);
  EXPECT_EQ(p, expected);
  EXPECT_EQ(p[2], 'D');
  EXPECT_EQ(p[2 + 26], 'R');
  EXPECT_EQ(p[30], 2);
  EXPECT_EQ(p[31], 7);
  EXPECT_EQ(p[33], 0x40 | 21);
  EXPECT_EQ(p[50], 0);
}

TEST(IrdaPackets, SleepGoalFloatsAreLittleEndian) {
  Packet p = Dirty();
  BuildSetSleepGoalCommand(p.data(), 8.0f, 2638.5f);
  Packet expected{};
  // 8.0f is 0x41000000 and 2638.5f is 0x4524E800, each sent low byte first. The third float is the
  // full level 2880.0f (0x45340000), which decoding reads back.
  const std::uint8_t head[] = {'C', 'S', 0x00, 0x00, 0x00, 0x41, 0x00, 0xE8, 0x24, 0x45, 0x00, 0x00, 0x34, 0x45};
  std::copy(std::begin(head), std::end(head), expected.begin());
  EXPECT_EQ(p, expected);
  const IrdaSleepGoalFields back = DecodeSetSleepGoalCommand(p.data());
  EXPECT_EQ(back.GoalHours, 8.0f);
  EXPECT_EQ(back.StartLevel, 2638.5f);
  EXPECT_EQ(back.FullLevel, 2880.0f);

  // The reply is read the same way: 0x41040000 is 8.25f.
  const std::uint8_t reply[] = {0x00, 0x00, 0x04, 0x41};
  EXPECT_EQ(SleepGoalFromReply(reply), 8.25f);
}

}  // namespace
}  // namespace lt
