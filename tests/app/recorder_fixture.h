#pragma once
// A fixture for the application's tests that talk to a simulated recorder: one within
// infrared range or one on the serial line, and the windows every command that prepares
// a recorder shows.

#include <cstdint>
#include <memory>

#include "app/app_fixture.h"
#include "platform/irda/in_process_irda.h"
#include "tools/recsim/host_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt::test {

class RecorderTest : public AppTest {
protected:
  ~RecorderTest() override;

  // A recorder of the Micro model within infrared range.
  recsim::IrdaSession& InRange(const recsim::IrdaFaults& faults = {}, std::uint16_t battery = 2500);
  // A recorder in host mode on the serial line of port 1; the Wasplet kind does not greet.
  recsim::HostSession& OnTheLine(std::uint32_t kind = 0, const recsim::HostFaults& faults = {});

  // The instruction window of the Micro model before the link is tried.
  void ConnectionPrompt(bool ok = true);
  // The window after a recorder is prepared: another one, or finish.
  void Complete(bool another);

  recsim::Recorder recorder_;
  std::unique_ptr<recsim::HostSession> host_;
  std::unique_ptr<recsim::InProcessLine> line_;
  InProcessIrda irda_;
  std::unique_ptr<recsim::IrdaSession> irda_session_;
};

}  // namespace lt::test
