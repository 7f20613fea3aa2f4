/*
 * Drives the record-stream reader over byte images built to order and keeps every epoch, valid
 * flag, event and trace it hands to the sink. Tagged layouts read a sync byte, a tag and a body
 * per record, and hold marker and input records until the next data epoch. Untagged layouts read
 * fixed epochs, each optionally behind a sync byte and reaction-test items. Each test checks how
 * the stream ended, the byte position reached and the epoch count alongside the values.
 */
#include "recordings/decode/record_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_builder.h"

namespace lt {
namespace {

using test::ImageBuilder;

// Keeps everything the stream yields.
struct CapturingSink : RecordStreamSink {
  // AppendEpoch reads values.size() entries from each array, so this count must match the channels
  // the layout yields per epoch.
  explicit CapturingSink(std::size_t channels) : values(channels), valid(channels) {}
  void AppendEpoch(const float* v, const std::uint8_t* f) override {
    for (std::size_t c = 0; c < values.size(); ++c) {
      values[c].push_back(v[c]);
      valid[c].push_back(f[c]);
    }
  }
  // Skipped epochs become zeros marked valid on every channel, so each channel's vectors stay
  // aligned with the decoded epochs.
  void AppendZeroEpochs(std::uint64_t count) override {
    for (std::size_t c = 0; c < values.size(); ++c) {
      values[c].insert(values[c].end(), count, 0.0f);
      valid[c].insert(valid[c].end(), count, 1);
    }
  }
  // All event kinds go into one list as text, so a test can check their order across kinds in one
  // comparison.
  void LifeMeasureState(std::uint8_t state, std::uint32_t epochIndex) override {
    events.push_back("life " + std::to_string(state) + " " + std::to_string(epochIndex));
  }
  void TrialStart(std::uint32_t offset) override { events.push_back("start " + std::to_string(offset)); }
  void TrialResponse(std::uint16_t index, std::uint16_t count) override {
    events.push_back("response " + std::to_string(index) + " " + std::to_string(count));
  }
  void TrialEnd() override { events.push_back("end"); }
  void Trace(int level, const char* text) override {
    traces.push_back(std::to_string(level) + " " + text);
  }
  std::vector<std::vector<float>> values;
  std::vector<std::vector<std::uint8_t>> valid;
  std::vector<std::string> events;
  std::vector<std::string> traces;
};

// Everything but the fields comes from the layout's defaults, tagged reading included; scaledZcm
// lets a second zero-crossing channel become a derived field.
RecordStreamLayout Tagged(std::vector<std::uint16_t> types, bool scaledZcm = false) {
  RecordStreamLayout layout;
  layout.fields = TaggedEpochFields(types, scaledZcm);
  return layout;
}

// With no record tags, the reader is told the most epochs to read and whether each one begins with
// a sync byte.
RecordStreamLayout Untagged(std::vector<std::uint16_t> types, std::uint32_t epochs, bool sync) {
  RecordStreamLayout layout;
  layout.tagged = false;
  layout.syncEachEpoch = sync;
  layout.epochLimit = epochs;
  layout.fields = UntaggedEpochFields(types);
  return layout;
}

RecordStreamResult Read(const ImageBuilder& image, const RecordStreamLayout& layout, CapturingSink& sink) {
  return ReadRecordStream(image.bytes(), layout, sink);
}

TEST(RecordStreamFields, WidthsByTypeCodeInBothLayouts) {
  struct Case {
    std::uint16_t type;
    EpochField tagged;
    EpochField untagged;
  };
  // A type can take a different field in each layout: 14 and 50 read nothing in a tagged data
  // record but a long untagged. Marker and input types become pending values fed by their own
  // records when tagged.
  const Case cases[] = {
      {202, EpochField::Word, EpochField::Word},
      {8, EpochField::Word, EpochField::Word},
      {14, EpochField::Zero, EpochField::Long},
      {114, EpochField::Long, EpochField::Word},
      {115, EpochField::Steps, EpochField::Word},
      {58, EpochField::Long, EpochField::Word},
      {150, EpochField::Long, EpochField::Word},
      {154, EpochField::Long, EpochField::Word},
      {50, EpochField::Zero, EpochField::Long},
      {55, EpochField::Zero, EpochField::Word},
      {6, EpochField::PendingEvent, EpochField::EventWord},
      {11, EpochField::PendingUserInput, EpochField::UserByte},
      {12, EpochField::PendingSleepMarker, EpochField::Word},
      {21, EpochField::PendingStepMarker, EpochField::Word},
      {15, EpochField::Word, EpochField::Word},
      {42, EpochField::Word, EpochField::Word},
      {43, EpochField::Word, EpochField::Word},
  };
  for (const Case& c : cases) {
    const std::uint16_t types[] = {c.type};
    EXPECT_EQ(TaggedEpochFields(types, true)[0], c.tagged) << c.type;
    EXPECT_EQ(UntaggedEpochFields(types)[0], c.untagged) << c.type;
  }
}

// Only an 8 right after another 8 becomes ScaledZcm, and only when scaling is on; otherwise it
// reads its own word.
TEST(RecordStreamFields, ScaledZeroCrossingOnlyRightAfterTheRawChannelWhenTheFirmwareScales) {
  const std::uint16_t pair[] = {8, 8, 43};
  EXPECT_EQ(TaggedEpochFields(pair, true),
            (std::vector<EpochField>{EpochField::Word, EpochField::ScaledZcm, EpochField::Word}));
  EXPECT_EQ(TaggedEpochFields(pair, false),
            (std::vector<EpochField>{EpochField::Word, EpochField::Word, EpochField::Word}));
  const std::uint16_t apart[] = {8, 43, 8};
  EXPECT_EQ(TaggedEpochFields(apart, true)[2], EpochField::Word);
}

TEST(TaggedRecordStream, SkipThenDataGivesZeroEpochsAndOneDecodedEpoch) {
  ImageBuilder image;
  // The skip record's word 3 adds three zero epochs before the data epoch's two words, so four
  // epochs are counted.
  image.Record(test::kRecSkip).Word(3).Record(test::kRecData).Word(17).Word(1600);
  CapturingSink sink(2);
  const auto result = Read(image, Tagged({8, 43}), sink);
  EXPECT_EQ(result.end, StreamEnd::EndOfData);
  EXPECT_EQ(result.epochs, 4u);
  EXPECT_EQ(sink.values[0], (std::vector<float>{0, 0, 0, 17}));
  EXPECT_EQ(sink.values[1], (std::vector<float>{0, 0, 0, 1600}));
  EXPECT_EQ(sink.valid[0], (std::vector<std::uint8_t>{1, 1, 1, 1}));
}

TEST(TaggedRecordStream, PendingValuesAreTakenByTheNextDataEpochOnly) {
  // Channels: USER, SLMK, STMK, Event.
  ImageBuilder image;
  // The first data epoch takes all four pending values, and the second sees only the new user
  // input. A user byte gives its value without the top bit and its valid flag from that bit: 0x85
  // yields 5 valid, 0x05 yields 5 not valid. Markers absent from an epoch read 0, not valid.
  image.Record(test::kRecUserInput).Byte(0x85)
      .Record(test::kRecSleepMarker).Word(0)
      .Record(test::kRecStepMarker).Word(250)
      .Record(test::kRecEvent).Word(6)
      .Record(test::kRecData)
      .Record(test::kRecUserInput).Byte(0x05)
      .Record(test::kRecData);
  CapturingSink sink(4);
  Read(image, Tagged({11, 12, 21, 6}), sink);
  EXPECT_EQ(sink.values[0], (std::vector<float>{5, 5}));
  EXPECT_EQ(sink.valid[0], (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(sink.values[1], (std::vector<float>{0, 0}));
  EXPECT_EQ(sink.valid[1], (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(sink.values[2], (std::vector<float>{250, 0}));
  EXPECT_EQ(sink.valid[2], (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(sink.values[3], (std::vector<float>{0, 0}));  // 6 keeps only its lowest bit

  // With wholeEventWord set, the event channel keeps the whole word 6.
  RecordStreamLayout whole = Tagged({11, 12, 21, 6});
  whole.wholeEventWord = true;
  CapturingSink wholeSink(4);
  Read(image, whole, wholeSink);
  EXPECT_EQ(wholeSink.values[3], (std::vector<float>{6, 0}));
}

TEST(TaggedRecordStream, WideFieldsAndScaledZeroCrossings) {
  // ZCM, ZCMs (scaled, no field), HPIM (4 bytes), PIM (no field), STEP, LIFR.
  ImageBuilder image;
  // Only fields that take bytes are written: a word for ZCM and longs for HPIM, STEP and LIFR.
  // ZCMs is ScaleZcmValue(1000) = 1300 and PIM reads 0; a position equal to the image size shows
  // nothing more was consumed.
  image.Record(test::kRecData).Word(1000).Long(0x00012345).Long(77).Long(100000);
  CapturingSink sink(6);
  const auto result = Read(image, Tagged({8, 8, 114, 14, 115, 154}, true), sink);
  EXPECT_EQ(result.position, image.bytes().size());
  EXPECT_EQ(sink.values[0][0], 1000.0f);
  EXPECT_EQ(sink.values[1][0], 1300.0f);
  EXPECT_EQ(sink.values[2][0], static_cast<float>(0x12345));
  EXPECT_EQ(sink.values[3][0], 0.0f);
  EXPECT_EQ(sink.values[4][0], 77.0f);
  EXPECT_EQ(sink.values[5][0], 100000.0f);
}

TEST(TaggedRecordStream, ARecordWithoutTheSyncByteEndsTheStream) {
  // The sync byte is 0x5A. After the first 4-byte record a 0x00 stands where a sync byte must be,
  // so reading stops at 4 and the later well-formed records are never seen.
  ImageBuilder image(0x5A);
  image.Record(test::kRecData).Word(1).Byte(0x00).Byte(test::kRecData).Word(2).Record(test::kRecData).Word(3);
  CapturingSink sink(1);
  const auto result = Read(image, Tagged({8}), sink);
  EXPECT_EQ(result.end, StreamEnd::SyncMissing);
  EXPECT_EQ(result.position, 4u);
  EXPECT_EQ(sink.values[0], (std::vector<float>{1}));
}

TEST(TaggedRecordStream, BodilessTagsAndTheConfigurationBlock) {
  ImageBuilder image;
  // Tags 200, 0 and 2 have no body, and the configuration record has 64 bytes; all are passed over
  // without epochs, and a wrong length would misplace the data record after them.
  image.Record(200).Record(0).Record(2).Record(test::kRecConfiguration);
  for (int i = 0; i < 64; ++i) image.Byte(0xFF);
  image.Record(test::kRecData).Word(9);
  CapturingSink sink(1);
  const auto result = Read(image, Tagged({8}), sink);
  EXPECT_EQ(result.end, StreamEnd::EndOfData);
  EXPECT_EQ(sink.values[0], (std::vector<float>{9}));
}

TEST(TaggedRecordStream, ReactionTestRecordsHaveBodiesOnlyInReactionTestMode) {
  ImageBuilder image;
  // Trial start takes a long, a response two words and trial end nothing; the life-measure state
  // takes a byte and then a long epoch index.
  image.Record(test::kRecTrialStart).Long(30).Record(test::kRecTrialResponse).Word(1).Word(8000)
      .Record(test::kRecTrialEnd).Record(test::kRecLifeMeasureState).Byte(2).Long(5);
  RecordStreamLayout pvt = Tagged({8});
  pvt.reactionTest = true;
  CapturingSink pvtSink(1);
  EXPECT_EQ(Read(image, pvt, pvtSink).end, StreamEnd::EndOfData);
  EXPECT_EQ(pvtSink.events, (std::vector<std::string>{"start 30", "response 1 8000", "end", "life 2 5"}));

  // Without the mode the byte after tag 3 is the next record's sync byte: here it is 0.
  CapturingSink plainSink(1);
  const auto plain = Read(image, Tagged({8}), plainSink);
  EXPECT_EQ(plain.end, StreamEnd::SyncMissing);
  // Position 2 is just past the trial-start sync byte and tag.
  EXPECT_EQ(plain.position, 2u);
  EXPECT_TRUE(plainSink.events.empty());
}

TEST(TaggedRecordStream, ARecordCutOffByTheEndOfTheBytesEndsTheStream) {
  struct Case {
    const char* name;
    ImageBuilder tail;
  };
  // Each tail starts a record that the bytes end too early: a sync byte with no tag, a data epoch
  // missing its second word, a configuration block with 4 of its 64 bytes, and so on. The result
  // must point back to that record's start and keep the one whole epoch before it.
  std::vector<Case> cases;
  cases.push_back({"sync alone", ImageBuilder().Sync()});
  cases.push_back({"data epoch", ImageBuilder().Record(test::kRecData).Word(1)});
  cases.push_back({"event", ImageBuilder().Record(test::kRecEvent).Byte(1)});
  cases.push_back({"skip", ImageBuilder().Record(test::kRecSkip).Byte(1)});
  cases.push_back({"configuration", ImageBuilder().Record(test::kRecConfiguration).Long(0)});
  cases.push_back({"life measure", ImageBuilder().Record(test::kRecLifeMeasureState).Byte(1).Word(0)});
  cases.push_back({"user input", ImageBuilder().Record(test::kRecUserInput)});
  for (const Case& c : cases) {
    ImageBuilder image;
    image.Record(test::kRecData).Word(5).Word(6);
    const std::size_t whole = image.bytes().size();
    for (std::uint8_t b : c.tail.bytes()) image.Byte(b);
    CapturingSink sink(2);
    const auto result = Read(image, Tagged({8, 43}), sink);
    EXPECT_EQ(result.end, StreamEnd::Truncated) << c.name;
    EXPECT_EQ(result.position, whole) << c.name;
    EXPECT_EQ(result.epochs, 1u) << c.name;
    EXPECT_EQ(sink.values[1], (std::vector<float>{6})) << c.name;
  }
}

TEST(TaggedRecordStream, TracesFollowTheLevel) {
  ImageBuilder image;
  image.Record(test::kRecUserInput).Byte(0x81).Record(test::kRecSleepMarker).Word(1).Record(test::kRecData);
  // Level-0 traces, such as the one for user input 0x81, pass by default; level 5 adds the record
  // and unpacking traces in the order they happen.
  RecordStreamLayout layout = Tagged({11, 12});
  CapturingSink quiet(2);
  Read(image, layout, quiet);
  EXPECT_EQ(quiet.traces, (std::vector<std::string>{"0 Sleep Button"}));
  layout.traceLevel = 5;
  CapturingSink loud(2);
  Read(image, layout, loud);
  EXPECT_EQ(loud.traces, (std::vector<std::string>{"5 User Input", "0 Sleep Button", "5 Data", "5 Unpacking",
                                                   "5 Unpack UI", "5 Unpacking", "5 Unpack SLP"}));
}

TEST(UntaggedRecordStream, EpochsWithSyncBytesAndReactionTestItems) {
  // Channels: ZCM, ZCMs (own field here), USER, Event, LIFE (4 bytes).
  ImageBuilder image(0xC3);
  // Each epoch is a sync byte, then reaction-test items ended by a 0 byte (1 is a start with a
  // long, 2 a response with two words, 3 an end), then the five fields. Event words 3 and 2 give 1
  // and 0 by their lowest bit, and ZCMs reads its own word here, so 1300 is kept as is.
  image.Sync().Byte(1).Long(45).Byte(2).Word(1).Word(8000).Byte(3).Byte(0)  // items, then the end byte
      .Word(1000).Word(1300).Byte(0x83).Word(3).Long(70000);
  image.Sync().Byte(0).Word(20).Word(20).Byte(0x03).Word(2).Long(0);
  image.Byte(0x00);  // not the sync byte: the stream ends
  RecordStreamLayout layout = Untagged({8, 8, 11, 6, 50}, 10, true);
  layout.reactionTest = true;
  CapturingSink sink(5);
  const auto result = Read(image, layout, sink);
  EXPECT_EQ(result.end, StreamEnd::SyncMissing);
  EXPECT_EQ(result.epochs, 2u);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"start 45", "response 1 8000", "end"}));
  EXPECT_EQ(sink.values[0], (std::vector<float>{1000, 20}));
  EXPECT_EQ(sink.values[1], (std::vector<float>{1300, 20}));
  EXPECT_EQ(sink.values[2], (std::vector<float>{3, 3}));
  EXPECT_EQ(sink.valid[2], (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(sink.values[3], (std::vector<float>{1, 0}));
  EXPECT_EQ(sink.values[4], (std::vector<float>{70000, 0}));
}

TEST(UntaggedRecordStream, WithoutSyncBytesReadsTheEpochCountOrTheBytesPresent) {
  ImageBuilder image(0x10);
  // Each epoch is two words, and the first word equals the sync byte 0x10; a pass shows that no
  // sync byte is checked.
  for (std::uint16_t e = 0; e < 5; ++e) image.Word(0x10 + e).Word(e);
  CapturingSink three(2);
  const auto limited = Read(image, Untagged({43, 15}, 3, false), three);
  EXPECT_EQ(limited.epochs, 3u);
  EXPECT_EQ(three.values[0], (std::vector<float>{0x10, 0x11, 0x12}));

  image.Byte(0x01);  // half an epoch
  CapturingSink all(2);
  // With a limit far past the data, five whole 4-byte epochs are read, and the extra byte ends the
  // stream as truncated at 20.
  const auto cut = Read(image, Untagged({43, 15}, 524288, false), all);
  EXPECT_EQ(cut.end, StreamEnd::Truncated);
  EXPECT_EQ(cut.epochs, 5u);
  EXPECT_EQ(cut.position, 20u);
}

// Without a channel an epoch is only its sync byte and its reaction-test items; with
// neither it takes no byte, and a count near 2^32 must not be stepped through in place.
TEST(UntaggedRecordStream, WithoutChannelsEveryEpochTakesAByteOrTheStreamEnds) {
  struct Case {
    const char* name;
    bool sync;
    bool reactionTest;
    ImageBuilder image;
    StreamEnd end;
    std::uint64_t epochs;
    std::vector<std::string> events;
  };
  ImageBuilder anyBytes(0xC3);
  for (std::uint8_t b = 0; b < 16; ++b) anyBytes.Byte(b);
  ImageBuilder syncBytes(0xC3);
  syncBytes.Sync().Sync().Byte(0x00);
  ImageBuilder items(0xC3);
  items.Byte(3).Byte(0).Byte(1).Long(45).Byte(0);
  // Items split epochs at each 0 byte: 3 then 0 is one epoch, and 1 with 45 then 0 is the next.
  // CountStreamEpochs must agree with the reader in every case.
  const Case cases[] = {
      {"epochs of no bytes", false, false, anyBytes, StreamEnd::EndOfData, 0, {}},
      {"sync bytes", true, false, syncBytes, StreamEnd::SyncMissing, 2, {}},
      {"reaction-test items", false, true, items, StreamEnd::EndOfData, 2, {"end", "start 45"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStreamLayout layout = Untagged({}, 0xFFFFFFFF, c.sync);
    layout.reactionTest = c.reactionTest;
    CapturingSink sink(0);
    const auto result = Read(c.image, layout, sink);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.epochs, c.epochs);
    EXPECT_EQ(sink.events, c.events);
    EXPECT_EQ(CountStreamEpochs(c.image.bytes(), layout), c.epochs);
  }
}

TEST(RecordStream, AnEmptyStreamYieldsNothing) {
  CapturingSink sink(1);
  // An empty span reads no epochs in either layout and leaves the sink empty.
  const auto tagged = ReadRecordStream({}, Tagged({8}), sink);
  EXPECT_EQ(tagged.epochs, 0u);
  const auto untagged = ReadRecordStream({}, Untagged({8}, 10, true), sink);
  EXPECT_EQ(untagged.epochs, 0u);
  EXPECT_TRUE(sink.values[0].empty());
}

}  // namespace
}  // namespace lt
