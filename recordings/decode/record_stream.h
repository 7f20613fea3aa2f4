#pragma once
// The record stream of a recorder's memory image: the tagged records of recorders
// that store them, and the untagged epoch layout of older ones. Every multi-byte value
// is big-endian. Reading is bounded by the bytes present: a record or epoch cut off
// by the end of the image ends the stream.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lt {

// What one field of a data epoch holds and how it becomes its channel's value.
enum class EpochField : std::uint8_t {
  Word,                // big-endian u16
  Long,                // big-endian u32
  Steps,               // big-endian u32 step count
  Zero,                // no bytes: 0.0, filled in after reading
  ScaledZcm,           // no bytes: ScaleZcmValue of the zero-crossing word just read
  EventWord,           // big-endian u16, only its lowest bit unless the whole word is kept
  UserByte,            // one byte: bit 7 set gives a valid value of the low bits, else not valid
  PendingEvent,        // no bytes: the value of the last event record
  PendingUserInput,    // no bytes: the byte of the last user-input record
  PendingSleepMarker,  // no bytes: the word of the last sleep-button record + 32768
  PendingStepMarker,   // no bytes: the word of the last step-marker record + 32768
};

// Field lists for channels of the given type codes, in channel order. In the tagged
// stream a zero-crossing channel right after another one carries the scaled value of
// its word when the firmware scales zero crossings.
std::vector<EpochField> TaggedEpochFields(std::span<const std::uint16_t> types, bool scaledZcmFollows);
std::vector<EpochField> UntaggedEpochFields(std::span<const std::uint16_t> types);

struct RecordStreamLayout {
  bool tagged = true;
  bool syncEachEpoch = false;   // untagged: every epoch opens with the sync byte
  bool reactionTest = false;    // PVT mode: reaction-test records carry bodies
  bool wholeEventWord = false;  // keep the whole event word, not only its lowest bit
  std::uint32_t epochLimit = 0; // untagged: the number of epochs the memory holds
  int traceLevel = 0;           // trace lines above this level are not produced
  std::vector<EpochField> fields;
};

// Receives what the stream yields.
class RecordStreamSink {
public:
  virtual ~RecordStreamSink() = default;
  // One data epoch: a value and a valid flag (0 or 1) per field, in channel order.
  virtual void AppendEpoch(const float* values, const std::uint8_t* valid) = 0;
  // count epochs of 0.0, valid, in every channel.
  virtual void AppendZeroEpochs(std::uint64_t count) = 0;
  // A life-measure state record: its state byte and the epoch it refers to.
  virtual void LifeMeasureState(std::uint8_t state, std::uint32_t epochIndex) = 0;
  // Reaction-test items.
  virtual void TrialStart(std::uint32_t offsetSeconds) = 0;
  virtual void TrialResponse(std::uint16_t index, std::uint16_t count) = 0;
  virtual void TrialEnd() = 0;
  virtual void Trace(int level, const char* text) = 0;
};

enum class StreamEnd {
  EndOfData,    // every byte read, the untagged epoch count reached, or untagged epochs of no bytes
  SyncMissing,  // a record or epoch did not begin with the sync byte
  Truncated,    // a record or epoch was cut off by the end of the bytes
};

struct RecordStreamResult {
  std::uint64_t epochs = 0;    // data epochs plus skipped epochs read in full
  std::size_t position = 0;    // where reading stopped
  StreamEnd end = StreamEnd::EndOfData;
};

// Reads the stream from its first byte, which is the sync byte. Every record and every
// untagged epoch takes at least one byte, so reading steps through the stream at most once
// per byte, whatever the header claims.
RecordStreamResult ReadRecordStream(std::span<const std::uint8_t> stream, const RecordStreamLayout& layout,
                                    RecordStreamSink& sink);

// The epochs (data epochs plus skipped epochs) that reading the stream yields, worked out
// without handing a value anywhere: what a recording of it costs is known before any of
// it is made.
std::uint64_t CountStreamEpochs(std::span<const std::uint8_t> stream, const RecordStreamLayout& layout);

}  // namespace lt
