/*
 * Tests that the settings record is loaded from and saved to the settings file in the program
 * folder. A missing file is written with defaults and no message. A file of another version is
 * reset with a single warning. A version-22 file keeps every byte across a load and a save. A
 * short file is read only as far as it reaches, and defaults leave padding untouched. The fixture
 * points the program folder at a temporary folder and restores the global directory and settings
 * record afterwards, so no test starts from another's state.
 */
#include <gtest/gtest.h>

#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/directories.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
  // Pointing the global program folder at the temporary folder makes LoadSettings and SaveSettings
  // read and write the settings file there.
  SettingsFileTest() { Directory.ProgramDirectory = dir_.path().string(); }
  // The globals outlive the fixture, so they are reset here; without this a later test would start
  // from this test's folder and values.
  ~SettingsFileTest() override {
    Directory = TDirectory{};
    AppSettings = AppSettingsRecord{};
  }

  std::string FileBytes() { return test::ReadFileBytes(dir_.file(kSettingsFileName)); }
  static std::uint8_t At(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint8_t>(bytes.at(offset));
  }

  test::ScopedTempDir dir_;
  test::ScriptedUi ui_;  // any message not scripted fails the test
};

TEST_F(SettingsFileTest, FirstStartWritesTheDefaultsWithoutAMessage) {
  // Set to something other than the default, so the check of -1 below shows the load overwrote it.
  SelectedCommPort = 5;
  LoadSettings(AppSettings);
  const std::string bytes = FileBytes();
  // A fresh file holds exactly one record of kSettingsRecordSize bytes.
  ASSERT_EQ(bytes.size(), kSettingsRecordSize);
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The record starts with the version 22 as a little-endian 32-bit value; the recorder header
  // block starts 6 bytes in, so its fields are checked at 6 plus their offset within it.
  EXPECT_EQ(GetU32LE(b + 0), 22u);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[5], 0);
  EXPECT_EQ(GetU32LE(b + 6 + 0x0B), 0x201Du);
  EXPECT_EQ(GetU16LE(b + 6 + 0x0F), 1920);
  EXPECT_EQ(b[6 + 0x17], 0);
  // The default text fields are compared byte for byte, embedded zeros included, and the 21 bytes
  // after them must all be zero.
  EXPECT_EQ(bytes.substr(194, 28), std::string("Demo\0\0\0\0\0\0KVX\0KVX\0" "1234\0\x02\x0A\x06RV", 28));
  EXPECT_EQ(bytes.substr(222, 21), std::string(21, '\0'));
  EXPECT_EQ(GetU32LE(b + 244), 1u);
  // The port field at 248 is stored signed, so the default -1 is read back through a cast.
  EXPECT_EQ(static_cast<std::int32_t>(GetU32LE(b + 248)), -1);
  EXPECT_EQ(GetU32LE(b + 252), 0u);
  EXPECT_EQ(b[256], 0x20);
  EXPECT_EQ(b[257], 2);
  EXPECT_EQ(GetU32LE(b + 260), 2730u);
  EXPECT_EQ(GetU32LE(b + 264), 480u);
  EXPECT_EQ(b[268], 0);
  EXPECT_EQ(GetU32LE(b + 272), 0u);

  // The same defaults must reach the globals the rest of the program reads, not only the file.
  EXPECT_EQ(SelectedCommPort, -1);
  EXPECT_EQ(RecorderModel, 1u);
  EXPECT_EQ(RecorderHeader.ModeFlags, 0x201Du);
  EXPECT_EQ(RecorderHeader.EpochTicks, 1920);
  EXPECT_EQ(FieldText(PvtSettings.StudyName), "Demo");
  EXPECT_EQ(WatchModeDurationCode, 0x20);
  EXPECT_EQ(WatchModeSeconds, 2);
}

TEST_F(SettingsFileTest, AnotherVersionIsResetWithOneWarningAndReadQuietlyNextTime) {
  // One version below, one above, and zero each count as another version.
  for (std::uint32_t version : {21u, 23u, 0u}) {
    // Every byte after the version is 0x11, so any field taken from the file would differ from the
    // defaults checked below.
    std::string bytes(kSettingsRecordSize, '\x11');
    PutU32LE(reinterpret_cast<std::uint8_t*>(bytes.data()), version);
    test::WriteFileBytes(dir_.file(kSettingsFileName), bytes);
    AppSettings = AppSettingsRecord{};
    // ScriptedUi fails on any message not scripted, so each pass allows exactly one reset message.
    ui_.expectMessage(kSettingsResetMessage);
    LoadSettings(AppSettings);
    EXPECT_TRUE(ui_.scriptDone()) << version;
    EXPECT_EQ(ui_.messages.back().kind, MessageKind::Warning);
    // The reset rewrites the file at version 22, which is why the second LoadSettings of the pass
    // reads it without a message.
    EXPECT_EQ(GetU32LE(reinterpret_cast<const std::uint8_t*>(FileBytes().data())), 22u);
    EXPECT_EQ(SelectedCommPort, -1);
    LoadSettings(AppSettings);  // no second message
  }
  // Three passes and one warning each: the quiet second loads added none.
  EXPECT_EQ(ui_.messages.size(), 3u);
}

