/*
 * Plays the recorder's side of host mode. tick greets on a 250 ms schedule while Waiting, and it
 * drops half-received packets and idle sessions. receive feeds each byte to the phase machine,
 * calling tick first so that timeouts are judged before the byte moves lastByteUs_. Bytes opening
 * with the packet start byte collect in incoming_ until a packet is whole. takePacket then checks
 * it, answers ACK or the configured fault, records it, applies it to the recorder state and builds
 * a reply in reply_, which sendReply sends again on each NAK. replyDone closes a packet and
 * advances packetIndex_, the index the fault checks in hits compare against.
 */
#include "tools/recsim/host_session.h"

#include <algorithm>

#include "link/serial/cradle_protocol.h"
#include "platform/text_format.h"
#include "recordings/byte_fields.h"

namespace lt::recsim {

namespace {

constexpr std::uint64_t kGreetingIntervalUs = 250'000;
// A packet whose bytes stop coming for this long is dropped unfinished.
constexpr std::uint64_t kInterByteTimeoutUs = 100'000;
// A session the program leaves alone for this long is over.
constexpr std::uint64_t kSessionTimeoutUs = 2'000'000;
constexpr std::uint8_t kNoise = 0x7E;
constexpr std::uint8_t kPacketStart = 'K';  // of "KVXA"
constexpr const char* kDeviceText = "KVX HOST";

// Formats the code as its three numbers for event text.
std::string CodeText(HostCommandCode code) { return FormatText("C/%u/%u/%u", code.group, code.command, code.subCommand); }

}  // namespace

// Only the header's bytes are copied to the front of configuration; the rest keeps its zero
// initialisation.
HostRecorderState GenerateHostState(const Recorder& recorder) {
  HostRecorderState state;
  std::copy(recorder.header.begin(), recorder.header.end(), state.configuration.begin());
  return state;
}

HostSession::HostSession(Recorder& recorder, HostRecorderState state, bool greets, HostFaults faults)
    : recorder_(recorder), state_(std::move(state)), greets_(greets), faults_(faults) {}

void HostSession::event(const std::string& text) {
  if (onEvent) onEvent(text);
}

std::vector<HostCommandCode> HostSession::commands() const {
  std::vector<HostCommandCode> codes;
  for (const auto& packet : packets_) codes.push_back(GetHostCommand(packet.data()));
  return codes;
}

// Example: with nakPacket 2 and nakSendings 3, sendings 1 to 3 of packet 2 are NAKed and the
// fourth goes through. A faultPacket of -1 matches every packet, and a count of 0 matches no
// sending.
bool HostSession::hits(int faultPacket, int count, int sending) const {
  return (faultPacket < 0 || faultPacket == packetIndex_) && sending <= count;
}

void HostSession::tick(std::uint64_t nowUs, LineOutput& out) {
  switch (phase_) {
    case Phase::Waiting:
      if (!greets_ || faults_.noGreeting) return;
      while (nextGreetingUs_ <= nowUs) {
        out.send(&kHostGreeting, 1);
        ++greetings_;
        nextGreetingUs_ += kGreetingIntervalUs;
        // A line left alone for long does not make up every greeting it missed.
        if (nextGreetingUs_ + kGreetingIntervalUs <= nowUs) nextGreetingUs_ = nowUs;
      }
      return;
    case Phase::Session:
    case Phase::Replied:
      // The subtraction is unsigned, so it relies on nowUs never being earlier than lastByteUs_.
      if (!incoming_.empty() && nowUs - lastByteUs_ > kInterByteTimeoutUs) {
        event(FormatText("dropped %zu bytes of an unfinished packet", incoming_.size()));
        incoming_.clear();
      }
      // A timed-out reply is closed as if acknowledged, which after a sleep reply leaves the
      // recorder Asleep. Otherwise the recorder goes back to Waiting, with its next greeting due
      // at once.
      if (nowUs - lastByteUs_ > kSessionTimeoutUs) {
        event("session over");
        if (phase_ == Phase::Replied) replyDone();
        if (phase_ == Phase::Session) {
          phase_ = Phase::Waiting;
          nextGreetingUs_ = nowUs;
        }
      }
      return;
    case Phase::Asleep:
    case Phase::Dead:
    case Phase::HungUp:
      return;
  }
}

void HostSession::receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) {
  // Timeouts are checked against the gap before this byte, since lastByteUs_ moves only
  // afterwards.
  tick(nowUs, out);
  lastByteUs_ = nowUs;
  switch (phase_) {
    case Phase::Waiting:
      // A packet needs no handshake first (the Wasplet kind is sent some without one).
      if (byte == kPacketStart) {
        phase_ = Phase::Session;
        // Handled again in Session, the same byte becomes the first byte of incoming_.
        receive(byte, nowUs, out);
        return;
      }
      if (byte != kHostHandshake) return;
      // handshakesMissed_ is never reset, so the missed handshakes are used up once per session
      // object.
      if (handshakesMissed_ < faults_.missedHandshakes) {
        ++handshakesMissed_;
        event("handshake missed");
        return;
      }
      ++handshakes_;
      event("handshake");
      out.send(&kHostHandshake, 1);
      phase_ = Phase::Session;
      return;
    case Phase::Replied:
      if (byte == kAck || byte == kNak) {
        if (byte == kNak) {
          ++replyNaks_;
          event("NAK for the reply");
          sendReply(out);
        } else {
          event("reply acknowledged");
          replyDone();
        }
        return;
      }
      // The program has gone on without acknowledging the reply.
      replyDone();
      // Handled again in the new phase, the byte is not lost.
      receive(byte, nowUs, out);
      return;
    case Phase::Session:
      // Between packets, any byte other than the packet start is a control byte; inside a packet
      // every byte is data.
      if (incoming_.empty() && byte != kPacketStart) {
        control(byte, out);
        return;
      }
      incoming_.push_back(byte);
      if (incoming_.size() == kHostPacketSize) takePacket(out);
      return;
    case Phase::Asleep:
      if (byte == kHostSleepFollowUp) ++state_.sleepFollowUps;
      return;
    case Phase::Dead:
    case Phase::HungUp:
      return;
  }
}

