/*
 * Turns a ChannelHeader into its stored byte layout and back: each text array is copied whole at a
 * fixed offset and each number little-endian at its own offset. Encoding starts from a zeroed
 * buffer, so every byte no field covers stays zero.
 */
#include "recordings/channel_header.h"

#include <cstring>

#include "recordings/byte_fields.h"

namespace lt {
namespace {

// Field offsets of the stored header; the gaps (0x102, 0x108..0x1FF) stay zero.
constexpr std::size_t kTagAt = 0x00;
// Each text offset plus the size of its array in ChannelHeader must stay at or below the next
// offset, as PutText copies the whole array and a wider one would overwrite the following field.
constexpr std::size_t kDescriptionAt = 0x0A;
constexpr std::size_t kMakerAt = 0x4C;
constexpr std::size_t kDeviceAt = 0x5C;
constexpr std::size_t kSerialAt = 0x9E;
constexpr std::size_t kFirmwareAt = 0xA8;
constexpr std::size_t kHardwareAt = 0xAE;
constexpr std::size_t kTypeAt = 0xF0;
constexpr std::size_t kClassAt = 0xF2;
constexpr std::size_t kAuxCodeAt = 0xF4;
constexpr std::size_t kIntervalCountAt = 0xF6;
constexpr std::size_t kEpochLengthAt = 0xF8;
constexpr std::size_t kEpochCountAt = 0xFC;
constexpr std::size_t kRangeFlagAt = 0x100;
constexpr std::size_t kDisplayMaxAt = 0x104;

template <std::size_t N>
void PutText(ChannelHeaderBytes& out, std::size_t at, const char (&text)[N]) {
  // Bytes after a text's terminating zero are copied too, so a decoded header encodes back to the
  // same bytes in those fields.
  std::memcpy(out.data() + at, text, N);
}
template <std::size_t N>
void GetText(char (&text)[N], const std::uint8_t* in, std::size_t at) {
  std::memcpy(text, in + at, N);
}

}  // namespace

ChannelHeaderBytes EncodeChannelHeader(const ChannelHeader& h) {
  ChannelHeaderBytes out{};
  PutText(out, kTagAt, h.tag);
  PutText(out, kDescriptionAt, h.description);
  PutText(out, kMakerAt, h.maker);
  PutText(out, kDeviceAt, h.device);
  PutText(out, kSerialAt, h.serial);
  PutText(out, kFirmwareAt, h.firmware);
  PutText(out, kHardwareAt, h.hardware);
  std::uint8_t* p = out.data();
  PutU16LE(p + kTypeAt, h.type);
  PutU16LE(p + kClassAt, h.channelClass);
  PutU16LE(p + kAuxCodeAt, h.auxCode);
  PutI16LE(p + kIntervalCountAt, h.intervalCount);
  PutU32LE(p + kEpochLengthAt, h.epochLength);
  PutU32LE(p + kEpochCountAt, h.epochCount);
  PutU16LE(p + kRangeFlagAt, h.rangeFlag);
  PutF32LE(p + kDisplayMaxAt, h.displayMax);
  return out;
}

// Reads through byte 0x107 with no size given, so the caller must pass a whole stored header.
ChannelHeader DecodeChannelHeader(const std::uint8_t* in) {
  ChannelHeader h;
  GetText(h.tag, in, kTagAt);
  GetText(h.description, in, kDescriptionAt);
  GetText(h.maker, in, kMakerAt);
  GetText(h.device, in, kDeviceAt);
  GetText(h.serial, in, kSerialAt);
  GetText(h.firmware, in, kFirmwareAt);
  GetText(h.hardware, in, kHardwareAt);
  h.type = GetU16LE(in + kTypeAt);
  h.channelClass = GetU16LE(in + kClassAt);
  h.auxCode = GetU16LE(in + kAuxCodeAt);
  h.intervalCount = GetI16LE(in + kIntervalCountAt);
  h.epochLength = GetU32LE(in + kEpochLengthAt);
  h.epochCount = GetU32LE(in + kEpochCountAt);
  h.rangeFlag = GetU16LE(in + kRangeFlagAt);
  h.displayMax = GetF32LE(in + kDisplayMaxAt);
  return h;
}

}  // namespace lt
