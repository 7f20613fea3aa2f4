/*
 * Fixture for the sleep derivation tests. SpyAppServices installs itself as the app services for
 * the fixture's lifetime and records the hours-slept text and please-wait hides. SetUp points the
 * program directory at a fresh temporary folder and starts an empty recording at midnight;
 * TearDown undoes both. AddInput builds input channels, and Channel looks up the outputs by tag.
 */
#include "sleep_test_recording.h"

#include "recordings/byte_fields.h"
#include "recordings/directories.h"
#include "recordings/recorder_time.h"

namespace lt::test {

// setAppServices returns the services it replaces. They are kept so the destructor can put them
// back, which means nested spies have to be destroyed in the reverse order of their creation.
SpyAppServices::SpyAppServices() : previous_(setAppServices(this)) {}
SpyAppServices::~SpyAppServices() { setAppServices(previous_); }

void SleepRecordingTest::SetUp() {
  // Saved for TearDown. Files that the derivations write to the program directory, such as
  // RescoreLogger.TXT, land in dir_.
  savedProgramDir_ = Directory.ProgramDirectory;
  Directory.ProgramDirectory = dir_.path().string();
  StartAt(0, 0, 0);
}

void SleepRecordingTest::TearDown() {
  Directory.ProgramDirectory = savedProgramDir_;
  // Clears the recording so the next test starts with no channels.
  DataManager.InitDataManager("", "", 0);
}

void SleepRecordingTest::StartAt(int hour, int minute, int second) {
  // Every call reinitializes the whole recording and drops its channels, so it must come before
  // AddInput.
  DataManager.InitDataManager("Test", "Subject", DateTimeToSeconds(hour, minute, second, 4, 3, 2024));
}

int SleepRecordingTest::AddInput(const char* tag, std::uint16_t type, const std::vector<float>& values,
                                 std::uint32_t epochLength) {
  ChannelHeader h;
  CopyFixedText(h.tag, tag);
  CopyFixedText(h.maker, "KVX");
  h.type = type;
  h.channelClass = 1;
  h.epochLength = epochLength;
  h.displayMax = 512.0f;
  // The value count is given as the channel's epoch count. A non-zero return fails the test, but
  // the values are still appended below.
  EXPECT_EQ(DataManager.AddChannel(h, std::uint32_t(values.size())), 0);
  const int slot = DataManager.channelCount - 1;
  for (float v : values) DataManager.AppendChannelData(slot, 1, &v);
  return slot;
}

int SleepRecordingTest::Find(const char* tag) const {
  for (int k = 0; k < DataManager.channelCount; ++k)
    if (FieldText(DataManager.channels[std::size_t(k)].header.tag) == tag) return k;
  return -1;
}

const ChannelRecord& SleepRecordingTest::Channel(const char* tag) const {
  const int k = Find(tag);
  EXPECT_GE(k, 0) << tag;
  // When the tag is missing, the expectation fails and slot 0 is returned, so the caller gets a
  // valid reference instead of indexing −1.
  return DataManager.channels[std::size_t(k < 0 ? 0 : k)];
}

void ExpectDerivedChannel(const ChannelHeader& h, const ExpectedChannel& expected, std::uint32_t epochs) {
  EXPECT_EQ(FieldText(h.tag), expected.tag);
  EXPECT_EQ(FieldText(h.description), expected.description);
  EXPECT_EQ(h.type, expected.type) << expected.tag;
  EXPECT_EQ(h.channelClass, expected.channelClass) << expected.tag;
  EXPECT_EQ(h.auxCode, expected.auxCode) << expected.tag;
  EXPECT_EQ(h.displayMax, expected.displayMax) << expected.tag;
  // Every derived channel must have one-minute epochs, whatever the epoch length of its inputs.
  EXPECT_EQ(h.epochLength, 60u) << expected.tag;
  EXPECT_EQ(h.epochCount, epochs) << expected.tag;
}

std::vector<float> Repeat(std::size_t n, float value) {
  return std::vector<float>(n, value);
}

std::vector<float> Concat(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace lt::test
