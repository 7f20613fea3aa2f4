#pragma once
// The recorder on the infrared link: it offers IrCOMM in 9-wire mode, takes 100-byte
// command packets ('C' and a letter) and answers each with its fixed-length reply: the
// serial-number block, the header, memory pages, the last buffer, the 24-hour on-wrist
// block and the sleep goal; the initialisation packets change its configuration. Faults
// can be injected to test the program's side.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/irda/irda_peer.h"
#include "recordings/app_settings.h"
#include "recordings/recorder_header.h"
#include "tools/recsim/recorder.h"

namespace lt::recsim {

// What an infrared recorder holds besides its header and memory, and what the program
// last set on it.
struct IrdaRecorderState {
  std::array<std::uint8_t, 128> serialBlock{};    // the 'R' reply
  std::array<std::uint8_t, 512> onWristBlock{};   // the 'O' reply
  float sleepGoalHours = 8.0f;                    // the 's' reply; set by 'S'
  float reservoirStartLevel = 0.0f;               // set by 'S'
  float reservoirFullLevel = 0.0f;                // set by 'S'
  PvtSettingsRecord pvtSettings;                  // set by 'i'
  AlarmTableRecord alarmTable;                    // set by 'i'
  std::uint32_t clockSetTo = 0;                   // recorder seconds of the last 'I'
  std::uint32_t diagTime = 0;                     // the time of the last 'd'
  bool timeDisplayDisabled = false;               // after 'T'
};

// The state a recorder starts with: its serial-number block carries the serial number of
// the header and fixed sensor readings; its on-wrist block a day of minutes.
IrdaRecorderState GenerateIrdaState(const Recorder& recorder);

struct IrdaReplyFault {
  enum class Kind {
    Split,    // the reply comes in two parts, the second delayMs after the first
    Short,    // bytes are left off the end of the reply
    Late,     // the reply leaves delayMs after the command
    Missing,  // no reply
    HangUp,   // the recorder sends `bytes` of the reply and then ends the connection
  };
  Kind kind = Kind::Missing;
  std::uint8_t letter = 0;  // the command whose replies it counts; 0: every command
  int skip = 0;             // replies it lets go out whole first
  int count = 1;            // replies it hits then
  unsigned delayMs = 0;
  std::size_t bytes = 0;    // Short: left off; Split: in the first part; HangUp: sent first
};

// Every reply counts toward each fault of its letter; the first fault due takes it.
struct IrdaFaults {
  bool noNineWire = false;     // the IrCOMM parameters lack the 9-wire bit
  int refusedConnections = 0;  // the first connection requests are refused
  std::vector<IrdaReplyFault> replies;
};

class IrdaSession : public IrdaPeer {
public:
  IrdaSession(Recorder& recorder, IrdaRecorderState state, IrdaFaults faults = {});

  bool iasQuery(const std::string& className, const std::string& attributeName, IasAttribute& attribute) override;
  bool accept(const std::string& serviceName, bool nineWire) override;
  void receive(const std::uint8_t* data, std::size_t size, std::uint64_t nowMs, IrdaPeerLink& link) override;
  void tick(std::uint64_t nowMs, IrdaPeerLink& link) override;
  void disconnected() override;

  // Told of every step, for a log of the conversation.
  std::function<void(const std::string&)> onEvent;

  IrdaRecorderState& state() { return state_; }
  const Recorder& recorder() const { return recorder_; }
  // Every command packet received, in order.
  const std::vector<std::array<std::uint8_t, 100>>& commands() const { return commands_; }
  // The letters of the commands received, in order.
  std::string letters() const;
  int connectionsAccepted() const { return accepted_; }
  int connectionsRefused() const { return refused_; }
  bool connected() const { return connected_; }

private:
  struct Pending {
    std::uint64_t dueMs;
    std::vector<std::uint8_t> bytes;
    bool hangUp;
  };

  void handle(const std::array<std::uint8_t, 100>& packet, std::uint64_t nowMs);
  std::vector<std::uint8_t> reply(const std::array<std::uint8_t, 100>& packet);
  IrdaReplyFault* faultFor(std::uint8_t letter);
  void event(const std::string& text);

  Recorder& recorder_;
  IrdaRecorderState state_;
  IrdaFaults faults_;
  std::vector<int> faultSeen_;  // per fault: matching replies so far
  std::vector<std::uint8_t> partial_;
  std::deque<Pending> pending_;
  std::vector<std::array<std::uint8_t, 100>> commands_;
  bool connected_ = false;
  int accepted_ = 0, refused_ = 0, refusalsLeft_ = 0;
};

}  // namespace lt::recsim
