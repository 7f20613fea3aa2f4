#include "app/recorder_fixture.h"

#include <QPushButton>

#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/windows/connection_prompts.h"
#include "link/windows/init_complete_form.h"
#include "recordings/app_settings.h"
#include "recordings/recorder_header.h"

namespace lt::test {

RecorderTest::~RecorderTest() {
  IrdaClose(IrdaLink);
  line_.reset();
}

recsim::IrdaSession& RecorderTest::InRange(const recsim::IrdaFaults& faults, std::uint16_t battery) {
  RecorderModel = 1;
  recorder_ = recsim::GenerateRecorder({});
  RecorderHeaderRecord h = recorder_.headerRecord();
  h.BatteryRaw = battery;
  recorder_.setHeaderRecord(h);
  irda_session_ = std::make_unique<recsim::IrdaSession>(recorder_, recsim::GenerateIrdaState(recorder_), faults);
  irda_.addDevice(0x1A2B3C4D, "recsim", *irda_session_);
  return *irda_session_;
}

recsim::HostSession& RecorderTest::OnTheLine(std::uint32_t kind, const recsim::HostFaults& faults) {
  SelectedCommPort = 1;
  ActiveCommPort = 1;
  HostDeviceKind = kind;
  UpdateStatusBar(main_);
  line_.reset();
  recorder_ = recsim::GenerateRecorder({});
  host_ = std::make_unique<recsim::HostSession>(recorder_, recsim::GenerateHostState(recorder_), kind == 0, faults);
  line_ = std::make_unique<recsim::InProcessLine>(*host_, kind == 0 ? 115200 : 38400);
  return *host_;
}

void RecorderTest::ConnectionPrompt(bool ok) {
  ui_.expectModal("TAutoMicro", [ok](QDialog&) {
    (ok ? AutoMicro().OKBtn : AutoMicro().AbortBtn)->click();
    return ok ? mrOk : mrCancel;
  });
}

void RecorderTest::Complete(bool another) {
  ui_.expectModal("TInitComplete", [another](QDialog&) {
    (another ? InitComplete().AnotherBtn : InitComplete().FinishBtn)->click();
    return InitComplete().result();
  });
}

}  // namespace lt::test
