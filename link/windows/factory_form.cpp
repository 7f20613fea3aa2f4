/*
 * A factory test window for the jig. It chooses the jig's serial port, sends single jig commands
 * and reports their echo, and runs a timed cycle. The cycle checks the IrDA link, drives the jig's
 * motor and light, and then downloads, unpacks and saves a recording. JigCommPort is loaded from
 * AppSettings when the window is shown and written back by Set Port. Timer1 steps the cycle
 * through JigCycleState: Diagnostics sets it to 1 and turns the motor on, the first tick turns the
 * light on, and the second tick stops the timer, turns the light off and starts the download.
 */
#include "link/windows/factory_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/download_for_decoding.h"
#include "link/irda/irda_diag.h"
#include "link/irda/irda_download.h"
#include "link/irda/irda_init.h"
#include "link/jig/factory_jig.h"
#include "link/serial/sio.h"
#include "link/windows/data_out_form.h"
#include "link/windows/prompt_controls.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/logger.h"

namespace lt {

namespace {

// Combo index n stands for "COM<n+1>": index 0 is COM1 and index 13 is COM14.
constexpr int kListedPorts = 14;

// Each failure is both shown to the user and written to the debug log at level 1.
void Report(const char* text) {
  MessageDlg(text, MessageKind::Warning, MessageButtons::Ok);
  DebugLog.Log(text, 1);
}

}  // namespace

TFactoryFW::TFactoryFW(QWidget* parent) : PromptForm("TFactoryFW", parent) {
  setWindowTitle(QStringLiteral("FactoryFW"));
  COMMPORT = new QComboBox(this);
  COMMPORT->setObjectName(QStringLiteral("COMMPORT"));
  for (int port = 1; port <= kListedPorts; ++port) COMMPORT->addItem(QStringLiteral("COM%1").arg(port));
  Button1 = NamedButton(this, "Button1", "Alive?");
  Button2 = NamedButton(this, "Button2", "Light Off");
  Button3 = NamedButton(this, "Button3", "Motor Off");
  Button4 = NamedButton(this, "Button4", "Read Data");
  Button4->hide();
  Button5 = NamedButton(this, "Button5", "Set Port");
  Button6 = NamedButton(this, "Button6", "Light On");
  Button7 = NamedButton(this, "Button7", "Motor On");
  Button8 = NamedButton(this, "Button8", "Edit Parameters");
  Button9 = NamedButton(this, "Button9", "Disconnect");
  Button10 = NamedButton(this, "Button10", "Diagnostics");
  Button11 = NamedButton(this, "Button11", "Close");
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kCycleIntervalMs);

