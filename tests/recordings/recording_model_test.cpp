/*
 * Checks the in-memory recording model against what the tests expect: the byte layout of an
 * encoded channel header, and how the data manager adds channels, appends and mends epochs, resets
 * itself, cuts long texts, builds interval channels and picks display scales. Each fixture test
 * gets a fresh manager and nearly always follows the same order: InitDataManager, then AddChannel,
 * then appends, then the call under test. Channel state is checked directly through the manager's
 * public `channels` array, its `channelCount`, `duration`, `title` and `start` fields, and each
 * channel's header.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "recordings/byte_fields.h"
#include "recordings/channel_header.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

// Only the tag, type, class and epoch length are set; every other header field keeps its
// ChannelHeader default.
ChannelHeader MakeHeader(const char* tag, std::uint16_t type, std::uint16_t channelClass, std::uint32_t epochLength) {
  ChannelHeader h;
  CopyFixedText(h.tag, tag);
  h.type = type;
  h.channelClass = channelClass;
  h.epochLength = epochLength;
  return h;
}

class RecordingModel : public ::testing::Test {
protected:
  std::unique_ptr<CKVXDataManager> dm = std::make_unique<CKVXDataManager>();

  // Appends one value per call and requires each call to return 0; a failing ASSERT here ends only
  // this helper, not the test that called it.
  void Append(int channel, const std::vector<float>& values) {
    for (float v : values) ASSERT_EQ(dm->AppendChannelData(channel, 1, &v), 0);
  }
};

// Gives each field a distinct value so that a field encoded at the wrong offset or in the wrong
// byte order shows up in the comparisons below.
TEST(ChannelHeaderLayout, FieldsSitAtTheirOffsetsLittleEndian) {
  ChannelHeader h = MakeHeader("ZCM", 0x0108, 0x0201, 0x04030201);
  CopyFixedText(h.description, "Zero Crossing Mode");
  CopyFixedText(h.maker, "KVX");
  CopyFixedText(h.device, " Amp = 0");
  CopyFixedText(h.serial, "0001234");
  CopyFixedText(h.firmware, "0712");
  CopyFixedText(h.hardware, "Board");
  h.auxCode = 0x0A0B;
  h.intervalCount = -2;
  h.epochCount = 0x11223344;
  h.rangeFlag = 1;
  h.displayMax = 64.0f;  // 0x42800000
  const ChannelHeaderBytes b = EncodeChannelHeader(h);

  // Each text is read up to its first NUL, so this also requires the encoder to end every text
  // inside its field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x00])), "ZCM");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x0A])), "Zero Crossing Mode");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x4C])), "KVX");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x5C])), " Amp = 0");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0x9E])), "0001234");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0xA8])), "0712");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0xAE])), "Board");
  // The 24 bytes from 0xF0 hold the numbers little-endian: type 0x0108 as 08 01, class, auxCode,
  // intervalCount -2 as FE FF, epochLength, epochCount, rangeFlag 1 as 01 00 00 00, and
  // displayMax.
  const std::vector<std::uint8_t> numbers(b.begin() + 0xF0, b.begin() + 0x108);
  const std::vector<std::uint8_t> expected{0x08, 0x01, 0x01, 0x02, 0x0B, 0x0A, 0xFE, 0xFF,
                                           0x01, 0x02, 0x03, 0x04, 0x44, 0x33, 0x22, 0x11,
                                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x42};
  EXPECT_EQ(numbers, expected);
  // Every byte after the numbers, up to the header size, must stay zero.
  for (std::size_t i = 0x108; i < kChannelHeaderSize; ++i) ASSERT_EQ(b[i], 0) << i;

  // Decoding the bytes and encoding them again must give the same bytes back.
  const ChannelHeaderBytes again = EncodeChannelHeader(DecodeChannelHeader(b.data()));
  EXPECT_EQ(again, b);
}

TEST_F(RecordingModel, NewChannelsStartZeroedAndUnflagged) {
  dm->InitDataManager("Zidiravez Data File", "Subject", 1000);
  ASSERT_EQ(dm->AddChannel(MakeHeader("ZCM", kTypeZcm, kClassAutoRange, 60), 100), 0);
  // AddChannel's second argument is the capacity, and both per-epoch arrays are sized to it.
  const ChannelRecord& c = dm->channels[0];
  ASSERT_EQ(c.capacity, 100u);
  ASSERT_EQ(c.values.size(), 100u);
  ASSERT_EQ(c.valid.size(), 100u);
  for (std::uint32_t i = 0; i < 100; ++i) {
    EXPECT_EQ(c.values[i], 0.0f);
    EXPECT_EQ(c.valid[i], 0);
  }
  EXPECT_EQ(c.written, 0u);
}

// Duration is the epoch count times the epoch length of the channel appended to most recently:
// 1440 × 60 = 86400, then 3 × 30 = 90 once channel 1 is appended to.
TEST_F(RecordingModel, AppendSetsFlagsEpochCountAndDurationOfTheChannelAppendedLast) {
  dm->InitDataManager("T", "I", 0);
  dm->AddChannel(MakeHeader("ZCM", kTypeZcm, kClassAutoRange, 60), 1440);
  dm->AddChannel(MakeHeader("PIM", kTypePim32, kClassAutoRange, 30), 2000);
  for (int i = 0; i < 1440; ++i) {
    const float v = static_cast<float>(i);
    ASSERT_EQ(dm->AppendChannelData(0, 1, &v), 0);
  }
  EXPECT_EQ(dm->channels[0].header.epochCount, 1440u);
  EXPECT_EQ(dm->duration, 86400u);
  Append(1, {1, 2, 3});
  EXPECT_EQ(dm->duration, 90u);
  // Appends set the flags only of the epochs they write: epochs 0 to 2 here, not 3.
  EXPECT_EQ(dm->channels[1].valid[2], 1);
  EXPECT_EQ(dm->channels[1].valid[3], 0);
}

// Once written reaches the capacity, an append returns -1 and changes no value, no count and no
// duration (2 × 60 = 120 stays).
TEST_F(RecordingModel, AppendingToAFullChannelChangesNothing) {
  dm->InitDataManager("T", "I", 0);
  dm->AddChannel(MakeHeader("ZCM", kTypeZcm, kClassAutoRange, 60), 2);
  Append(0, {5, 6});
  const float more[2] = {7, 8};
  EXPECT_EQ(dm->AppendChannelData(0, 1, more), -1);
  EXPECT_EQ(dm->AppendChannelData(0, 2, more), -1);
  EXPECT_EQ(dm->channels[0].values, (std::vector<float>{5, 6}));
  EXPECT_EQ(dm->channels[0].header.epochCount, 2u);
  EXPECT_EQ(dm->duration, 120u);
}

TEST_F(RecordingModel, MendingCallsStayInsideTheChannel) {
  dm->InitDataManager("T", "I", 0);
  dm->AddChannel(MakeHeader("ZCM", kTypeZcm, kClassAutoRange, 60), 4);
  Append(0, {1, 2, 3});
  const float fix[3] = {20, 30, 40};
  // SetChannelData(channel, start, count, values) writes values[0..count) from epoch start and
  // flags them, but leaves epochCount alone.
  EXPECT_EQ(dm->SetChannelData(0, 1, 2, fix), 0);
  EXPECT_EQ(dm->channels[0].values, (std::vector<float>{1, 20, 30, 0}));
  EXPECT_EQ(dm->channels[0].valid, (std::vector<std::uint8_t>{1, 1, 1, 0}));
  EXPECT_EQ(dm->channels[0].header.epochCount, 3u);
  // A range running past the capacity writes only what fits.
  EXPECT_EQ(dm->SetChannelData(0, 2, 3, fix), -1);
  // With capacity 4, start 2 and count 3, only fix[0] and fix[1] land, in epochs 2 and 3.
  EXPECT_EQ(dm->channels[0].values, (std::vector<float>{1, 20, 20, 30}));
  EXPECT_EQ(dm->SetChannelData(0, 9, 1, fix), -1);

  // The expected flags show epoch 2, the last of the three appended, cleared.
  EXPECT_EQ(dm->ClearLastValidFlag(0), 0);
  EXPECT_EQ(dm->channels[0].valid, (std::vector<std::uint8_t>{1, 1, 0, 0}));

  // Channels that do not exist and a channel with nothing appended are left alone.
  EXPECT_EQ(dm->AppendChannelData(1, 1, fix), -1);
  EXPECT_EQ(dm->SetChannelData(-1, 0, 1, fix), -1);
  dm->AddChannel(MakeHeader("PIM", kTypePim32, kClassAutoRange, 60), 4);
  // A channel with nothing appended has no last epoch; the call returns 0 and changes no flag.
  EXPECT_EQ(dm->ClearLastValidFlag(1), 0);
  EXPECT_EQ(dm->channels[1].valid, (std::vector<std::uint8_t>(4, 0)));
}

TEST_F(RecordingModel, ATwentySeventhChannelIsRefused) {
  dm->InitDataManager("T", "I", 0);
  for (int i = 0; i < kMaxChannels; ++i) ASSERT_EQ(dm->AddChannel(MakeHeader("C", 1, 1, 60), 1), 0);
  EXPECT_EQ(dm->AddChannel(MakeHeader("X", 1, 1, 60), 1), -1);
  // The refused channel leaves channelCount at kMaxChannels.
  EXPECT_EQ(dm->channelCount, kMaxChannels);
}

// A recording holds the arrays of its own channels only: a new one frees the slots of the one
// before, and a slot taken again gets arrays of its new size, not the longer ones it had.
TEST_F(RecordingModel, ReinitFreesTheArraysOfEverySlot) {
  dm->InitDataManager("First", "One", 10);
  dm->AddChannel(MakeHeader("A", 1, 1, 60), 300);
  dm->AddChannel(MakeHeader("B", 1, 1, 60), 500);
  Append(0, {9, 9, 9});
  // A second InitDataManager must set the count back to zero and release the storage of every
  // slot, so a capacity() of 0 is required, not just an empty vector.
  dm->InitDataManager("Second", "Two", 20);
  EXPECT_EQ(dm->channelCount, 0);
  for (const ChannelRecord& slot : dm->channels) {
    EXPECT_EQ(slot.capacity, 0u);
    EXPECT_EQ(slot.values.capacity(), 0u);
    EXPECT_EQ(slot.valid.capacity(), 0u);
  }
  // The reused slot's arrays are exactly two long, not the 300 that slot held before.
  dm->AddChannel(MakeHeader("C", 1, 1, 60), 2);
  EXPECT_EQ(dm->channels[0].capacity, 2u);
  EXPECT_EQ(dm->channels[0].values.capacity(), 2u);
  EXPECT_EQ(dm->channels[0].valid.capacity(), 2u);
  EXPECT_EQ(dm->channels[0].values, (std::vector<float>{0, 0}));
  EXPECT_EQ(FieldText(dm->title), "Second");
  EXPECT_EQ(dm->start, 20u);
}

TEST_F(RecordingModel, LongTextsAreCutToTheirFields) {
  // Both texts are kept to their first 63 characters.
  dm->InitDataManager(std::string(100, 't'), std::string(70, 'i'), 0);
  EXPECT_EQ(FieldText(dm->title), std::string(63, 't'));
  EXPECT_EQ(FieldText(dm->identification), std::string(63, 'i'));

  ChannelHeader h = MakeHeader("", 1, kClassFixedRange, 60);
  // Both fields are filled to their last byte with no terminator; the stored copies read back as 9
  // and 65 characters.
  std::fill(std::begin(h.tag), std::end(h.tag), 'T');
  std::fill(std::begin(h.description), std::end(h.description), 'D');
  dm->AddChannel(h, 0);
  dm->SetChannelScales();
  EXPECT_EQ(FieldText(dm->channels[0].header.tag), std::string(9, 'T'));
  EXPECT_EQ(FieldText(dm->channels[0].header.description), std::string(65, 'D'));
}

// Interval times are seconds; they are turned into epochs of channel 0: 120 / 60 = 2 and 300 / 60
// = 5, so epochs 2 to 4 are marked and epoch 5 is not.
TEST_F(RecordingModel, IntervalChannelMarksItsIntervalsOnTheFirstChannelsTimeBase) {
  dm->InitDataManager("T", "I", 0);
  dm->AddChannel(MakeHeader("ZCM", kTypeZcm, kClassAutoRange, 60), 1440);
  for (int i = 0; i < 1440; ++i) Append(0, {1});
  dm->AddChannel(MakeHeader("SBLK", kTypeSleepBlocks, kClassInterval, 1), 0);
  ChannelRecord& s = dm->channels[1];
  s.intervalStarts[0] = 120;
  s.intervalEnds[0] = 300;
  s.header.intervalCount = 1;
  // The channel takes channel 0's epoch count, capacity and epoch length (60) in place of the
  // length of 1 it was added with.
  dm->BuildIntervalChannel(1);
  ASSERT_EQ(s.header.epochCount, 1440u);
  EXPECT_EQ(s.header.epochLength, 60u);
  ASSERT_EQ(s.capacity, 1440u);
  for (std::uint32_t i = 0; i < 1440; ++i) {
    const bool inside = i >= 2 && i <= 4;
    ASSERT_EQ(s.values[i], inside ? 1.0f : 0.0f) << i;
    ASSERT_EQ(s.valid[i], inside ? 1 : 0) << i;
  }
}

TEST_F(RecordingModel, IntervalEdgeCases) {
  struct Case {
    std::uint32_t start, end;
    std::uint32_t firstMarked, lastMarked;  // lastMarked < firstMarked: nothing marked
  };
  const Case cases[] = {
      {85800, 86400, 1430, 1439},  // ends exactly at the end of the recording: kept
      {85800, 86460, 1, 0},        // runs past the end: ignored
      {300, 300, 1, 0},            // empty
      {300, 120, 1, 0},            // reversed
      {0, 59, 1, 0},               // shorter than an epoch
      {0, 60, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh recording of 1440 epochs of 60 s, so the recording lasts 86400
    // s: 85800 / 60 = 1430, and epochs 1430 to 1439 are marked.
    dm->InitDataManager("T", "I", 0);
    dm->AddChannel(MakeHeader("ZCM", kTypeZcm, kClassAutoRange, 60), 1440);
    for (int i = 0; i < 1440; ++i) Append(0, {1});
    dm->AddChannel(MakeHeader("SBLK", kTypeSleepBlocks, kClassInterval, 1), 0);
    ChannelRecord& s = dm->channels[1];
    s.intervalStarts[0] = c.start;
    s.intervalEnds[0] = c.end;
    s.header.intervalCount = 1;
    dm->BuildIntervalChannel(1);
    for (std::uint32_t i = 0; i < 1440; ++i) {
      const bool inside = i >= c.firstMarked && i <= c.lastMarked;
      ASSERT_EQ(s.valid[i], inside ? 1 : 0) << c.start << ".." << c.end << " epoch " << i;
    }
  }
}

// Without a channel of values, its own count holds no further than the recording lasts, and
// bad interval counts read no further than the slot holds.
TEST_F(RecordingModel, IntervalChannelAloneOrWithBadCountsStaysInsideItsArrays) {
  struct Case {
    const char* what;
    std::uint32_t claimed, duration, end;
    std::int16_t intervals;
    std::uint32_t epochs;
    bool marked;  // epochs 10 to end - 1
  };
  // With epoch length 1 and no channel of values, the epoch count is the lesser of the header's
  // claim and the duration: 100, 100 and 15 here. The interval 10..20 is marked only when it ends
  // inside that count and the interval count is at least 1.
  const Case cases[] = {
      {"the interval reaches less far than the recording lasts", 1024, 100, 20, 1, 100, true},
      {"the recording lasts less long than the interval reaches", 1024, 100, 200, 1, 100, false},
      {"the channel's own count is the least", 15, 2000, 20, 1, 15, false},
      {"a negative interval count", 1024, 2000, 20, -1, 1024, false},
      {"more intervals than the slot holds", 1024, 2000, 20, 700, 1024, true},
  };
  for (const Case& c : cases) {
    dm->InitDataManager("T", "I", 0);
    ChannelHeader h = MakeHeader("SBLK", kTypeSleepBlocks, kClassInterval, 1);
    h.epochCount = c.claimed;
    h.intervalCount = c.intervals;
    dm->AddChannel(h, 0);
    ChannelRecord& s = dm->channels[0];
    s.intervalStarts[0] = 10;
    s.intervalEnds[0] = c.end;
    // No channel of values is appended to here, so the duration is set directly.
    dm->duration = c.duration;
    dm->BuildIntervalChannel(0);
    ASSERT_EQ(s.capacity, c.epochs) << c.what;
    EXPECT_EQ(s.header.epochCount, c.epochs) << c.what;
    for (std::uint32_t i = 0; i < c.epochs; ++i)
      EXPECT_EQ(s.valid[i], c.marked && i >= 10 && i < c.end ? 1 : 0) << c.what << ", epoch " << i;
  }
}

TEST_F(RecordingModel, DisplayScales) {
  struct Case {
    std::uint16_t type, channelClass, rangeFlag;
    float storedMax;
    std::vector<float> values;
    float expected;
    // Unless a case says otherwise, SetChannelScales leaves rangeFlag at 1.
    std::uint16_t expectedFlag = 1;
  };
  // Auto-ranging rounds the largest value up to a power of two with a floor of 1; NaN and
  // negatives are ignored. 1.5 gives 2 and 64.5 gives 128. PIM32 has a floor of 1000 and ZCM a
  // floor of 64. Fixed-range classes, the no-auto-range type and a stored rangeFlag of 1 keep the
  // stored maximum.
  const Case cases[] = {
      {1, kClassAutoRange, 0, 0, {0, 0}, 1.0f},
      {1, kClassAutoRange, 0, 0, {-5, -1}, 1.0f},
      {1, kClassAutoRange, 0, 0, {1.0f}, 1.0f},
      {1, kClassAutoRange, 0, 0, {0.2f, 1.5f}, 2.0f},
      {1, kClassAutoRange, 0, 0, {64.0f}, 64.0f},
      {1, kClassAutoRange, 0, 0, {64.5f, 3}, 128.0f},
      {1, kClassAutoRange, 0, 0, {std::nanf(""), 3}, 4.0f},
      {kTypePim32, kClassAutoRange, 0, 0, {300}, 1000.0f},
      {kTypePim32, kClassAutoRange, 0, 0, {3000}, 4096.0f},
      {kTypeZcm, kClassAutoRange, 0, 0, {10}, 64.0f},
      {kTypeZcm, kClassFixedRange, 0, 5.0f, {100}, 64.0f, 0},
      {1, kClassTwoState, 1, 7.0f, {1}, 1.0f},
      {1, kClassMaxTwo, 1, 7.0f, {1}, 2.0f},
      {kTypeFixed2500, kClassAutoRange, 0, 0, {9000}, 2500.0f},
      {kTypeFixed2500, kClassTwoState, 0, 0, {1}, 2500.0f},  // the type's rule comes after the class's
      {1, 0, 0, 0, {3}, 4.0f},                                // class 0 is ranged like class 1
      {kTypeNoAutoRange, kClassAutoRange, 0, 3.0f, {9000}, 3.0f, 0},
      {1, kClassFixedRange, 0, 3.0f, {9000}, 3.0f, 0},
      {1, kClassAutoRange, 1, 3.0f, {9000}, 3.0f},  // settled maximum read from a file stays
  };
  for (const Case& c : cases) {
    dm->InitDataManager("T", "I", 0);
    ChannelHeader h = MakeHeader("X", c.type, c.channelClass, 60);
    h.rangeFlag = c.rangeFlag;
    h.displayMax = c.storedMax;
    // The capacity equals the number of values, so every value is held and scanned.
    dm->AddChannel(h, static_cast<std::uint32_t>(c.values.size()));
    Append(0, c.values);
    dm->SetChannelScales();
    EXPECT_EQ(dm->channels[0].header.displayMax, c.expected)
        << "type " << c.type << " class " << c.channelClass << " first " << c.values[0];
    EXPECT_EQ(dm->channels[0].header.rangeFlag, c.expectedFlag);
  }
}

TEST_F(RecordingModel, AutoRangeLooksOnlyAtTheEpochsHeld) {
  dm->InitDataManager("T", "I", 0);
  ChannelHeader h = MakeHeader("X", 1, kClassAutoRange, 60);
  // Only the two held epochs are scanned. values[1] is written without setting its flag and still
  // sets the scale: 100 rounds up to 128.
  h.epochCount = 5000;  // more than the arrays hold
  dm->AddChannel(h, 2);
  dm->channels[0].values[1] = 100.0f;
  dm->SetChannelScales();
  EXPECT_EQ(dm->channels[0].header.displayMax, 128.0f);
}

}  // namespace
}  // namespace lt
