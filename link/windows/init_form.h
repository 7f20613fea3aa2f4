#pragma once
// "Init Form": the editor of a recorder's configuration before it is initialised. It
// starts from the configuration last used (kept in the settings record) and edits
// RecorderHeader in place: data modes, epoch length, watch functions, the recorder model
// and the start (now or at a chosen wake-up time). Continue leaves the result in
// RecorderHeader and the working globals, saves it as the next defaults and sets
// Accepted; Cancel (also Esc and the title bar) puts back what it changed. Nothing is sent
// to a recorder from here.

#include <cstdint>
#include <utility>
#include <vector>

#include "link/windows/connection_prompts.h"
#include "recordings/recorder_header.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QTimer;

namespace lt {

class RadioGroup;

class TInitForm : public PromptForm {
  Q_OBJECT
public:
  explicit TInitForm(QWidget* parent = nullptr);
  void FormShow() override;
  // The clock and the wake-up time; every second while the form is shown.
  void RefreshForm();
  void ActTypeChange();
  void StorageEpochPnlClick();
  void RBWakeUpNowClick();
  void RBWakeUpLaterClick();
  void sButton1Click();  // PVT Edit
  void sButton2Click();  // Alarm Schedule
  void SetCurrentTmDtClick();
  void OKClick();
  void CancelClick();
  void SleepClick();

  QGroupBox* ActTypeGrp;
  QComboBox* ActType;

  QGroupBox* DataModePnl;
  QCheckBox* CkBxZCM;
  QCheckBox* CkBxPIM;
  QCheckBox* CkBxLifeMeas;
  QCheckBox* CkBxDiag;  // disabled until the password dialog enables it
  QCheckBox* CkBxFWLM;  // hidden
  QCheckBox* LightSensor;
  QCheckBox* sCheckBox1;  // case temperature
  QCheckBox* CkBxEvents;
  QCheckBox* EventBuzz;
  QCheckBox* CkBxUserEntry;
  QCheckBox* CkBxPVT;

  QGroupBox* AnalogPnl;
  QCheckBox* CheckBox1;  // 2 - 3 Hz
  QCheckBox* CheckBox2;  // 1 - 14 Hz

  RadioGroup* StorageEpochPnl;

  QGroupBox* WatchPnl;
  QCheckBox* CkBxCountDown;
  QCheckBox* CkBxStopWatch;
  QCheckBox* WatchSet;
  QCheckBox* ManualAlarm;
  QCheckBox* CkBxAlarm;
  QCheckBox* BackLight;
  QCheckBox* AMPM;
  QCheckBox* cbDateDisplay;
  QCheckBox* sCheckBox2;  // European date format
  QCheckBox* DisableDateChkBx;
  QLabel* DurationLbl;
  QComboBox* sComboBox1;  // duration
  QLabel* AlarmDurationLbl;
  QComboBox* sComboBox2;  // alarm duration
  QPushButton* sButton1;
  QPushButton* sButton2;
  QPushButton* SetCurrentTmDt;  // hidden and disabled

  QGroupBox* StartPnl;
  QRadioButton* RBWakeUpNow;
  QRadioButton* RBWakeUpLater;
  QWidget* WakeUpPnl;
  QLabel* WakeUpDate;
  QLabel* WakeUpTime;  // the label; the global of that name is lt::WakeUpTime
  QLabel* CurTimeLbl;
  QLabel* CurDateLbl;
  QTimer* Timer1;

  QPushButton* OK;
  QPushButton* Cancel;
  QPushButton* Sleep;  // hidden

  // 1 when Continue or Deactivate ended the form.
  std::uint8_t Accepted = 0;

public slots:
  void reject() override;
  void done(int result) override;

private:
  // A check box that sets or clears fixed mode bits and is loaded from them.
  void BindModeBox(QCheckBox* box, std::uint32_t bits);
  void ModeBoxClick(std::uint32_t bits, bool checked);
  void DateDisplayClick(bool checked);
  void EuropeanDateClick(bool checked);
  void LoadControls();
  void ModelSetup();

  // While set, the check boxes change nothing: they are being loaded from the header.
  bool loading_ = false;
  std::vector<std::pair<QCheckBox*, std::uint32_t>> modeBoxes_;
  // What Cancel puts back.
  RecorderHeaderRecord savedHeader_;
  std::uint32_t savedModel_ = 0;
  std::uint8_t savedDisableTimeDisplay_ = 0;
};

inline TInitForm& InitForm() { return GlobalForm<TInitForm>::instance(); }

}  // namespace lt