  auto* portRow = new QHBoxLayout;
  portRow->addWidget(COMMPORT);
  portRow->addWidget(Button5);
  portRow->addStretch();
  auto* jig = new QGridLayout;
  jig->addWidget(Button1, 0, 0);
  jig->addWidget(Button9, 0, 1);
  jig->addWidget(Button6, 1, 0);
  jig->addWidget(Button2, 1, 1);
  jig->addWidget(Button7, 2, 0);
  jig->addWidget(Button3, 2, 1);
  jig->addWidget(Button4, 3, 0);
  jig->addWidget(Button8, 3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(portRow);
  layout->addLayout(jig);
  layout->addLayout(ButtonRow({Button10, Button11}));

  connect(Button1, &QPushButton::clicked, this, &TFactoryFW::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFactoryFW::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFactoryFW::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFactoryFW::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TFactoryFW::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TFactoryFW::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TFactoryFW::Button7Click);
  connect(Button9, &QPushButton::clicked, this, &TFactoryFW::Button9Click);
  connect(Button10, &QPushButton::clicked, this, &TFactoryFW::Button10Click);
  connect(Button11, &QPushButton::clicked, this, &TFactoryFW::Button11Click);
  connect(Timer1, &QTimer::timeout, this, &TFactoryFW::Timer1Timer);
}

void TFactoryFW::FormShow() {
  JigCommPort = AppSettings.JigCommPort;
  // A stored port beyond the list leaves no entry selected; for example, 14 shows an empty combo.
  COMMPORT->setCurrentIndex(JigCommPort < kListedPorts ? static_cast<int>(JigCommPort) : -1);
}

void TFactoryFW::EchoCommand(const char* command, const char* echo, unsigned readDelayMs) {
  // A failed open has already warned the user; nothing is sent in that case.
  if (!JigOpenOrWarn()) return;
  JigSend(command);
  // The optional wait gives a slow reply time to arrive before everything is read.
  if (readDelayMs) clock().sleepMs(readDelayMs);
  JigReadAll();
  JigClose();
  // With an echo, the reply must begin with it; without one, any non-empty reply counts. A failed
  // check shows nothing.
  if (echo ? JigReplyBegins(echo) : JigReply[0] != 0) MessageBox("Good Response", "Yay!");
}

// The caller must have opened the jig already; this sends the command, reads the reply and closes
// the port.
void TFactoryFW::JigSwitch(const char* command) {
  JigSend(command);
  JigReadAll();
  JigClose();
}

void TFactoryFW::Button1Click() { EchoCommand(kJigAlive, nullptr, 0); }
void TFactoryFW::Button2Click() { EchoCommand(kJigLightOff, "&L0", 0); }
void TFactoryFW::Button3Click() { EchoCommand(kJigMotorOff, "&M0", 0); }
// Light On waits kLampSettleMs before reading its reply.
void TFactoryFW::Button6Click() { EchoCommand(kJigLightOn, "&L1", kLampSettleMs); }
void TFactoryFW::Button7Click() { EchoCommand(kJigMotorOn, "&M1", 0); }

void TFactoryFW::Button4Click() {
  if (!JigOpenOrWarn()) return;
  JigSend(kJigReadData);
  // The grid is shown only when JigReadSamples returns 0.
  const int read = JigReadSamples();
  JigClose();
  // Samples of an earlier block are not shown as if they had just come.
  if (read == 0) DataOut().ShowModal();
}

void TFactoryFW::Button9Click() {
  if (!JigOpenOrWarn()) return;
  JigSend(kJigDisconnect);
  JigClose();
}

void TFactoryFW::Button5Click() {
  const int index = COMMPORT->currentIndex();
  if (!SioProbe(index)) {
    MessageDlg("Selected Com Port is not Available", MessageKind::Warning, MessageButtons::Ok);
    // An unavailable port warns the user and closes the whole window with mrCancel; nothing is
    // saved.
    setModalResult(mrCancel);
    return;
  }
  // The port is stored both in the form and in the settings record, and the settings are saved
  // before the success message appears.
  JigCommPort = static_cast<std::uint32_t>(index);
  AppSettings.JigCommPort = JigCommPort;
  SaveSettings(AppSettings);
  MessageDlg("Selected Com Port is working correctly", MessageKind::Information, MessageButtons::Ok);
}

void TFactoryFW::Button11Click() { setModalResult(mrOk); }

void TFactoryFW::Button10Click() {
  const int diag = IrdaDiag(IrdaLink);
  // A refused start and any other non-zero result get different messages, and in either case no
  // cycle starts.
  if (diag == kIrdaInitRefused) {
    Report("Initialization Aborted");
    return;
  }
  if (diag != 0) {
    Report("Error Accessing IrDA Port");
    return;
  }
  if (!JigOpenOrWarn()) return;
  // The timer starts before the motor command, and each tick comes kCycleIntervalMs apart.
  Timer1->start();
  JigCycleState = 1;
  JigSwitch(kJigMotorOn);
  DebugLog.Log("Initialization Complete", 1);
}

void TFactoryFW::Timer1Timer() {
  switch (JigCycleState) {
    case 1: {
      const bool open = JigOpenOrWarn();
      // The state advances even when the open fails, so the next tick still moves on to step 2
      // even though the light was not switched on.
      JigCycleState = 2;
      if (open) JigSwitch(kJigLightOn);
      break;
    }
    case 2: {
      const bool open = JigOpenOrWarn();
      JigCycleState = 3;
      // After a failed open the state is 3, and later ticks fall through to the default case,
      // doing nothing.
      if (!open) break;
      // The timer stops before the light goes off and the download begins, so no further tick runs
      // the cycle during the download.
      Timer1->stop();
      JigSwitch(kJigLightOff);
      DownloadAndSave();
      break;
    }
    default:
      break;
  }
}

void TFactoryFW::DownloadAndSave() {
  // A failed download, or one that brought nothing this program can decode, has told the user
  // and left the recording in use as it was; there is nothing new to decode or save.
  if (DownloadForDecoding([] { return IrdaDownloadUnit(IrdaLink); }) != 0) return;
  DebugLog.Log("Unpack", 1);
  // If unpacking fails, the steps that follow, including the save, are skipped.
  if (UnpackImage() != 0) return;
  DebugLog.Log("Saving", 1);
  AppServices& app = appServices();
  // The graphs close before saving; the default file name is made before SaveCommand runs, and the
  // graphs are shown again at the end.
  app.CloseGraphs();
  app.MakeDefaultFileName();
  app.SaveCommand();
  app.ShowGraphs();
}

}  // namespace lt
