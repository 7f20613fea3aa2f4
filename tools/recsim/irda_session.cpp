/*
 * Plays an infrared recorder behind the IrdaPeer interface: the socket server reports IAS queries,
 * connection requests, received bytes, clock ticks and disconnects, and the session answers them.
 * Received bytes are cut into fixed-size command packets, and each packet is recorded in
 * commands_, turned into a reply by reply(), and queued in pending_ with a due time. tick() sends
 * the replies that are due, in order, and may end the connection. Configured faults are matched to
 * each reply by faultFor() and delay, split, shorten, drop or truncate the queued reply.
 * Configuration commands change the IrdaRecorderState and, for initialisation, the recorder's
 * header and memory.
 */
#include "tools/recsim/irda_session.h"

#include <algorithm>

#include "link/irda/irda_link.h"
#include "link/irda/irda_packets.h"
#include "recordings/byte_fields.h"

namespace lt::recsim {

namespace {

constexpr std::size_t kPacket = kIrdaCommandLength;

// IrCOMM parameters: service type (PI 0) 9-wire or 3-wire raw, port type (PI 1) serial.
constexpr std::uint8_t kServiceNineWire = 0x04;
constexpr std::uint8_t kServiceThreeWireRaw = 0x01;

// The reply to commands that only change state: the prefix, the command's letter, then zeros up to
// the short reply length.
std::vector<std::uint8_t> Acknowledgement(std::uint8_t letter) {
  std::vector<std::uint8_t> bytes(kIrdaShortReplyLength, 0);
  bytes[0] = kIrdaCommandPrefix;
  bytes[1] = letter;
  return bytes;
}

template <std::size_t N>
std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, N>& block) {
  return {block.begin(), block.end()};
}

}  // namespace

IrdaRecorderState GenerateIrdaState(const Recorder& recorder) {
  IrdaRecorderState state;
  std::uint8_t* s = state.serialBlock.data();
  PutU32LE(s, recorder.headerRecord().SerialNumber);
  PutU16LE(s + 4, 512);  // X, Y and Z sensor readings
  PutU16LE(s + 6, 498);
  PutU16LE(s + 8, 505);
  PutU32LE(s + 10, 1234);  // life-measure level
  const std::string text = "KVX IrDA";
  std::copy(text.begin(), text.end(), s + 14);

  // A day of minutes: on the wrist from 07:00 to 23:00, the map written up to 12:00.
  std::uint8_t* w = state.onWristBlock.data();
  // Big-endian; 720 is 12:00 in minutes of the day and 1440 is a whole day, matching the comment
  // above.
  PutU16BE(w, 720);
  PutU16BE(w + 2, 1);
  PutU16BE(w + 4, 1440);
  // Minutes 420 (07:00) through 1379 set bit minute%8 of byte minute/8 of the map; for example,
  // minute 420 sets bit 4 of map byte 52.
  for (int minute = 420; minute < 1380; ++minute)
    w[kOnWristMapBitsOffset + minute / 8] |= static_cast<std::uint8_t>(1u << (minute % 8));
  return state;
}

IrdaSession::IrdaSession(Recorder& recorder, IrdaRecorderState state, IrdaFaults faults)
    : recorder_(recorder),
      state_(std::move(state)),
      faults_(std::move(faults)),
      faultSeen_(faults_.replies.size(), 0),
      refusalsLeft_(faults_.refusedConnections) {}

bool IrdaSession::iasQuery(const std::string& className, const std::string& attributeName, IasAttribute& attribute) {
  if (className != kIrcommClassName || attributeName != kIrcommParametersAttribute) return false;
  attribute = IasAttribute{};
  attribute.type = kIasAttribOctetSeq;
  attribute.bytes = {0x00, 0x01, faults_.noNineWire ? kServiceThreeWireRaw : kServiceNineWire, 0x01, 0x01, 0x01};
  return true;
}

