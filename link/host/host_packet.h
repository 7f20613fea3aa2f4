#pragma once
// The host-mode packet of a recorder in host mode on the serial port: 45 bytes, "KVXA",
// a device number (0 from the PC, the recorder's own in its replies), 'C', group, command
// and sub-command, 32 bytes of payload and the 8-bit sum of the 44 bytes before it.
// Numbers in the payload are big-endian. One buffer carries the packet sent and the reply
// received, and a command leaves the payload bytes it does not set as they were.
// The decoders are for the recorder's side.

#include <array>
#include <cstddef>
#include <cstdint>

#include "recordings/recorder_header.h"

namespace lt {

inline constexpr std::size_t kHostPacketSize = 45;
inline constexpr std::size_t kHostDeviceNumberOffset = 4;
inline constexpr std::size_t kHostCommandOffset = 8;  // 'C', group, command, sub-command
inline constexpr std::size_t kHostPayloadOffset = 12;
inline constexpr std::size_t kHostPayloadSize = 32;
inline constexpr std::size_t kHostSumOffset = 44;

inline constexpr std::uint8_t kHostCommandPrefix = 'C';
inline constexpr std::uint8_t kHostGreeting = 'I';    // a kind-0 recorder in host mode, waiting
inline constexpr std::uint8_t kHostHandshake = 'P';   // sent by the PC and echoed by the recorder
inline constexpr std::uint8_t kHostSleepFollowUp = 0x03;  // sent after the sleep command

struct HostCommandCode {
  std::uint8_t group = 0;
  std::uint8_t command = 0;
  std::uint8_t subCommand = 0;
  friend bool operator==(const HostCommandCode&, const HostCommandCode&) = default;
};

inline constexpr HostCommandCode kHostDeviceInformation{0, 2, 0};
inline constexpr HostCommandCode kHostTimeDate{32, 1, 1};
inline constexpr HostCommandCode kHostSubjectId{32, 1, 2};
inline constexpr HostCommandCode kHostStudyBlock{27, 208, 0};
inline constexpr HostCommandCode kHostAlarmTable{27, 15, 0};
inline constexpr HostCommandCode kHostSleep{0, 13, 0};
inline constexpr HostCommandCode kHostSuspendResume{0, 14, 0};
inline constexpr HostCommandCode kHostVibrate{0, 254, 5};

// The packet buffer of the host-mode protocol.
extern std::uint8_t HostPacket[kHostPacketSize];

// The sum of bytes 0..43.
std::uint8_t HostPacketSum(const std::uint8_t* packet);
// "KVXA", the device number (big-endian) and the sum around what the packet holds.
void SealHostPacket(std::uint8_t* packet, std::uint32_t deviceNumber);
// 'C' and the command's three codes; the payload stays as it is.
void SetHostCommand(std::uint8_t* packet, HostCommandCode code);
HostCommandCode GetHostCommand(const std::uint8_t* packet);
// True when the packet starts with "KVXA" and its sum is right.
bool HostPacketValid(const std::uint8_t* packet);

// Big-endian numbers into the payload of HostPacket, offsets counted in the payload.
void PutPayloadU32(std::uint32_t value, std::size_t offset);
void PutPayloadU16(std::uint16_t value, std::size_t offset);

// The clock and configuration of C/32/1/1.
struct HostTimeDateFields {
  std::uint32_t ModeFlags = 0;
  std::uint16_t StartDelayMinutes = 0;
  std::uint16_t EpochTicks = 0;
  std::uint32_t Now = 0;  // recorder seconds
  std::uint8_t Hour = 0, Minute = 0, Second = 0, Day = 0, Month = 0;
  std::uint8_t YearByte = 0;  // (2000 - year) modulo 256
  std::uint8_t WatchModeDurationCode = 0;
  std::uint8_t WatchModeSeconds = 0;
};
std::uint8_t HostYearByte(int year);
// Payload bytes 0..19; the others stay as they are.
void PutTimeDatePayload(std::uint8_t* payload, const HostTimeDateFields& fields);
HostTimeDateFields GetTimeDatePayload(const std::uint8_t* payload);

// Header blocks 3 to 6 of the Wasplet device kind: parts of the 188-byte header and
// configuration record, as a block carries them.
inline constexpr int kFirstHostHeaderBlock = 3;
inline constexpr int kLastHostHeaderBlock = 6;
using HeaderBytes = std::array<std::uint8_t, kRecorderHeaderSize>;
void PutHeaderBlockPayload(std::uint8_t* payload, int block, const HeaderBytes& header);
// The recorder's side: the block's bytes back into their places in header.
void TakeHeaderBlockPayload(const std::uint8_t* payload, int block, HeaderBytes& header);
// C/32/1/block.
HostCommandCode HeaderBlockCommand(int block);

}  // namespace lt
