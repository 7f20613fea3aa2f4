/*
 * Lays out and checks the 45-byte host packet. It frames a packet with the mark, the device number
 * and the sum, and it writes and reads the command code. It also packs the time/date fields and
 * maps header blocks 3 to 6 onto the 188-byte header record through per-block segment tables. Put
 * and Take use the same tables in opposite directions, so a block written by one side and taken by
 * the other lands in the same header bytes.
 */
#include "link/host/host_packet.h"

#include <algorithm>
#include <span>

#include "recordings/byte_fields.h"

namespace lt {

// The single buffer shared by the sender, the receiver and every payload writer.
std::uint8_t HostPacket[kHostPacketSize] = {};

namespace {

// Compared byte by byte in HostPacketValid; a wrong mark fails the packet even when its sum is
// right.
constexpr std::uint8_t kPacketMark[4] = {'K', 'V', 'X', 'A'};

// A run of header bytes in a block's payload; a u32 run turns the record's little-endian
// number into the payload's big-endian one.
struct Segment {
  // Offset within the 32-byte payload.
  std::uint8_t payload;
  // Offset within the 188-byte header record.
  std::uint8_t header;
  // Bytes copied when u32 is false; a u32 segment always moves 4 bytes.
  std::uint8_t length;
  bool u32;
};

std::span<const Segment> BlockSegments(int block) {
  // Header bytes 69 to 97 fill payload 0 to 28, and header 110 to 112 fill 29 to 31.
  static constexpr Segment kBlock3[] = {{0, 69, 29, false}, {29, 110, 3, false}};
  static constexpr Segment kBlock4[] = {
      {0, 98, 12, false}, {12, 154, 7, false}, {19, 113, 4, true}, {23, 117, 4, true}, {27, 121, 4, true}};
  // Fills payload 0 to 28 from header 125 to 153, leaving bytes 29 to 31 as they were.
  static constexpr Segment kBlock5[] = {{0, 125, 29, false}};
  // Seven numbers from header 160 to 187 fill payload 0 to 27.
  static constexpr Segment kBlock6[] = {{0, 160, 4, true},  {4, 164, 4, true},  {8, 168, 4, true},
                                        {12, 172, 4, true}, {16, 176, 4, true}, {20, 180, 4, true},
                                        {24, 184, 4, true}};
  switch (block) {
    case 3: return kBlock3;
    case 4: return kBlock4;
    case 5: return kBlock5;
    case 6: return kBlock6;
    // An unknown block gets an empty table, so Put and Take change nothing.
    default: return {};
  }
}

}  // namespace

std::uint8_t HostPacketSum(const std::uint8_t* packet) {
  unsigned sum = 0;
  // The sum is kept in an unsigned and cut to 8 bits, which is the sum modulo 256.
  for (std::size_t i = 0; i < kHostSumOffset; ++i) sum += packet[i];
  return static_cast<std::uint8_t>(sum);
}

void SealHostPacket(std::uint8_t* packet, std::uint32_t deviceNumber) {
  std::copy(std::begin(kPacketMark), std::end(kPacketMark), packet);
  PutU32BE(packet + kHostDeviceNumberOffset, deviceNumber);
  // Computed last, because the sum covers the mark and device number just written.
  packet[kHostSumOffset] = HostPacketSum(packet);
}

void SetHostCommand(std::uint8_t* packet, HostCommandCode code) {
  packet[kHostCommandOffset] = kHostCommandPrefix;
  packet[kHostCommandOffset + 1] = code.group;
  packet[kHostCommandOffset + 2] = code.command;
  packet[kHostCommandOffset + 3] = code.subCommand;
}

HostCommandCode GetHostCommand(const std::uint8_t* packet) {
  return {packet[kHostCommandOffset + 1], packet[kHostCommandOffset + 2], packet[kHostCommandOffset + 3]};
}

bool HostPacketValid(const std::uint8_t* packet) {
  return std::equal(std::begin(kPacketMark), std::end(kPacketMark), packet) &&
         packet[kHostSumOffset] == HostPacketSum(packet);
}

void PutPayloadU32(std::uint32_t value, std::size_t offset) { PutU32BE(HostPacket + kHostPayloadOffset + offset, value); }

void PutPayloadU16(std::uint16_t value, std::size_t offset) { PutU16BE(HostPacket + kHostPayloadOffset + offset, value); }

// Wraps modulo 256; for example, year 2024 gives 208 - 2024 = -1816, which becomes 232.
std::uint8_t HostYearByte(int year) { return static_cast<std::uint8_t>(208 - year); }

void PutTimeDatePayload(std::uint8_t* payload, const HostTimeDateFields& f) {
  // Layout: bytes 0 to 3 mode flags, 4 to 5 start delay, 6 to 7 epoch ticks, 8 to 11 seconds, 12
  // to 19 the single bytes.
  PutU32BE(payload, f.ModeFlags);
  PutU16BE(payload + 4, f.StartDelayMinutes);
  PutU16BE(payload + 6, f.EpochTicks);
  PutU32BE(payload + 8, f.Now);
  const std::uint8_t tail[] = {f.Hour, f.Minute, f.Second, f.Day, f.Month, f.YearByte, f.WatchModeDurationCode,
                               f.WatchModeSeconds};
  std::copy(std::begin(tail), std::end(tail), payload + 12);
}

HostTimeDateFields GetTimeDatePayload(const std::uint8_t* payload) {
  HostTimeDateFields f;
  f.ModeFlags = GetU32BE(payload);
  f.StartDelayMinutes = GetU16BE(payload + 4);
  f.EpochTicks = GetU16BE(payload + 6);
  f.Now = GetU32BE(payload + 8);
  f.Hour = payload[12];
  f.Minute = payload[13];
  f.Second = payload[14];
  f.Day = payload[15];
  f.Month = payload[16];
  f.YearByte = payload[17];
  f.WatchModeDurationCode = payload[18];
  f.WatchModeSeconds = payload[19];
  return f;
}

void PutHeaderBlockPayload(std::uint8_t* payload, int block, const HeaderBytes& header) {
  for (const Segment& s : BlockSegments(block)) {
    // The header's little-endian number is read and stored big-endian in the payload.
    if (s.u32) PutU32BE(payload + s.payload, GetU32LE(header.data() + s.header));
    else std::copy_n(header.data() + s.header, s.length, payload + s.payload);
  }
}

void TakeHeaderBlockPayload(const std::uint8_t* payload, int block, HeaderBytes& header) {
  for (const Segment& s : BlockSegments(block)) {
    if (s.u32) PutU32LE(header.data() + s.header, GetU32BE(payload + s.payload));
    else std::copy_n(payload + s.payload, s.length, header.data() + s.header);
  }
}

HostCommandCode HeaderBlockCommand(int block) {
  // The group and command of the time/date code with the block number as sub-command; time/date
  // uses sub-command 1 and the subject ID 2.
  return {kHostTimeDate.group, kHostTimeDate.command, static_cast<std::uint8_t>(block)};
}

}  // namespace lt