bool IrdaSession::accept(const std::string& serviceName, bool nineWire) {
  // While refusals remain, every request is refused, even one for the right service; a refusal for
  // a wrong service name does not use one up.
  if (serviceName != kIrcommClassName || refusalsLeft_ > 0) {
    if (refusalsLeft_ > 0) --refusalsLeft_;
    ++refused_;
    event("connection refused");
    return false;
  }
  connected_ = true;
  ++accepted_;
  // Leftovers from an earlier connection must not leak into this one.
  partial_.clear();
  pending_.clear();
  event(nineWire ? "connected (9-wire)" : "connected");
  return true;
}

void IrdaSession::receive(const std::uint8_t* data, std::size_t size, std::uint64_t nowMs, IrdaPeerLink& link) {
  // Ticking first sends replies that are already due ahead of new ones; ticking again at the end
  // sends any reply that is due at once during this same call.
  tick(nowMs, link);
  // Bytes that arrive while no connection is accepted are dropped.
  if (!connected_) return;
  partial_.insert(partial_.end(), data, data + size);
  // A tail shorter than a packet stays in partial_ until more bytes arrive.
  while (partial_.size() >= kPacket) {
    std::array<std::uint8_t, kPacket> packet;
    std::copy_n(partial_.begin(), kPacket, packet.begin());
    partial_.erase(partial_.begin(), partial_.begin() + kPacket);
    handle(packet, nowMs);
  }
  tick(nowMs, link);
}

void IrdaSession::tick(std::uint64_t nowMs, IrdaPeerLink& link) {
  // pending_ is ordered by due time, so the first reply that is not yet due ends the loop; a
  // hang-up clears the queue and connected_, which also ends it.
  while (connected_ && !pending_.empty() && pending_.front().dueMs <= nowMs) {
    const Pending out = std::move(pending_.front());
    pending_.pop_front();
    if (!out.bytes.empty()) link.send(out.bytes.data(), out.bytes.size());
    if (out.hangUp) {
      event("hung up");
      link.hangUp();
      disconnected();
    }
  }
}

void IrdaSession::disconnected() {
  if (connected_) event("disconnected");
  connected_ = false;
  partial_.clear();
  pending_.clear();
}

std::string IrdaSession::letters() const {
  std::string text;
  for (const auto& packet : commands_) text += static_cast<char>(packet[1]);
  return text;
}

void IrdaSession::handle(const std::array<std::uint8_t, 100>& packet, std::uint64_t nowMs) {
  commands_.push_back(packet);
  std::vector<std::uint8_t> bytes = reply(packet);
  // A command with no reply (wrong prefix, unknown letter, page 0) is still recorded and logged,
  // but it queues nothing and advances no fault counter.
  event(std::string("command ") + static_cast<char>(packet[1]) + (bytes.empty() ? ", no reply" : ""));
  if (bytes.empty()) return;
  // Replies leave in order, a late one holding back those after it.
  const std::uint64_t after = pending_.empty() ? nowMs : std::max(nowMs, pending_.back().dueMs);
  const IrdaReplyFault* fault = faultFor(packet[1]);
  if (!fault) {
    pending_.push_back({after, std::move(bytes), false});
    return;
  }
  // The fault's byte count is clipped to the reply's length.
  const std::size_t part = std::min(fault->bytes, bytes.size());
  switch (fault->kind) {
    case IrdaReplyFault::Kind::Split:
      pending_.push_back({after, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(part)}, false});
      // When part covers the whole reply, the second part is empty, and tick sends nothing for it.
      pending_.push_back({after + fault->delayMs, {bytes.begin() + static_cast<std::ptrdiff_t>(part), bytes.end()}, false});
      break;
    case IrdaReplyFault::Kind::Short:
      bytes.resize(bytes.size() - part);
      pending_.push_back({after, std::move(bytes), false});
      break;
    case IrdaReplyFault::Kind::Late:
      pending_.push_back({after + fault->delayMs, std::move(bytes), false});
      break;
    // The reply is dropped, but it has still counted toward the faults.
    case IrdaReplyFault::Kind::Missing:
      break;
    case IrdaReplyFault::Kind::HangUp:
      // Only the first part bytes go out, and tick then hangs up the link and disconnects.
      bytes.resize(part);
      pending_.push_back({after, std::move(bytes), true});
      break;
  }
}

