#pragma once
// An infrared neighbourhood inside the process: while it lives it is the stack in force,
// and its devices are IrdaPeer objects that it calls directly. Waiting is done on the
// program's clock, so with a fake clock a time-out costs no real time and every run goes
// the same way.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/irda/irda_peer.h"
#include "platform/irda/irda_socket.h"

namespace lt {

class InProcessIrda : public IrdaStack {
public:
  InProcessIrda();   // installs itself
  ~InProcessIrda();  // restores the stack before it; its devices go out of range
  InProcessIrda(const InProcessIrda&) = delete;
  InProcessIrda& operator=(const InProcessIrda&) = delete;

  // A device comes into range (listed after those already there).
  void addDevice(std::uint32_t deviceId, const std::string& name, IrdaPeer& peer);
  // The device leaves range; an open connection to it is cut.
  void removeDevice(std::uint32_t deviceId);

  // Socket calls that the system refuses, to try the program's failure paths.
  enum class Call { Create, Option, Enumerate, IasQuery, NineWire, Connect, Close };
  void failCall(Call call, bool fail = true);

  std::unique_ptr<IrdaSocket> createSocket() override;

  // What the program did.
  int socketsCreated() const;
  int connections() const;  // connections accepted
  int openConnections() const;

  struct State;

private:
  std::shared_ptr<State> state_;
  IrdaStack* previous_ = nullptr;
};

}  // namespace lt