TEST_F(SettingsFileTest, SavingAndLoadingKeepsAll280BytesPaddingIncluded) {
  std::string bytes(kSettingsRecordSize, '\0');
  // The pattern i*7+3 puts varying values in every byte, padding included, so a byte dropped or
  // moved by the load or the save changes the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  PutU32LE(reinterpret_cast<std::uint8_t*>(bytes.data()), 22);
  test::WriteFileBytes(dir_.file(kSettingsFileName), bytes);
  LoadSettings(AppSettings);
  // The file is removed first so the comparison sees only what SaveSettings wrote.
  std::filesystem::remove(dir_.file(kSettingsFileName));
  SaveSettings(AppSettings);
  EXPECT_EQ(FileBytes(), bytes);

  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  EXPECT_EQ(SelectedCommPort, static_cast<std::int32_t>(GetU32LE(b + 248)));
  EXPECT_EQ(HostDeviceKind, GetU32LE(b + 252));
  EXPECT_EQ(RecorderModel, GetU32LE(b + 244));
  EXPECT_EQ(JigCommPort, GetU32LE(b + 272));
  EXPECT_EQ(WatchModeDurationCode, b[256]);
  EXPECT_EQ(WatchModeSeconds, b[257]);
  EXPECT_EQ(DisableTimeDisplay, b[268]);
  // The serial number is read at byte 7, one byte into the header block that starts at 6.
  EXPECT_EQ(RecorderHeader.SerialNumber, GetU32LE(b + 7));
  EXPECT_EQ(AlarmTable.Count, b[222]);
  EXPECT_EQ(AlarmTable.Alarms[9].Minute, b[242]);
  EXPECT_EQ(PvtSettings.Task, static_cast<char>(b[221]));
  EXPECT_EQ(AppSettings.BatteryRefusalMillivolts, GetU32LE(b + 260));
}

TEST_F(SettingsFileTest, AShortVersion22FileIsTakenAsFarAsItGoes) {
  // Fields past the end of the short file are set beforehand to show that the load keeps them.
  AppSettings.RecorderModel = 2;
  AppSettings.JigCommPort = 3;
  // 250 bytes end two bytes into the four-byte port field at 248: shorter than a record, yet long
  // enough for the version.
  std::string bytes(250, '\0');
  PutU32LE(reinterpret_cast<std::uint8_t*>(bytes.data()), 22);
  PutU32LE(reinterpret_cast<std::uint8_t*>(bytes.data()) + 244, 0);
  bytes[248] = 4;  // the last two bytes of the port field are missing
  test::WriteFileBytes(dir_.file(kSettingsFileName), bytes);
  LoadSettings(AppSettings);
  EXPECT_EQ(RecorderModel, 0u);
  EXPECT_EQ(SelectedCommPort, 4);
  EXPECT_EQ(JigCommPort, 3u);  // not in the file: kept
  // A short file of the current version is not rewritten, unlike one of another version.
  EXPECT_EQ(FileBytes(), bytes);  // nothing written
}

TEST_F(SettingsFileTest, AFileTooShortForItsVersionIsReset) {
  // Two bytes are too few for the record's version field, so the file is reset as another version
  // would be and rewritten at full size.
  test::WriteFileBytes(dir_.file(kSettingsFileName), std::string("\x16\x00", 2));
  ui_.expectMessage(kSettingsResetMessage);
  LoadSettings(AppSettings);
  EXPECT_EQ(FileBytes().size(), kSettingsRecordSize);
}

TEST_F(SettingsFileTest, DefaultsLeavePaddingAsItWas) {
  AppSettingsRecord record;
  record.Padding243 = 0x55;
  record.Reserved276[3] = 0x66;
  // SetDefaultSettings writes only named fields, so padding byte 243 and reserved byte 279 keep
  // the values set above, as the encoding shows.
  SetDefaultSettings(record);
  const auto bytes = EncodeAppSettings(record);
  EXPECT_EQ(bytes[243], 0x55);
  EXPECT_EQ(bytes[279], 0x66);
}

}  // namespace
}  // namespace lt