std::vector<std::uint8_t> IrdaSession::reply(const std::array<std::uint8_t, 100>& packet) {
  if (packet[0] != kIrdaCommandPrefix) return {};
  const std::uint8_t letter = packet[1];
  const std::uint8_t* args = packet.data() + 2;
  switch (letter) {
    case kIrdaGetSerialNumber:
      return Bytes(state_.serialBlock);
    case kIrdaReadHeader:
      return Bytes(recorder_.header);
    case kIrdaReadPage: {
      const std::uint16_t pageNumber = GetU16BE(args);
      // Pages are numbered from 1 in the command; page N reads recorder page N-1, and page 0 gets
      // no reply.
      if (pageNumber == 0) return {};
      return Bytes(recorder_.page(pageNumber - 1u));
    }
    case kIrdaReadBuffer:
      // The index is the number of whole pages in memory, found by integer division: 2.5 pages of
      // memory gives index 2.
      return Bytes(recorder_.page(recorder_.memory.size() / kMemoryPageSize));
    case kIrdaOnWrist:
      return Bytes(state_.onWristBlock);
    case kIrdaGetSleepGoal: {
      std::vector<std::uint8_t> bytes(kIrdaShortReplyLength, 0);
      PutF32LE(bytes.data(), state_.sleepGoalHours);
      return bytes;
    }
    case kIrdaSetSleepGoal: {
      const IrdaSleepGoalFields goal = DecodeSetSleepGoalCommand(packet.data());
      state_.sleepGoalHours = goal.GoalHours;
      state_.reservoirStartLevel = goal.StartLevel;
      state_.reservoirFullLevel = goal.FullLevel;
      // Configuration commands break out of the switch so that they are answered with
      // Acknowledgement.
      break;
    }
    case kIrdaInitConfiguration: {
      const IrdaInitFields init = DecodeInitCommand(packet.data());
      // A recorder that is initialised starts a new recording: its memory is empty.
      RecorderHeaderRecord h = recorder_.headerRecord();
      h.ModeFlags = init.ModeFlags;
      h.StartDelayMinutes = init.StartDelayMinutes;
      h.EpochTicks = init.EpochTicks;
      h.StartTime = init.Now;
      std::copy(std::begin(init.SubjectId), std::end(init.SubjectId), h.SubjectId);
      // The counts are zeroed together with the memory below, so header and memory agree on an
      // empty recording.
      h.PageCount = 0;
      h.LastPageBytes = 0;
      h.SampleCount = 0;
      recorder_.setHeaderRecord(h);
      recorder_.memory.clear();
      state_.clockSetTo = init.Now;
      break;
    }
    case kIrdaInitPvtAlarms:
      // The command's arguments hold the PVT settings, with the alarm table right after them.
      DecodePvtSettings(args, state_.pvtSettings);
      DecodeAlarmTable(args + kPvtSettingsSize, state_.alarmTable);
      break;
    case kIrdaDisableTimeDisplay:
      state_.timeDisplayDisabled = true;
      break;
    case kIrdaDiag:
      state_.diagTime = GetU32BE(args);
      break;
    default:
      return {};
  }
  return Acknowledgement(letter);
}

// Every matching fault's counter advances for each reply, even when an earlier fault has already
// taken it; for example, skip 1 and count 2 hit the second and third matching replies. Only faults
// listed earlier win.
IrdaReplyFault* IrdaSession::faultFor(std::uint8_t letter) {
  IrdaReplyFault* hit = nullptr;
  for (std::size_t i = 0; i < faults_.replies.size(); ++i) {
    IrdaReplyFault& fault = faults_.replies[i];
    if (fault.letter != 0 && fault.letter != letter) continue;
    const int seen = faultSeen_[i]++;
    if (!hit && seen >= fault.skip && seen < fault.skip + fault.count) hit = &fault;
  }
  return hit;
}

void IrdaSession::event(const std::string& text) {
  if (onEvent) onEvent(text);
}

}  // namespace lt::recsim