void HostSession::control(std::uint8_t byte, LineOutput& out) {
  if (byte == kNak) {
    ++recoveryEchoes_;
    event("recovery NAK echoed");
    out.send(&kNak, 1);
  } else if (byte == kHostHandshake) {
    ++handshakes_;
    out.send(&kHostHandshake, 1);
  } else if (byte == kHostSleepFollowUp) {
    ++state_.sleepFollowUps;
  }
}

void HostSession::takePacket(LineOutput& out) {
  std::array<std::uint8_t, kHostPacketSize> packet;
  std::copy(incoming_.begin(), incoming_.end(), packet.begin());
  incoming_.clear();
  // sendings_ counts every whole packet, even bad ones and those the dead fault swallows.
  ++sendings_;
  if (faults_.deadFromPacket >= 0 && packetIndex_ >= faults_.deadFromPacket) {
    event(FormatText("fell silent at packet %d", packetIndex_));
    phase_ = Phase::Dead;
    return;
  }
  // A packet with a bad sum is NAKed before packetSendingsSeen_ moves, so it uses up none of the
  // sendings that faults count.
  if (!HostPacketValid(packet.data())) {
    ++naksSent_;
    event("bad packet, NAK");
    out.send(&kNak, 1);
    return;
  }
  // packetSendingsSeen_ counts the valid sendings of packetIndex_ and is reset only by replyDone.
  // A packet ignored, NAKed or answered with noise keeps its index, so its resend counts as the
  // same packet.
  const int sending = ++packetSendingsSeen_;
  const std::string code = CodeText(GetHostCommand(packet.data()));
  if (hits(faults_.ignoredPacket, faults_.ignoredSendings, sending)) {
    event(code + " ignored");
    return;
  }
  if (hits(faults_.nakPacket, faults_.nakSendings, sending)) {
    ++naksSent_;
    event(code + " NAK");
    out.send(&kNak, 1);
    return;
  }
  // The faults are tried in this order, so a sending hit by ignore is never NAKed or answered with
  // noise.
  if (hits(faults_.invalidPacket, faults_.invalidAnswers, sending)) {
    event(code + " answered with noise");
    out.send(&kNoise, 1);
    return;
  }
  event(code + " ACK");
  out.send(&kAck, 1);
  packets_.push_back(packet);
  apply(packet.data());

  // The reply carries the packet's command code. Only device information fills a payload: serial
  // number at 0, firmware at 4 and battery at 6, big-endian, then the device text at 8 without a
  // terminator.
  reply_ = {};
  SetHostCommand(reply_.data(), GetHostCommand(packet.data()));
  if (GetHostCommand(packet.data()) == kHostDeviceInformation) {
    const RecorderHeaderRecord header = recorder_.headerRecord();
    std::uint8_t* payload = reply_.data() + kHostPayloadOffset;
    PutU32BE(payload, header.SerialNumber);
    PutU16BE(payload + 4, header.FirmwareVersion);
    PutU16BE(payload + 6, header.BatteryRaw);
    std::copy_n(kDeviceText, std::char_traits<char>::length(kDeviceText), payload + 8);
  }
  SealHostPacket(reply_.data(), state_.deviceNumber);
  replySendingsSeen_ = 0;
  replyIsSleep_ = GetHostCommand(packet.data()) == kHostSleep;
  // The phase is set before sendReply, so a hang-up there replaces it with HungUp.
  phase_ = Phase::Replied;
  sendReply(out);
}

