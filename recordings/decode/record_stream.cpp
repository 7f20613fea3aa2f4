/*
 * Parses a recorder memory image into data epochs and reaction-test events and hands each to a
 * RecordStreamSink. One StreamReader serves each read: its field list, from TaggedEpochFields or
 * UntaggedEpochFields, fixes the byte size of every epoch, and the stream's first byte is kept as
 * the sync byte. Tagged reading walks sync-and-tag records, where event, user-input and marker
 * records only set pending values for the next data epoch to take. Untagged reading reads up to
 * epochLimit epochs, each with an optional sync byte and reaction-test items. A cut-off record or
 * epoch ends the read with the position at its start, and CountStreamEpochs runs the same reader
 * with a sink that drops everything.
 */
#include "recordings/decode/record_stream.h"

#include "recordings/byte_fields.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/zcm_scaling.h"

namespace lt {

namespace {

// Record tags of the tagged stream.
enum Tag : std::uint8_t {
  kTagData = 1,
  kTagTrialStart = 3,
  kTagTrialEnd = 4,
  kTagTrialResponse = 5,
  kTagUserInput = 6,
  kTagEvent = 7,
  kTagSkip = 8,
  kTagConfiguration = 9,
  kTagLifeMeasureState = 10,
  kTagSleepMarker = 11,
  kTagStepMarker = 12,
};
// The configuration record's body is stepped over unread.
constexpr std::size_t kConfigurationBytes = 64;

// Items before the fields of an untagged epoch in reaction-test mode.
enum Item : std::uint8_t { kItemTrialStart = 1, kItemTrialResponse = 2, kItemTrialEnd = 3 };

// Fields that take no bytes are worked out from earlier state, so they add nothing to epochBytes_.
std::size_t FieldBytes(EpochField field) {
  switch (field) {
    case EpochField::Word:
    case EpochField::EventWord:
      return 2;
    case EpochField::Long:
    case EpochField::Steps:
      return 4;
    case EpochField::UserByte:
      return 1;
    default:
      return 0;
  }
}

// Markers are stored as their word + 32768, so a marker record always yields a valid
// value; an epoch without one yields 0, not valid.
void TakeMarker(std::uint32_t& pending, float& value, std::uint8_t& valid) {
  // pending is 0 when no marker came since the last epoch, and any marker word lifted by 32768
  // exceeds 32512, so this threshold splits the two cases. Clearing pending gives each marker to
  // one epoch only. Example: word 5 is stored as 32773 and yields 5, valid.
  if (pending <= 32512) {
    value = static_cast<float>(pending);
    valid = 0;
  } else {
    value = static_cast<float>(pending - 32768);
    valid = 1;
  }
  pending = 0;
}

class StreamReader {
public:
  StreamReader(std::span<const std::uint8_t> stream, const RecordStreamLayout& layout, RecordStreamSink& sink)
      : s_(stream), layout_(layout), sink_(sink), sync_(stream.empty() ? 0 : stream[0]),
        values_(layout.fields.size()), valid_(layout.fields.size()) {
    // Example: Word, Long and ScaledZcm give 2 + 4 + 0 = 6 bytes per epoch.
    for (EpochField f : layout.fields) epochBytes_ += FieldBytes(f);
  }

  RecordStreamResult ReadTagged();
  RecordStreamResult ReadUntagged();

private:
  // Compares against the bytes left rather than adding to pos_, so a large count cannot overflow.
  // Every advance of pos_ follows such a check, which keeps pos_ within the stream.
  bool Has(std::size_t bytes) const { return s_.size() - pos_ >= bytes; }
  void Trace(int level, const char* text) {
    if (level <= layout_.traceLevel) sink_.Trace(level, text);
  }
  RecordStreamResult Stop(StreamEnd end) const { return {epochs_, pos_, end}; }
  // Decodes the fields of one epoch at the current position (all bytes present).
  void DecodeEpoch();
  // Reads a tagged record's body; false when it is cut off.
  bool ReadTaggedRecord(std::uint8_t tag);
  // Reads the reaction-test items of an untagged epoch; false when cut off.
  bool ReadUntaggedItems();

