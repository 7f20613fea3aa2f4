/*
 * Tests of the KVX library calls and of the headers part they rely on, all run against one shared
 * open-file state. A recording is made, opened, filled, closed and packed, then recognized,
 * unpacked and read back, and each refusal is checked against its error code. The fixture gives
 * every test fresh working files and a stored file in a temporary folder. The calls must come in
 * order: kvxmake, then kvxopen, then the put calls, then kvxclose before kvxzip. Headers-part
 * validation is tested through DecodeHeadersPart on parts built in memory.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "kvx_fixtures.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_library.h"
#include "recordings/kvx/kvx_layout.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using Header = std::array<std::uint8_t, kKvxChannelHeaderSize>;

// Writes a tag in the first byte and a marker in the last, so that a round trip shows the whole
// header came back and which channel it belongs to.
Header MakeHeader(std::uint8_t tag) {
  Header h{};
  h[0] = tag;
  h[511] = 0xA5;
  return h;
}

std::string Str(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Each test gets its own temporary folder, with the two working files and the stored file inside
// it.
class KvxLibrary : public ::testing::Test {
protected:
  test::ScopedTempDir dir;
  std::string data = dir.file("data.$$$");
  std::string headers = dir.file("headers.$$$");
  std::string stored = dir.file("rec.kvx");

  // Closes whatever a failed assertion left open, so that the next test does not get
  // kKvxAlreadyOpen; when nothing is open the kKvxNotOpen result is ignored.
  void TearDown() override { kvxclose(); }
};

TEST_F(KvxLibrary, WhatIsWrittenComesBackExactly) {
  // The duration 86400 and start 12345 are read back by kvxgetmaster after the file has been
  // packed and unpacked.
  ASSERT_EQ(kvxmake("KVX File", "Ident", 86400, 12345, "Title", test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxopen(test::At(data), test::At(headers)), 0);
  const std::vector<std::uint8_t> area(1500, 0x5A);
  ASSERT_EQ(kvxputarea(static_cast<std::int32_t>(area.size()), area.data(), 7), 0);
  // An empty area returns success but stores nothing, so kvxgetareasize(401) later returns 0.
  EXPECT_EQ(kvxputarea(0, nullptr, 401), 0);  // an empty area is no area
  // kvxaddchannel returns the index of the new channel: 0 here, then 1.
  ASSERT_EQ(kvxaddchannel(MakeHeader('A')), 0);
  ASSERT_EQ(kvxaddchannel(MakeHeader('B')), 1);
  // Negative zero and a NaN with a payload are not told apart reliably by ==, so these values are
  // compared byte for byte with memcmp below (5 floats × 4 bytes = 20).
  const std::vector<float> values{1.5f, -0.0f, std::nanf("7"), 1e30f, 10000.0f};
  const std::vector<std::uint8_t> flags{1, 0, 1, 1, 0};
  ASSERT_EQ(kvxputdata(flags, values, 5, 0, 0), 0);
  const std::vector<std::uint32_t> ends{300, 900}, starts{120, 600};
  kvxsetintervalcount(2, 1);
  ASSERT_EQ(kvxputinterval(ends, starts, 2, 0, 1), 0);
  // The file must be closed before packing; kvxzip on an open file returns kKvxAlreadyOpen.
  ASSERT_EQ(kvxclose(), 0);
  ASSERT_EQ(kvxzip(test::At(data), test::At(headers), stored), 0);
  // With both working files gone, everything read below can only have come from the stored file.
  std::filesystem::remove(data);
  std::filesystem::remove(headers);

  // The stored file is first checked to be a KVX container, then unpacked for the open that
  // follows.
  ASSERT_EQ(kvxkvx(stored), 0);
  ASSERT_EQ(kvxunzip(test::At(data), test::At(headers), stored), 0);
  ASSERT_EQ(kvxopen(test::At(data), test::At(headers)), 0);
  char fileType[12], ident[64], title[64];
  std::uint8_t further[116];
  std::uint32_t duration = 0, start = 0;
  std::int16_t count = 0;
  ASSERT_EQ(kvxgetmaster(fileType, further, ident, duration, start, title, count), 0);
  EXPECT_STREQ(fileType, "KVX File");
  EXPECT_STREQ(ident, "Ident");
  EXPECT_STREQ(title, "Title");
  EXPECT_EQ(duration, 86400u);
  EXPECT_EQ(start, 12345u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(kvxgetareasize(7), 1500);
  EXPECT_EQ(kvxgetareasize(401), 0);
  std::vector<std::uint8_t> areaBack(1500);
  ASSERT_EQ(kvxgetarea(areaBack, 7), 0);
  EXPECT_EQ(areaBack, area);
  Header h{};
  // Asking for channel 1 must return the 'B' header, not the first one added.
  ASSERT_EQ(kvxgetchannel(h, 1), 0);
  EXPECT_EQ(h, MakeHeader('B'));
  std::vector<float> valuesBack(5);
  std::vector<std::uint8_t> flagsBack(5);
  ASSERT_EQ(kvxgetdata(flagsBack, valuesBack, 5, 0, 0), 0);
  EXPECT_EQ(std::memcmp(valuesBack.data(), values.data(), 20), 0);
  EXPECT_EQ(flagsBack, flags);
  std::vector<std::uint32_t> endsBack(2), startsBack(2);
  ASSERT_EQ(kvxgetinterval(endsBack, startsBack, 2, 0, 1), 0);
  EXPECT_EQ(endsBack, ends);
  EXPECT_EQ(startsBack, starts);
}

TEST_F(KvxLibrary, CallsAnswerWithTheirErrorCodes) {
  std::vector<std::uint8_t> flags(10);
  std::vector<float> values(10);
  std::vector<std::uint32_t> iv(kKvxMaxIntervals + 1);
  // Before anything is opened, every call that needs an open file returns kKvxNotOpen.
  EXPECT_EQ(kvxclose(), kKvxNotOpen);
  EXPECT_EQ(kvxgetareasize(1), kKvxNotOpen);
  EXPECT_EQ(kvxputdata(flags, values, 10, 0, 0), kKvxNotOpen);
  EXPECT_EQ(kvxgetepochs(0), kKvxNotOpen);
  // The working files have not been made yet, so opening them fails.
  EXPECT_EQ(kvxopen(test::At(data), test::At(headers)), kKvxOpenError);

  ASSERT_EQ(kvxmake("KVX File", "I", 0, 0, "T", test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxopen(test::At(data), test::At(headers)), 0);
  // Only one file can be open at a time; a second open, a make and a zip all refuse while it is.
  EXPECT_EQ(kvxopen(test::At(data), test::At(headers)), kKvxAlreadyOpen);
  EXPECT_EQ(kvxmake("KVX File", "I", 0, 0, "T", test::At(data), test::At(headers)), kKvxAlreadyOpen);
  EXPECT_EQ(kvxzip(test::At(data), test::At(headers), stored), kKvxAlreadyOpen);

  const std::uint8_t a[4] = {1, 2, 3, 4};
  ASSERT_EQ(kvxputarea(4, a, 3), 0);
  EXPECT_EQ(kvxputarea(4, a, 3), kKvxDuplicateArea);
  // A negative size is refused as a bad buffer request, not as a missing area.
  EXPECT_EQ(kvxputarea(-1, a, 4), kKvxBufferRequestFailed);
  std::uint8_t small[3];
  // A 3-byte buffer cannot hold the 4-byte area 3, whereas area 9 was never put.
  EXPECT_EQ(kvxgetarea(small, 3), kKvxBufferRequestFailed);
  EXPECT_EQ(kvxgetarea(small, 9), kKvxAreaMissing);

  // Fills every channel slot, with indices 0 to kKvxMaxChannels−1, so the next add overflows.
  for (int i = 0; i < kKvxMaxChannels; ++i) ASSERT_EQ(kvxaddchannel(MakeHeader('C')), i);
  EXPECT_EQ(kvxaddchannel(MakeHeader('X')), kKvxTooManyChannels);
  Header h{};
  // kKvxMaxChannels is one past the last valid index.
  EXPECT_EQ(kvxgetchannel(h, kKvxMaxChannels), kKvxIllegalChannel);
  EXPECT_EQ(kvxputdata(flags, values, 10, 0, 99), kKvxIllegalChannel);
  // Eleven epochs do not fit the 10-element buffers.
  EXPECT_EQ(kvxputdata(flags, values, 11, 0, 0), kKvxBufferRequestFailed);
  // The buffers hold only 10 entries, yet the result is kKvxIllegalEpochs, so the epoch limit is
  // checked before the buffer size.
  EXPECT_EQ(kvxputdata(flags, values, kKvxMaxEpochs + 1, 0, 0), kKvxIllegalEpochs);
  ASSERT_EQ(kvxputdata(flags, values, 10, 0, 0), 0);
  EXPECT_EQ(kvxputdata(flags, values, 10, 0, 0), kKvxIllegalChannel);  // values are written once
  EXPECT_EQ(kvxgetepochs(0), 10);
  // Channel 1 exists but has no values yet, so it reports 0 epochs.
  EXPECT_EQ(kvxgetepochs(1), 0);
  EXPECT_EQ(kvxgetepochs(kKvxMaxChannels), kKvxIllegalChannel);
  // A read must ask for exactly the number of epochs stored (10): asking for 9 is refused.
  EXPECT_EQ(kvxgetdata(flags, values, 9, 0, 0), kKvxIllegalEpochs);
  std::vector<float> fewer(5);
  EXPECT_EQ(kvxgetdata(flags, fewer, 10, 0, 0), kKvxBufferRequestFailed);
  EXPECT_EQ(kvxsetintervalcount(kKvxMaxIntervals + 1, 1), kKvxIllegalIntervals);
  EXPECT_EQ(kvxputinterval(iv, iv, -1, 0, 1), kKvxIllegalIntervals);
  EXPECT_EQ(kvxputinterval(iv, iv, kKvxMaxIntervals + 1, 0, 1), kKvxIllegalIntervals);
  // iv holds kKvxMaxIntervals+1 entries, so asking for 4 intervals when 3 were put fails on the
  // count, not on the buffer size.
  ASSERT_EQ(kvxputinterval(iv, iv, 3, 0, 1), 0);
  EXPECT_EQ(kvxgetinterval(iv, iv, 4, 0, 1), kKvxIllegalIntervals);
  EXPECT_EQ(kvxclose(), 0);
}

TEST(KvxErrorTexts, EveryCodeHasItsTextAndOthersAreUnknown) {
  // The texts are compared exactly, including their stray spaces.
  EXPECT_EQ(KvxErrorText(-1), "File not open");
  EXPECT_EQ(KvxErrorText(-4), "file already open ");
  EXPECT_EQ(KvxErrorText(-10), " file open error (eg missing)");
  EXPECT_EQ(KvxErrorText(-12), " file compression/decompression error ");
  EXPECT_EQ(KvxErrorText(-54), " illegal channel type ");
  EXPECT_EQ(KvxErrorText(-62), " illegal interval numbers");
  // Success (0), a positive number and codes between the known ones all get the unknown text.
  for (int code : {0, -13, -20, -35, -44, -55, -63, 5}) EXPECT_EQ(KvxErrorText(code), "Unknown KVX error") << code;
}

// A headers part with one area and two channels whose data blocks follow each other.
KvxHeadersPart GoodPart() {
  KvxHeadersPart p;
  // Copies the 8 type bytes with no terminating NUL.
  std::memcpy(p.master.fileType.data(), "KVX File", 8);
  p.master.channelCount = 2;
  p.areas.push_back({1, std::vector<std::uint8_t>(100, 'x')});
  p.areas.push_back({2, std::vector<std::uint8_t>(3, 'y')});
  KvxChannelEntry a;
  a.epochCount = 10;
  KvxChannelEntry b;
  b.epochCount = 4;
  b.dataOffset = 50;
  b.intervalCount = 2;
  b.intervalEnds = {10, 20};
  b.intervalStarts = {0, 15};
  p.channels = {a, b};
  // The numbers imply 5 bytes per epoch: channel a has 10 epochs, a 50-byte block at offset 0;
  // channel b has 4 epochs, 20 bytes at offset 50. Together they make 70, which is exactly the
  // data size.
  p.dataSize = 70;
  return p;
}

// Each case changes a fresh good part and then encodes it. The refusal must come from decoding, so
// EncodeHeadersPart writes invalid parts without complaint.
TEST(KvxHeadersPart, ValidationTable) {
  struct Case {
    const char* what;
    std::function<void(KvxHeadersPart&)> alter;
    int expected;
  };
  const Case cases[] = {
      {"good", [](KvxHeadersPart&) {}, 0},
      {"newer version", [](KvxHeadersPart& p) { p.version = 2; }, kKvxVersionIncorrect},
      {"version 0", [](KvxHeadersPart& p) { p.version = 0; }, kKvxVersionIncorrect},
      {"35 channels", [](KvxHeadersPart& p) { p.master.channelCount = 35; p.channels.resize(35); }, kKvxTooManyChannels},
      {"negative channel count", [](KvxHeadersPart& p) { p.master.channelCount = -1; }, kKvxTooManyChannels},
      {"more channels claimed than present", [](KvxHeadersPart& p) { p.master.channelCount = 3; }, kKvxReadError},
      {"600 areas", [](KvxHeadersPart& p) { p.areas.resize(600); }, kKvxTooManyAreas},
      {"area too large", [](KvxHeadersPart& p) { p.areas[0].bytes.resize(kKvxMaxAreaSize + 1); }, kKvxAreaChecksum},
      {"duplicate area", [](KvxHeadersPart& p) { p.areas[1].number = 1; }, kKvxDuplicateArea},
      {"interval count 700", [](KvxHeadersPart& p) {
         // The interval vectors grow with the count, so the refusal comes from the limit and not
         // from a shortfall.
         p.channels[1].intervalCount = 700;
         p.channels[1].intervalEnds.resize(700);
         p.channels[1].intervalStarts.resize(700);
       }, kKvxIllegalIntervals},
      {"interval count -1", [](KvxHeadersPart& p) { p.channels[1].intervalCount = -1; }, kKvxIllegalIntervals},
      {"fewer intervals than counted", [](KvxHeadersPart& p) { p.channels[1].intervalCount = 3; }, kKvxReadError},
      {"huge epoch count", [](KvxHeadersPart& p) { p.channels[0].epochCount = 0xFFFFFFF0u; }, kKvxIllegalEpochs},
      {"block past the data", [](KvxHeadersPart& p) { p.channels[1].dataOffset = 60; }, kKvxDataChecksum},
      {"offset past the data", [](KvxHeadersPart& p) { p.channels[1].dataOffset = ~0ull; }, kKvxDataChecksum},
      {"data part too large", [](KvxHeadersPart& p) { p.dataSize = kKvxMaxDataSize + 1; }, kKvxDataChecksum},
      // The blocks lie apart and fill the part: nothing in it is read twice or read by no channel.
      {"blocks overlapping", [](KvxHeadersPart& p) { p.channels[1].dataOffset = 40; }, kKvxDataChecksum},
      {"both channels on one block", [](KvxHeadersPart& p) { p.channels[1] = p.channels[0]; }, kKvxDataChecksum},
      {"a gap between the blocks",
       [](KvxHeadersPart& p) {
         // Channel a covers 0–50 and channel b covers 55–75, leaving 5 bytes in the middle that no
         // channel reads.
         p.channels[1].dataOffset = 55;
         p.dataSize = 75;
       },
       kKvxDataChecksum},
      {"bytes after the last block", [](KvxHeadersPart& p) { p.dataSize = 71; }, kKvxDataChecksum},
      {"blocks in the other order",
       [](KvxHeadersPart& p) {
         // Channel b now covers 0–20 and channel a covers 20–70: the blocks still fill the part
         // with no gap or overlap, so their order does not matter.
         p.channels[1].dataOffset = 0;
         p.channels[0].dataOffset = 20;
       },
       0},
      {"an empty channel anywhere",
       [](KvxHeadersPart& p) {
         // A channel with no epochs takes no bytes, so its offset 0 does not overlap a; the data
         // part is then a's 50 bytes alone.
         p.channels[1].epochCount = 0;
         p.channels[1].dataOffset = 0;
         p.dataSize = 50;
       },
       0},
  };
  for (const Case& c : cases) {
    KvxHeadersPart p = GoodPart();
    c.alter(p);
    KvxHeadersPart out;
    // Validation has to survive the encoder's own output, so each case is checked through a full
    // encode and decode round trip.
    EXPECT_EQ(DecodeHeadersPart(EncodeHeadersPart(p), out), c.expected) << c.what;
  }
}

TEST(KvxHeadersPart, EveryTruncationFlipAndTrailerIsRefused) {
  const std::vector<std::uint8_t> good = EncodeHeadersPart(GoodPart());
  KvxHeadersPart out;
  ASSERT_EQ(DecodeHeadersPart(good, out), 0);
  // Every shorter prefix, including the empty one, must be refused.
  for (std::size_t n = 0; n < good.size(); ++n)
    ASSERT_NE(DecodeHeadersPart(std::span(good).first(n), out), 0) << "cut at " << n;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::vector<std::uint8_t> bad = good;
    // Flipping one bit in any byte must be caught somewhere in decoding.
    bad[i] ^= 0x10;
    ASSERT_NE(DecodeHeadersPart(bad, out), 0) << "flip at " << i;
  }
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  // A single extra byte after a valid part is refused as a read error.
  EXPECT_EQ(DecodeHeadersPart(longer, out), kKvxReadError);
  std::vector<std::uint8_t> wrongMagic = good;
  // A wrong first byte gets its own code, apart from the other flips.
  wrongMagic[0] = 'Z';
  EXPECT_EQ(DecodeHeadersPart(wrongMagic, out), kKvxTypeNotRecognized);
}

TEST_F(KvxLibrary, ContainersThatAreNotOursAreRefused) {
  // A default part encodes to a valid, empty headers part.
  const std::string headerPart = Str(EncodeHeadersPart(KvxHeadersPart{}));
  EXPECT_EQ(kvxkvx(dir.file("missing.kvx")), kKvxOpenError);
  test::WriteFileBytes(stored, "plain text, not an archive at all");
  EXPECT_EQ(kvxkvx(stored), kKvxTypeNotRecognized);
  test::WriteFileBytes(stored, "");
  EXPECT_EQ(kvxkvx(stored), kKvxTypeNotRecognized);
  test::WriteZip(stored, {{"readme.txt", "hello"}});
  EXPECT_EQ(kvxkvx(stored), kKvxTypeNotRecognized);
  EXPECT_EQ(kvxunzip(test::At(data), test::At(headers), stored), kKvxTypeNotRecognized);
  test::WriteZip(stored, {{"headers", "not ours"}, {"data", ""}});
  EXPECT_EQ(kvxkvx(stored), kKvxTypeNotRecognized);
  // A headers entry alone is not enough; the data entry must be there as well.
  test::WriteZip(stored, {{"headers", headerPart}});
  EXPECT_EQ(kvxkvx(stored), kKvxTypeNotRecognized);
  // With both entries present and no data declared, the file is accepted and unpacked.
  test::WriteZip(stored, {{"headers", headerPart}, {"data", ""}});
  EXPECT_EQ(kvxkvx(stored), 0);
  EXPECT_EQ(kvxunzip(test::At(data), test::At(headers), stored), 0);
}

TEST_F(KvxLibrary, AnEntryWhoseBytesNoLongerMatchItsChecksumGivesThatPartsCode) {
  KvxHeadersPart sized;
  sized.dataSize = 4000;
  const std::string headerPart = Str(EncodeHeadersPart(sized));
  const std::string payload(4000, 'Q');
  test::WriteZip(stored, {{"headers", headerPart}, {"data", payload}});
  std::string bytes = test::ReadFileBytes(stored);
  // WriteZip stores entries uncompressed, so the payload appears verbatim in the file.
  const std::size_t at = bytes.find(payload);
  ASSERT_NE(at, std::string::npos);
  // Changes one byte inside the data entry, so its CRC no longer matches.
  bytes[at + 2000] = 'R';
  test::WriteFileBytes(stored, bytes);
  // Recognizing the container does not check the bytes of the data entry.
  EXPECT_EQ(kvxkvx(stored), 0);
  EXPECT_EQ(KvxUnpack(test::At(data), test::At(headers), stored), kKvxDataChecksum);
  // Opening reads the data part in place; each channel block is checked as it is read.
  EXPECT_EQ(kvxunzip(test::At(data), test::At(headers), stored), 0);

  test::WriteZip(stored, {{"headers", headerPart}, {"data", payload}});
  bytes = test::ReadFileBytes(stored);
  // Flipping one bit inside the headers entry is caught by unzip itself.
  bytes[bytes.find(headerPart) + 20] ^= 1;
  test::WriteFileBytes(stored, bytes);
  EXPECT_EQ(kvxunzip(test::At(data), test::At(headers), stored), kKvxHeaderChecksum);
}

// Unzipping makes the stored file ready for the open that follows, the data part read in
// place; only an open of the same working files takes it, and making new working files
// drops it.
TEST_F(KvxLibrary, WhatUnzipKeepsInMemoryServesOnlyTheNextOpenOfThoseWorkingFiles) {
  ASSERT_EQ(kvxmake("KVX File", "Ident", 60, 1, "Title", test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxopen(test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxaddchannel(MakeHeader('A')), 0);
  const std::vector<float> values{1, 2, 3};
  const std::vector<std::uint8_t> flags{1, 1, 0};
  ASSERT_EQ(kvxputdata(flags, values, 3, 0, 0), 0);
  ASSERT_EQ(kvxclose(), 0);
  ASSERT_EQ(kvxzip(test::At(data), test::At(headers), stored), 0);
  std::filesystem::remove(data);
  std::filesystem::remove(headers);

  char fileType[12], ident[64], title[64];
  std::uint8_t further[116];
  std::uint32_t duration = 0, start = 0;
  std::int16_t count = 0;
  ASSERT_EQ(kvxunzip(test::At(data), test::At(headers), stored), 0);
  EXPECT_FALSE(std::filesystem::exists(data));  // the values never go to disk
  ASSERT_EQ(kvxopen(test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxgetmaster(fileType, further, ident, duration, start, title, count), 0);
  EXPECT_EQ(count, 1);
  std::vector<float> valuesBack(3);
  std::vector<std::uint8_t> flagsBack(3);
  ASSERT_EQ(kvxgetdata(flagsBack, valuesBack, 3, 0, 0), 0);
  EXPECT_EQ(valuesBack, values);
  EXPECT_EQ(flagsBack, flags);
  ASSERT_EQ(kvxclose(), 0);

  ASSERT_EQ(kvxunzip(test::At(data), test::At(headers), stored), 0);
  // The data held in memory is only for the same pair of working files.
  EXPECT_EQ(kvxopen(test::At(dir.file("other data")), test::At(headers)), kKvxOpenError);
  EXPECT_EQ(kvxopen(test::At(data), test::At(headers)), kKvxOpenError);  // taken by the open above, not left behind

  ASSERT_EQ(kvxunzip(test::At(data), test::At(headers), stored), 0);
  // Making new working files discards what unzip held, so the open below sees the new, empty
  // recording.
  ASSERT_EQ(kvxmake("KVX File", "New", 0, 0, "T", test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxopen(test::At(data), test::At(headers)), 0);
  ASSERT_EQ(kvxgetmaster(fileType, further, ident, duration, start, title, count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_STREQ(ident, "New");
}

// The headers part says how large the data part is: a data entry that declares more is
// refused before a byte of it is unpacked.
TEST_F(KvxLibrary, ADataPartLargerThanItsHeadersSayIsNotUnpacked) {
  // The default headers part declares no data, yet the data entry holds 4000 bytes.
  test::WriteZip(stored, {{"headers", Str(EncodeHeadersPart(KvxHeadersPart{}))}, {"data", std::string(4000, 'Q')}});
  EXPECT_EQ(kvxunzip(test::At(data), test::At(headers), stored), kKvxDataChecksum);
  EXPECT_EQ(KvxUnpack(test::At(data), test::At(headers), stored), kKvxDataChecksum);
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(KvxLibrary, AFailedPackLeavesTheExistingFileAndNoLeftovers) {
  test::WriteFileBytes(stored, "precious");
  ::chmod(stored.c_str(), 0640);
  test::WriteFileBytes(headers, "h");
  // The data working file is missing, so packing fails.
  EXPECT_NE(kvxzip(test::At(data), test::At(headers), stored), 0);
  EXPECT_EQ(test::ReadFileBytes(stored), "precious");
  // Only two entries may remain in the folder, so a failed pack leaves no temporary file behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);  // the stored file and the headers working file

  test::WriteFileBytes(data, "d");
  ASSERT_EQ(kvxzip(test::At(data), test::At(headers), stored), 0);
  EXPECT_NE(test::ReadFileBytes(stored), "precious");
  EXPECT_EQ(std::filesystem::status(stored).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  // Packing into a folder that does not exist fails with kKvxCreateError.
  EXPECT_EQ(kvxzip(test::At(data), test::At(headers), dir.file("no such folder/rec.kvx")), kKvxCreateError);
}

}  // namespace
}  // namespace lt