void HostSession::sendReply(LineOutput& out) {
  const int sending = ++replySendingsSeen_;
  ++replySendings_;
  if (hits(faults_.lostReplyPacket, faults_.lostReplies, sending)) {
    event("reply lost");
    return;
  }
  std::array<std::uint8_t, kHostPacketSize> bytes = reply_;
  if (hits(faults_.badReplyPacket, faults_.badReplySums, sending)) bytes[kHostSumOffset] ^= 0x5A;
  std::size_t length = bytes.size();
  // Cut and hang-up touch only the first sending and need an exact packet index; -1 never matches
  // here. A hang-up sends the smaller of the cut length and hangUpOffset.
  if (sending == 1 && faults_.cutReplyPacket == packetIndex_)
    length = std::min<std::size_t>(length, static_cast<std::size_t>(faults_.cutReplyOffset));
  if (sending == 1 && faults_.hangUpPacket == packetIndex_) {
    out.send(bytes.data(), std::min<std::size_t>(length, static_cast<std::size_t>(faults_.hangUpOffset)));
    out.hangUp();
    event(FormatText("hung up in the reply to packet %d", packetIndex_));
    phase_ = Phase::HungUp;
    return;
  }
  // A lost reply returns above without sending; the phase stays Replied until the program sends a
  // NAK, another byte, or lets the session time out.
  out.send(bytes.data(), length);
}

void HostSession::replyDone() {
  // Closing the reply ends the packet: faults now compare against the next index, with its
  // sendings counted from zero.
  ++packetIndex_;
  packetSendingsSeen_ = 0;
  phase_ = replyIsSleep_ ? Phase::Asleep : Phase::Session;
  if (replyIsSleep_) event("asleep");
}

void HostSession::syncHeader() {
  // Copies the first header-sized part of configuration back into the recorder, so what the
  // program configured shows in later downloads.
  std::copy_n(state_.configuration.begin(), recorder_.header.size(), recorder_.header.begin());
}

void HostSession::apply(const std::uint8_t* packet) {
  const HostCommandCode code = GetHostCommand(packet);
  const std::uint8_t* payload = packet + kHostPayloadOffset;
  HostRecorderState& s = state_;
  if (code == kHostTimeDate) {
    s.clock = GetTimeDatePayload(payload);
    // A recorder that is configured starts a new recording: its memory is empty.
    RecorderHeaderRecord h;
    // The stored configuration is decoded, the clock fields and zeroed page and sample counts are
    // written in, and it is encoded again.
    DecodeRecorderHeader(s.configuration.data(), s.configuration.size(), h);
    h.ModeFlags = s.clock.ModeFlags;
    h.StartDelayMinutes = s.clock.StartDelayMinutes;
    h.EpochTicks = s.clock.EpochTicks;
    h.StartTime = s.clock.Now;
    h.PageCount = 0;
    h.LastPageBytes = 0;
    h.SampleCount = 0;
    s.configuration = EncodeRecorderHeader(h);
    recorder_.memory.clear();
    syncHeader();
  } else if (code == kHostSubjectId) {
    std::copy_n(payload, 32, s.configuration.begin() + 23);
    syncHeader();
  } else if (code == kHostStudyBlock) {
    DecodePvtSettings(payload, s.pvtSettings);
  } else if (code == kHostAlarmTable) {
    DecodeAlarmTable(payload, s.alarmTable);
  } else if (code.group == 32 && code.command == 1 && code.subCommand >= kFirstHostHeaderBlock &&
             code.subCommand <= kLastHostHeaderBlock) {
    TakeHeaderBlockPayload(payload, code.subCommand, s.configuration);
    syncHeader();
  } else if (code == kHostSleep) {
    s.sleeping = true;
  } else if (code == kHostSuspendResume) {
    // Only a first payload byte of 1 suspends; any other value resumes.
    s.suspended = payload[0] == 1;
  } else if (code == kHostVibrate) {
    ++s.vibrations;
  }
}

}  // namespace lt::recsim