  std::span<const std::uint8_t> s_;
  const RecordStreamLayout& layout_;
  RecordStreamSink& sink_;
  std::uint8_t sync_;
  std::size_t pos_ = 0;
  std::size_t epochBytes_ = 0;
  std::uint64_t epochs_ = 0;
  // One slot per field, reused for every epoch, so what AppendEpoch is handed is overwritten by
  // the next epoch.
  std::vector<float> values_;
  std::vector<std::uint8_t> valid_;
  // Values from bodied tagged records, held until the next data epoch takes and clears them.
  std::uint16_t pendingEvent_ = 0;
  std::uint8_t pendingUser_ = 0;
  std::uint32_t pendingSleep_ = 0;
  std::uint32_t pendingStep_ = 0;
};

void StreamReader::DecodeEpoch() {
  const bool trace = layout_.traceLevel >= 5;
  const std::uint8_t* p = s_.data() + pos_;
  const std::size_t n = layout_.fields.size();
  // ScaledZcm takes the last Word of this epoch, and TaggedEpochFields places it only right after
  // one; it is 0 when no Word came before.
  float lastWord = 0.0f;
  for (std::size_t c = 0; c < n; ++c) {
    if (trace) Trace(5, "Unpacking");
    float& value = values_[c];
    std::uint8_t& valid = valid_[c];
    valid = 1;
    switch (layout_.fields[c]) {
      case EpochField::Word:
        lastWord = value = GetU16BE(p);
        p += 2;
        break;
      case EpochField::Long:
        if (trace) Trace(5, "Unpack PIM-LIFE");
        value = static_cast<float>(GetU32BE(p));
        p += 4;
        break;
      case EpochField::Steps:
        if (trace) Trace(5, "Unpack Steps");
        value = static_cast<float>(GetU32BE(p));
        p += 4;
        break;
      case EpochField::Zero:
        value = 0.0f;
        break;
      case EpochField::ScaledZcm:
        value = ScaleZcmValue(lastWord);
        break;
      case EpochField::EventWord: {
        const std::uint16_t v = GetU16BE(p);
        p += 2;
        // Example: word 3 gives 1, or 3 when the whole word is kept.
        value = layout_.wholeEventWord ? v : (v & 1);
        break;
      }
      case EpochField::UserByte: {
        const std::uint8_t b = *p++;
        value = b & 0x7F;
        // Example: byte 133 gives value 5, valid; byte 5 gives value 5, not valid.
        valid = b >= 128;
        break;
      }
      case EpochField::PendingEvent:
        value = layout_.wholeEventWord ? pendingEvent_ : (pendingEvent_ & 1);
        // Cleared so an event counts in one epoch only; the epochs after it get 0.
        pendingEvent_ = 0;
        break;
      case EpochField::PendingUserInput:
        if (trace) Trace(5, "Unpack UI");
        value = pendingUser_ & 0x7F;
        valid = pendingUser_ >= 128;
        pendingUser_ = 0;
        break;
      case EpochField::PendingSleepMarker:
        if (trace) Trace(5, "Unpack SLP");
        TakeMarker(pendingSleep_, value, valid);
        break;
      case EpochField::PendingStepMarker:
        if (trace) Trace(5, "Unpack STP");
        TakeMarker(pendingStep_, value, valid);
        break;
    }
  }
  pos_ += epochBytes_;
  sink_.AppendEpoch(values_.data(), valid_.data());
  ++epochs_;
}

// The body starts right after the tag, and each bodied case checks its length with Has before
// moving pos_. Outside reaction-test mode, trial records take no body bytes, so whatever follows
// them is read as the next record.
bool StreamReader::ReadTaggedRecord(std::uint8_t tag) {
  const std::uint8_t* body = s_.data() + pos_;
  switch (tag) {
    case kTagData:
      if (!Has(epochBytes_)) return false;
      Trace(5, "Data");
      DecodeEpoch();
      return true;
    case kTagTrialStart:
      if (!layout_.reactionTest) return true;
      if (!Has(4)) return false;
      Trace(5, "PVT Init");
      pos_ += 4;
      sink_.TrialStart(GetU32BE(body));
      return true;
    case kTagTrialEnd:
      if (layout_.reactionTest) {
        Trace(5, "PVT End");
        sink_.TrialEnd();
      }
      return true;
    case kTagTrialResponse:
      if (!layout_.reactionTest) return true;
      if (!Has(4)) return false;
      Trace(5, "PVT Entry");
      pos_ += 4;
      sink_.TrialResponse(GetU16BE(body), GetU16BE(body + 2));
      return true;
    case kTagUserInput:
      if (!Has(1)) return false;
      Trace(5, "User Input");
      pendingUser_ = body[0];
      pos_ += 1;
      return true;
    case kTagEvent:
      if (!Has(2)) return false;
      Trace(5, "Event");
      pendingEvent_ = GetU16BE(body);
      pos_ += 2;
      return true;
    case kTagSkip: {
      if (!Has(2)) return false;
      Trace(5, "Skip");
      const std::uint16_t count = GetU16BE(body);
      pos_ += 2;
      // One skip record can add up to 65535 epochs without any epoch bytes.
      sink_.AppendZeroEpochs(count);
      epochs_ += count;
      return true;
    }
    case kTagConfiguration:
      if (!Has(kConfigurationBytes)) return false;
      pos_ += kConfigurationBytes;
      return true;
    case kTagLifeMeasureState:
      if (!Has(5)) return false;
      pos_ += 5;
      sink_.LifeMeasureState(body[0], GetU32BE(body + 1));
      return true;
    case kTagSleepMarker:
      if (!Has(2)) return false;
      Trace(0, "Sleep Button");
      pendingSleep_ = GetU16BE(body) + 32768u;
      pos_ += 2;
      return true;
    case kTagStepMarker:
      if (!Has(2)) return false;
      Trace(0, "Step data");
      pendingStep_ = GetU16BE(body) + 32768u;
      pos_ += 2;
      return true;
    default:  // tags 0, 2 and 13 to 255 are bodiless
      return true;
  }
}

RecordStreamResult StreamReader::ReadTagged() {
  while (pos_ < s_.size()) {
    if (s_[pos_] != sync_) return Stop(StreamEnd::SyncMissing);
    // A lone sync byte at the end counts as a cut-off record.
    if (!Has(2)) return Stop(StreamEnd::Truncated);
    const std::size_t recordStart = pos_;
    const std::uint8_t tag = s_[pos_ + 1];
    pos_ += 2;
    if (!ReadTaggedRecord(tag)) {
      // Rewinds to the record's sync byte, so the position names where the cut-off record begins.
      pos_ = recordStart;
      return Stop(StreamEnd::Truncated);
    }
  }
  return Stop(StreamEnd::EndOfData);
}

// Example: the bytes 3 then 0 give one trial end, and the 0 ends the items; two bytes are
// consumed.
bool StreamReader::ReadUntaggedItems() {
  for (;;) {
    if (!Has(1)) return false;
    const std::uint8_t kind = s_[pos_];
    const std::uint8_t* body = s_.data() + pos_ + 1;
    switch (kind) {
      case kItemTrialStart:
        if (!Has(5)) return false;
        pos_ += 5;
        sink_.TrialStart(GetU32BE(body));
        break;
      case kItemTrialResponse:
        if (!Has(5)) return false;
        pos_ += 5;
        sink_.TrialResponse(GetU16BE(body), GetU16BE(body + 2));
        break;
      case kItemTrialEnd:
        // A trial end has no body, so the Has(1) at the top of the loop covers it.
        pos_ += 1;
        sink_.TrialEnd();
        break;
      default:  // any other byte ends the items and is consumed with them
        pos_ += 1;
        return true;
    }
  }
}

RecordStreamResult StreamReader::ReadUntagged() {
  // An epochLimit of 0 reads nothing and reports EndOfData.
  for (std::uint32_t e = 0; e < layout_.epochLimit; ++e) {
    if (pos_ == s_.size()) return Stop(StreamEnd::EndOfData);
    const std::size_t epochStart = pos_;
    if (layout_.syncEachEpoch) {
      if (s_[pos_] != sync_) return Stop(StreamEnd::SyncMissing);
      ++pos_;
    }
    // Items are read first, so trial events already handed to the sink stay handed even when the
    // epoch then turns out to be cut off; only the position is rewound.
    if ((layout_.reactionTest && !ReadUntaggedItems()) || !Has(epochBytes_)) {
      pos_ = epochStart;
      return Stop(StreamEnd::Truncated);
    }
    // An epoch of no bytes (no sync byte, no items, no field) would be read again and again
    // at the same place, as often as the header's count says: the memory holds no such epoch.
    if (epochBytes_ == 0 && pos_ == epochStart) return Stop(StreamEnd::EndOfData);
    DecodeEpoch();
  }
  return Stop(StreamEnd::EndOfData);
}

}  // namespace

// Example: with scaledZcmFollows, three zero-crossing types give Word, ScaledZcm, Word, because
// the third sees ScaledZcm last. fields grows by one per type, so types[fields.size() - 1] is the
// previous type.
std::vector<EpochField> TaggedEpochFields(std::span<const std::uint16_t> types, bool scaledZcmFollows) {
  std::vector<EpochField> fields;
  fields.reserve(types.size());
  for (std::uint16_t type : types) {
    EpochField f = EpochField::Word;
    switch (type) {
      case kTypeZcm:
        // The scaled channel follows the raw one and has no field of its own.
        if (scaledZcmFollows && !fields.empty() && fields.back() == EpochField::Word &&
            types[fields.size() - 1] == kTypeZcm)
          f = EpochField::ScaledZcm;
        break;
      case kTypePim32:
      case kTypeLifeMeasure:
      case kTypeFirmwareLifeMeasure:
        f = EpochField::Zero;
        break;
      case kTypeHpim:
      case kTypeLifeCounts:
        f = EpochField::Long;
        break;
      case kTypeSteps:
        f = EpochField::Steps;
        break;
      case kTypeEvent:
        f = EpochField::PendingEvent;
        break;
      case kTypeUserInput:
        f = EpochField::PendingUserInput;
        break;
      case kTypeSleepMarker:
        f = EpochField::PendingSleepMarker;
        break;
      case kTypeStepMarker:
        f = EpochField::PendingStepMarker;
        break;
      default:
        // Every type code from kTypeRawLifeMeasure to kTypeRawLifeMeasureLater is read as a 32-bit
        // field.
        if (type >= kTypeRawLifeMeasure && type <= kTypeRawLifeMeasureLater) f = EpochField::Long;
        break;
    }
    fields.push_back(f);
  }
  return fields;
}

// Unlike in the tagged list, 32-bit PIM and life-measure channels carry their own 32-bit field
// here instead of being filled with zero.
std::vector<EpochField> UntaggedEpochFields(std::span<const std::uint16_t> types) {
  std::vector<EpochField> fields;
  fields.reserve(types.size());
  for (std::uint16_t type : types) {
    switch (type) {
      case kTypePim32:
      case kTypeLifeMeasure:
        fields.push_back(EpochField::Long);
        break;
      case kTypeUserInput:
        fields.push_back(EpochField::UserByte);
        break;
      case kTypeEvent:
        fields.push_back(EpochField::EventWord);
        break;
      default:
        fields.push_back(EpochField::Word);
        break;
    }
  }
  return fields;
}

RecordStreamResult ReadRecordStream(std::span<const std::uint8_t> stream, const RecordStreamLayout& layout,
                                    RecordStreamSink& sink) {
  StreamReader reader(stream, layout, sink);
  // An empty stream yields the default result: 0 epochs, position 0, EndOfData.
  if (stream.empty()) return {};
  return layout.tagged ? reader.ReadTagged() : reader.ReadUntagged();
}

std::uint64_t CountStreamEpochs(std::span<const std::uint8_t> stream, const RecordStreamLayout& layout) {
  struct Ignore : RecordStreamSink {
    void AppendEpoch(const float*, const std::uint8_t*) override {}
    void AppendZeroEpochs(std::uint64_t) override {}
    void LifeMeasureState(std::uint8_t, std::uint32_t) override {}
    void TrialStart(std::uint32_t) override {}
    void TrialResponse(std::uint16_t, std::uint16_t) override {}
    void TrialEnd() override {}
    void Trace(int, const char*) override {}
  } ignore;
  // Trace levels start at 0 and this copy sets -1, so the reader never calls Trace. The count
  // matches a real read because the same reader does the work.
  RecordStreamLayout quiet = layout;
  quiet.traceLevel = -1;
  return ReadRecordStream(stream, quiet, ignore).epochs;
}

}  // namespace lt
