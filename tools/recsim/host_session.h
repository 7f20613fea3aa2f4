#pragma once
// The recorder in host mode on a serial line: a kind-0 recorder greets with 'I' every
// 250 ms while it waits; 'P' is echoed and opens a session (so does a packet), in which
// each 45-byte packet is answered with ACK (or NAK when its sum is wrong) and then a
// reply packet, repeated on NAK. A NAK between packets is echoed, which ends the
// program's recovery. The session ends after 2 s without a byte from the program. The configuration commands change the
// recorder; sleep, suspend/resume and vibrate change its state. Faults can be injected
// to test the program's side.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/host/host_packet.h"
#include "recordings/app_settings.h"
#include "tools/recsim/line.h"
#include "tools/recsim/recorder.h"

namespace lt::recsim {

// What a recorder in host mode holds besides its memory, and what the program last set.
struct HostRecorderState {
  std::uint32_t deviceNumber = 0x00C0FFEE;  // carried in every reply
  HeaderBytes configuration{};  // the 188-byte header and configuration record
  PvtSettingsRecord pvtSettings;
  AlarmTableRecord alarmTable;
  HostTimeDateFields clock;  // the last clock command
  bool sleeping = false;
  bool suspended = false;
  int vibrations = 0;
  int sleepFollowUps = 0;  // the bytes 0x03 after the sleep command
};

// The state a recorder starts with: its configuration begins with the header block.
HostRecorderState GenerateHostState(const Recorder& recorder);

// Packets count from 0 in the order the recorder accepts them; a packet sent again after
// a NAK or silence is the same packet. A fault touches the packet given, or every packet
// when it is -1, and the first sendings of it (or of its reply) as counted.
struct HostFaults {
  bool noGreeting = false;    // a kind-0 recorder that never sends 'I'
  int missedHandshakes = 0;   // the first 'P's go unanswered
  int nakSendings = 0;        // a NAK storm: sendings answered with NAK
  int nakPacket = -1;
  int invalidAnswers = 0;     // sendings answered with a byte that is neither ACK nor NAK
  int invalidPacket = -1;
  int ignoredSendings = 0;    // sendings met with silence (a recovery NAK is still echoed)
  int ignoredPacket = -1;
  int badReplySums = 0;       // sendings of the reply with a wrong sum
  int badReplyPacket = -1;
  int lostReplies = 0;        // sendings of the reply that never leave
  int lostReplyPacket = -1;
  int cutReplyPacket = -1;    // the reply's first sending stops after cutReplyOffset bytes
  int cutReplyOffset = 0;
  int deadFromPacket = -1;    // from this packet on the recorder answers nothing at all
  int hangUpPacket = -1;      // the line goes away after hangUpOffset bytes of this reply
  int hangUpOffset = 0;
};

class HostSession : public FrontEnd {
public:
  enum class Phase {
    Waiting,  // greeting (kind 0) until 'P' or a packet
    Session,  // taking packets
    Replied,  // a reply is out, waiting for ACK or NAK
    Asleep,   // after the sleep command: answers nothing
    Dead,     // a fault: answers nothing
    HungUp,
  };

  // greets: the recorder sends 'I' while it waits (the kind-0 device).
  HostSession(Recorder& recorder, HostRecorderState state, bool greets, HostFaults faults = {});

  void receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) override;
  void tick(std::uint64_t nowUs, LineOutput& out) override;

  // Told of every step, for a log of the conversation.
  std::function<void(const std::string&)> onEvent;

  Phase phase() const { return phase_; }
  HostRecorderState& state() { return state_; }
  const HostRecorderState& state() const { return state_; }
  // Every packet accepted, in order, as the program sent it.
  const std::vector<std::array<std::uint8_t, kHostPacketSize>>& packets() const { return packets_; }
  // Their command codes.
  std::vector<HostCommandCode> commands() const;
  int greetingsSent() const { return greetings_; }
  int handshakes() const { return handshakes_; }
  int naksSent() const { return naksSent_; }         // for bad or stormed packets
  int recoveryEchoes() const { return recoveryEchoes_; }
  int packetSendings() const { return sendings_; }   // whole packets received, good or bad
  int replySendings() const { return replySendings_; }
  int replyNaks() const { return replyNaks_; }

private:
  void takePacket(LineOutput& out);
  void sendReply(LineOutput& out);
  void apply(const std::uint8_t* packet);
  void control(std::uint8_t byte, LineOutput& out);
  void replyDone();
  void event(const std::string& text);
  bool hits(int faultPacket, int count, int sending) const;
  void syncHeader();

  Recorder& recorder_;
  HostRecorderState state_;
  bool greets_;
  HostFaults faults_;
  Phase phase_ = Phase::Waiting;
  std::vector<std::uint8_t> incoming_;
  std::uint64_t lastByteUs_ = 0;
  std::uint64_t nextGreetingUs_ = 0;
  int packetIndex_ = 0;          // the packet now being taken
  int packetSendingsSeen_ = 0;   // sendings of it so far
  std::array<std::uint8_t, kHostPacketSize> reply_{};
  int replySendingsSeen_ = 0;    // sendings of the current reply so far
  bool replyIsSleep_ = false;
  std::vector<std::array<std::uint8_t, kHostPacketSize>> packets_;
  int greetings_ = 0, handshakes_ = 0, handshakesMissed_ = 0, naksSent_ = 0, recoveryEchoes_ = 0;
  int sendings_ = 0, replySendings_ = 0, replyNaks_ = 0;
};

}  // namespace lt::recsim
