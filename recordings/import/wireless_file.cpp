/*
 * Parses the wireless recorder file through a little-endian cursor. A first word equal to
 * kWirelessNewerMagic selects the newer head with flags, days and serial; otherwise that word is
 * the serial. Both heads then carry start, epoch and record count. The records kept are the
 * smaller of the declared count and the whole records present, stored as raw 16-bit words for the
 * caller to convert.
 */
#include "recordings/import/wireless_file.h"

#include <cmath>

#include "recordings/byte_fields.h"
#include "recordings/import/byte_cursor.h"
#include "recordings/import/import_channels.h"
#include "recordings/import/import_messages.h"

namespace lt {

namespace {

// Newer head: 4 magic, 4 unused, 1 flags, 2 days, 4 serial, 8 start, 4 epoch and 4 count bytes.
constexpr std::size_t kNewerHeadBytes = 31;
constexpr std::size_t kFiveWordRecordBytes = 10;

}  // namespace

std::size_t MaxWirelessFileBytes() {
  return kNewerHeadBytes + std::size_t{kMaxImportRecords} * kFiveWordRecordBytes;
}

std::uint32_t WholeEpochSeconds(float epoch) {
  // 0 marks an unusable epoch: 59.9 gives 59, while 0.5, NaN, or anything from
  // kMaxImportEpochSeconds + 1 on gives 0.
  if (!std::isfinite(epoch) || epoch < 1.0f || epoch >= static_cast<float>(kMaxImportEpochSeconds) + 1.0f)
    return 0;
  return static_cast<std::uint32_t>(epoch);
}

ParseResult<WirelessFile> ParseWirelessFile(std::span<const std::uint8_t> bytes) {
  using Result = ParseResult<WirelessFile>;
  LittleEndianCursor in(bytes);
  WirelessFile file;
  const auto first = in.u32();
  if (!first) return Result::fail(kShortHeaderText);

  if (*first == kWirelessNewerMagic) {
    file.layout = WirelessLayout::Newer;
    const bool unusedWord = in.skip(4);
    const auto flags = in.u8();
    const auto days = in.u16();
    const auto serial = in.u32();
    if (!unusedWord || !flags || !days || !serial) return Result::fail(kShortHeaderText);
    file.flags = *flags;
    file.days = *days;
    file.serialNumber = *serial;
    file.wordsPerRecord = (file.flags & kWirelessFiveChannels) ? 5 : 2;
  } else {
    file.serialNumber = *first;
  }
  const auto start = in.i64();
  const auto epoch = in.f32();
  const auto count = in.u32();
  if (!start || !epoch || !count) return Result::fail(kShortHeaderText);
  file.startUnixSeconds = *start;
  file.epochSeconds = WholeEpochSeconds(*epoch);
  if (file.epochSeconds == 0) return Result::fail(kBadEpochText);
  file.declaredRecords = *count;

  const std::size_t recordBytes = 2 * static_cast<std::size_t>(file.wordsPerRecord);
  // For example, five-word records and 47 remaining bytes give 4 present records; with 10
  // declared, 4 records (20 words) are read.
  const std::size_t present = in.remaining() / recordBytes;
  const std::size_t records = present < file.declaredRecords ? present : file.declaredRecords;
  const auto body = in.rest();
  file.words.resize(records * static_cast<std::size_t>(file.wordsPerRecord));
  for (std::size_t i = 0; i < file.words.size(); ++i) file.words[i] = GetU16LE(body.data() + 2 * i);
  return Result::ok(std::move(file));
}

// raw × 32 / 18, so 90 gives 160.
float WirelessPimValue(std::uint16_t raw) { return static_cast<float>(raw * (1.0 / 18.0) * 32.0); }

float WirelessTemperatureFahrenheit(std::uint16_t raw) {
  // The sensor voltage and the degrees Celsius are each held as float, as the recorder's
  // own software did, so the values match what it showed.
  const float volts = static_cast<float>(raw * (1.0 / 4095.0) * 2.8);
  // Raw 1442 gives about 0.986 V, so about 0 °C and 32 °F.
  const float celsius = static_cast<float>((volts - 0.986) * 281.6901408);
  return static_cast<float>(celsius * 1.8 + 32.0);
}

}  // namespace lt
