#pragma once
// "FactoryFW": the factory window. Its buttons send the test jig's commands (lamp, motor,
// sample block) on the jig's port, choose that port, and start the timed diagnostics
// cycle: the recorder is put into diagnostics mode over IrDA, the jig moves it with the
// motor for 30 s and lights its lamp for 30 s, then the recording is downloaded,
// decoded, saved and charted.

#include "link/windows/connection_prompts.h"
#include "platform/global_form.h"

class QComboBox;
class QPushButton;
class QTimer;

namespace lt {

class TFactoryFW : public PromptForm {
  Q_OBJECT
public:
  static constexpr int kCycleIntervalMs = 30000;
  static constexpr unsigned kLampSettleMs = 1000;

  explicit TFactoryFW(QWidget* parent = nullptr);

  // JigCommPort from the settings record, shown by the port list.
  void FormShow() override;

  QComboBox* COMMPORT;    // "COM1" .. "COM14"
  QPushButton* Button1;   // "Alive?"
  QPushButton* Button2;   // "Light Off"
  QPushButton* Button3;   // "Motor Off"
  QPushButton* Button4;   // "Read Data" (hidden)
  QPushButton* Button5;   // "Set Port"
  QPushButton* Button6;   // "Light On"
  QPushButton* Button7;   // "Motor On"
  QPushButton* Button8;   // "Edit Parameters"
  QPushButton* Button9;   // "Disconnect"
  QPushButton* Button10;  // "Diagnostics"
  QPushButton* Button11;  // "Close"
  QTimer* Timer1;         // the diagnostics cycle, 30 s, off until the cycle starts

  // 1 after Diagnostics, 2 after the first tick, 3 after the second.
  int JigCycleState = 0;

public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void Timer1Timer();

private:
  // Sends a command whose reply is only tested: "Good Response" when the reply begins
  // with echo (or, without one, when anything came).
  void EchoCommand(const char* command, const char* echo, unsigned readDelayMs);
  // A command whose reply is read and dropped.
  void JigSwitch(const char* command);
  void DownloadAndSave();
};

inline TFactoryFW& FactoryFW() { return GlobalForm<TFactoryFW>::instance(); }

}  // namespace lt
