// The host-mode packet and its payloads, with expected bytes written out here rather than
// taken from the simulator.
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "link/host/host_packet.h"

namespace lt {
namespace {

// Copies n bytes so a range of the packet can be compared as a vector.
std::vector<std::uint8_t> Bytes(const std::uint8_t* p, std::size_t n) { return {p, p + n}; }

TEST(HostPacket, TheSumCoversTheMarkTheDeviceNumberAndTheCommand) {
  std::array<std::uint8_t, kHostPacketSize> packet{};
  packet[kHostCommandOffset] = 'C';
  SealHostPacket(packet.data(), 0);
  // The packet starts with the mark "KVXA" and a zero device number, followed by the command at
  // byte 8.
  EXPECT_EQ(Bytes(packet.data(), 9), (std::vector<std::uint8_t>{'K', 'V', 'X', 'A', 0, 0, 0, 0, 'C'}));
  EXPECT_EQ(packet[44], 0x7D);  // (0x4B + 0x56 + 0x58 + 0x41 + 0x43) modulo 256
  EXPECT_TRUE(HostPacketValid(packet.data()));

  // A reply carries the recorder's device number, big-endian, inside the sum.
  SealHostPacket(packet.data(), 0x01020304);
  // The device number takes bytes 4 to 7, most significant byte first.
  EXPECT_EQ(Bytes(packet.data() + 4, 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // 0x7D + 1 + 2 + 3 + 4 = 0x87.
  EXPECT_EQ(packet[44], 0x87);
  // Byte 30 lies in the payload, and flipping it breaks the check, so the sum covers the payload
  // as well.
  packet[30] ^= 1;
  EXPECT_FALSE(HostPacketValid(packet.data()));
  packet[30] ^= 1;
  packet[0] = 'k';
  packet[44] = HostPacketSum(packet.data());
  EXPECT_FALSE(HostPacketValid(packet.data()));  // a right sum without the mark
}

TEST(HostPacket, CommandCodesGoAfterTheMarkAndLeaveThePayloadAlone) {
  std::array<std::uint8_t, kHostPacketSize> packet;
  packet.fill(0xAA);
  SetHostCommand(packet.data(), kHostStudyBlock);
  // The command code takes bytes 8 to 11, and byte 12, where the payload starts, keeps its 0xAA.
  EXPECT_EQ(Bytes(packet.data() + 8, 5), (std::vector<std::uint8_t>{'C', 27, 208, 0, 0xAA}));
  EXPECT_EQ(GetHostCommand(packet.data()), kHostStudyBlock);
  // Header block 5 is asked for with the code 32, 1, 5.
  EXPECT_EQ(HeaderBlockCommand(5), (HostCommandCode{32, 1, 5}));

  // HostPacket is a global buffer shared by these calls.
  std::fill(std::begin(HostPacket), std::end(HostPacket), 0);
  // Payload offsets count from packet byte 12: 3 lands at byte 15 and 30 at byte 42, each written
  // big-endian.
  PutPayloadU32(0x11223344, 3);
  PutPayloadU16(0xA1B2, 30);
  EXPECT_EQ(Bytes(HostPacket + 15, 4), (std::vector<std::uint8_t>{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(Bytes(HostPacket + 42, 2), (std::vector<std::uint8_t>{0xA1, 0xB2}));
}

TEST(HostPacket, TheClockPayloadIsBigEndianWithTheYearCountedBackFrom2000) {
  HostTimeDateFields f;
  f.ModeFlags = 0x0080201D;
  f.StartDelayMinutes = 0x0103;
  f.EpochTicks = 1920;
  f.Now = 0x5352A0F6;
  f.Hour = 10;
  f.Minute = 20;
  f.Second = 30;
  f.Day = 12;
  f.Month = 3;
  f.YearByte = HostYearByte(2026);
  f.WatchModeDurationCode = 0x20;
  f.WatchModeSeconds = 2;
  std::array<std::uint8_t, kHostPayloadSize> payload;
  payload.fill(0xEE);
  PutTimeDatePayload(payload.data(), f);
  // EpochTicks 1920 is 0x0780, sent as 07 80.
  const std::vector<std::uint8_t> expected = {0x00, 0x80, 0x20, 0x1D, 0x01, 0x03, 0x07, 0x80, 0x53, 0x52,
                                              0xA0, 0xF6, 10,   20,   30,   12,   3,    230,  0x20, 2,
                                              0xEE};
  // The 21st byte keeps its 0xEE, so the clock payload is 20 bytes long.
  EXPECT_EQ(Bytes(payload.data(), 21), expected);
  const HostTimeDateFields back = GetTimeDatePayload(payload.data());
  EXPECT_EQ(back.Now, f.Now);
  EXPECT_EQ(back.StartDelayMinutes, f.StartDelayMinutes);
  EXPECT_EQ(back.YearByte, 230);

  // The byte is 2000 minus the year, modulo 256. For 2026: -26 + 256 = 230. For 1999 it is 1, and
  // for 2048 it is 208.
  for (auto [year, byte] : {std::pair{2000, 0}, {1999, 1}, {2026, 230}, {2048, 208}, {1980, 20}})
    EXPECT_EQ(HostYearByte(year), byte) << year;
}

// Each header byte holds its own offset, so a payload byte shows where it came from.
HeaderBytes NumberedHeader() {
  HeaderBytes header;
  std::iota(header.begin(), header.end(), std::uint8_t{0});
  return header;
}

TEST(HostPacket, HeaderBlocksCarryTheirRangesAndTurnTheirNumbersBigEndian) {
  struct Case {
    int block;
    std::vector<std::uint8_t> payload;  // the bytes the block sets, from payload byte 0
  };
  // Gives count numbered bytes starting at from, that is, a copy of header bytes from onward.
  auto run = [](int from, int count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    std::iota(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(from));
    return bytes;
  };
  auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  auto u32 = [](int at) {  // the little-endian number at header byte `at`, sent big-endian
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(at + 3), static_cast<std::uint8_t>(at + 2),
                                     static_cast<std::uint8_t>(at + 1), static_cast<std::uint8_t>(at)};
  };
  // Blocks 3 to 5 copy runs of header bytes, with block 4 ending in three numbers. Block 6 carries
  // seven 32-bit numbers, 28 bytes.
  const Case cases[] = {
      {3, join({run(69, 12), run(81, 12), run(93, 5), {110, 111, 112}})},
      {4, join({run(98, 12), run(154, 7), u32(113), u32(117), u32(121)})},
      {5, join({run(125, 6), run(131, 6), run(137, 17)})},
      {6, join({u32(160), u32(164), u32(168), u32(172), u32(176), u32(180), u32(184)})},
  };
  const HeaderBytes header = NumberedHeader();
  for (const Case& c : cases) {
    std::array<std::uint8_t, kHostPayloadSize> payload;
    payload.fill(0xEE);
    PutHeaderBlockPayload(payload.data(), c.block, header);
    std::vector<std::uint8_t> expected = c.payload;
    // Payload bytes the block does not set keep their 0xEE.
    expected.resize(kHostPayloadSize, 0xEE);
    EXPECT_EQ(Bytes(payload.data(), kHostPayloadSize), expected) << "block " << c.block;

    // The recorder puts every byte back where it came from.
    HeaderBytes received{};
    TakeHeaderBlockPayload(payload.data(), c.block, received);
    for (std::size_t i = 0; i < received.size(); ++i) {
      // received starts zeroed, so bytes the block does not carry stay 0 and are skipped. Header
      // byte 0 is also 0, so no check is lost.
      if (received[i] == 0) continue;
      EXPECT_EQ(received[i], header[i]) << "block " << c.block << " byte " << i;
    }
  }
}

}  // namespace
}  // namespace lt
