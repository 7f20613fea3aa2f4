/*
 * Builds the Init Form and keeps its controls in step with RecorderHeader.ModeFlags. Each mode
 * check box is paired with its bits in modeBoxes_. A box sets or clears those bits when toggled,
 * and LoadControls sets the box from them, with loading_ muting the handlers while it does.
 * FormShow picks the panels for step collection, takes the header, remembers what Cancel restores,
 * loads the controls and starts the one-second clock. OKClick validates and, outside step
 * collection, saves into AppSettings. CancelClick restores the remembered values, and done stops
 * the timer.
 */
#include "link/windows/init_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/init_choices.h"
#include "link/init_form_rules.h"
#include "link/windows/alarm_schedule_form.h"
#include "link/windows/inert_forms.h"
#include "link/windows/prompt_controls.h"
#include "link/windows/pvt_form.h"
#include "link/windows/wake_up_form.h"
#include "platform/clock.h"
#include "platform/text_format.h"
#include "recordings/app_settings.h"
#include "recordings/recorder_time.h"

namespace lt {

namespace {

// Cleared by Continue outside step collection, so analog bits left in the header never survive
// there. No check box in this form sets kModeAnalogZ.
constexpr std::uint32_t kAnalogModes = kModeAnalogX | kModeAnalogXWideBand | kModeAnalogZ;
// Bits under which older configurations kept the diagnostics choice.
constexpr std::uint32_t kDiagnosticsShownBits = 0x400 | 0x800;
// Reaction tests shorter than a minute are not offered by the recorders.
constexpr std::uint8_t kMinimumTrialLengthCode = 6;

QGroupBox* Group(QWidget* parent, const char* name, const char* caption) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
  group->setObjectName(QString::fromLatin1(name));
  return group;
}

QRadioButton* NamedRadio(QWidget* parent, const char* name, const char* text) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

}  // namespace

TInitForm::TInitForm(QWidget* parent) : PromptForm("TInitForm", parent) {
  setWindowTitle(QStringLiteral("Init Form"));

  ActTypeGrp = Group(this, "ActTypeGrp", "Zidiravez Type");
  // The combo index is used directly as RecorderModel by LoadControls, ActTypeChange and OKClick,
  // so these entries must stay in model order; ModelSetup treats index 0 as the watch.
  ActType = NamedComboBox(ActTypeGrp, "ActType", {"Kinerecorder Watch", "Micro Kinerecorder", "Nano Kinerecorder"});
  StackWidgets(ActTypeGrp, {ActType});

  DataModePnl = Group(this, "DataModePnl", "Data Modes");
  CkBxZCM = NamedCheckBox(DataModePnl, "CkBxZCM", "Zero Crossing");
  CkBxPIM = NamedCheckBox(DataModePnl, "CkBxPIM", "Proportional Integrating Measure");
  CkBxLifeMeas = NamedCheckBox(DataModePnl, "CkBxLifeMeas", "Life Measures");
  CkBxDiag = NamedCheckBox(DataModePnl, "CkBxDiag", "Diagnostics");
  // LoadControls checks this box when either kDiagnosticsShownBits bit is set, but toggling it
  // sets or clears DiagnosticsBits of the current model.
  CkBxDiag->setEnabled(false);
  CkBxFWLM = NamedCheckBox(DataModePnl, "CkBxFWLM", "FW Life Measures");
  // Hidden, but still bound below, so it is loaded from the header and its bit survives unchanged.
  CkBxFWLM->hide();
  LightSensor = NamedCheckBox(DataModePnl, "LightSensor", "Light Sensor");
  sCheckBox1 = NamedCheckBox(DataModePnl, "sCheckBox1", "Case Temperature");
  CkBxEvents = NamedCheckBox(DataModePnl, "CkBxEvents", "Events");
  EventBuzz = NamedCheckBox(DataModePnl, "EventBuzz", "Beep on Event");
  CkBxUserEntry = NamedCheckBox(DataModePnl, "CkBxUserEntry", "User Entry");
  CkBxPVT = NamedCheckBox(DataModePnl, "CkBxPVT", "PVT");
  StackWidgets(DataModePnl, {CkBxZCM, CkBxPIM, CkBxLifeMeas, CkBxDiag, CkBxFWLM, LightSensor, sCheckBox1,
                             CkBxEvents, EventBuzz, CkBxUserEntry, CkBxPVT});

  AnalogPnl = Group(this, "AnalogPnl", "Analog Modes");
  CheckBox1 = NamedCheckBox(AnalogPnl, "CheckBox1", "2 - 3 Hz");
  CheckBox2 = NamedCheckBox(AnalogPnl, "CheckBox2", "1 - 14 Hz");
  StackWidgets(AnalogPnl, {CheckBox1, CheckBox2});
  // FormShow makes this panel visible only in step collection.
  AnalogPnl->hide();

  // StorageEpochPnlClick uses the chosen index (0..6) to read kEpochChoiceTicks, so this order
  // must match that table.
  StorageEpochPnl = new RadioGroup(this, "StorageEpochPnl", "Epoch Length",
                                   {"  1 second", "  2 seconds", "  5 seconds", "10 seconds", "15 seconds",
                                    "30 seconds", "  1 minute"});

  WatchPnl = Group(this, "WatchPnl", "Watch Functions");
  CkBxCountDown = NamedCheckBox(WatchPnl, "CkBxCountDown", "CountDown");
  CkBxStopWatch = NamedCheckBox(WatchPnl, "CkBxStopWatch", "Stop Watch");
  WatchSet = NamedCheckBox(WatchPnl, "WatchSet", "User Time Display Edit (tSet)");
  ManualAlarm = NamedCheckBox(WatchPnl, "ManualAlarm", "Manual  Alarm (ASEt)");
  CkBxAlarm = NamedCheckBox(WatchPnl, "CkBxAlarm", " Scheduled Alarms");
  BackLight = NamedCheckBox(WatchPnl, "BackLight", "Back Light");
  AMPM = NamedCheckBox(WatchPnl, "AMPM", "12-hour Time Display");
  cbDateDisplay = NamedCheckBox(WatchPnl, "cbDateDisplay", "Date Display");
  sCheckBox2 = NamedCheckBox(WatchPnl, "sCheckBox2", "European Date Format");
  DisableDateChkBx = NamedCheckBox(WatchPnl, "DisableDateChkBx", "Disable Time Display");
  DurationLbl = NamedLabel(WatchPnl, "DurationLbl", "Duration");
  sComboBox1 = NamedComboBox(WatchPnl, "sComboBox1",
                             {"0.5 seconds", "1.0 seconds", "2.0 seconds", "4.0 seconds", "5.0 seconds",
                              "8.0 seconds"});
  AlarmDurationLbl = NamedLabel(WatchPnl, "AlarmDurationLbl", "Alarm Duration");
  sComboBox2 = NamedComboBox(WatchPnl, "sComboBox2",
                             {"1 second", "2 seconds", "5 seconds", "10 seconds", "30 seconds", "60 seconds"});
  sButton1 = NamedButton(WatchPnl, "sButton1", "PVT Edit");
  sButton2 = NamedButton(WatchPnl, "sButton2", "Alarm Schedule");
  SetCurrentTmDt = NamedButton(WatchPnl, "SetCurrentTmDt", "Set Current Time and Date");
  SetCurrentTmDt->setEnabled(false);
  SetCurrentTmDt->hide();
  StackWidgets(WatchPnl, {CkBxCountDown, CkBxStopWatch, WatchSet, ManualAlarm, CkBxAlarm, BackLight, AMPM,
                          cbDateDisplay, sCheckBox2, DisableDateChkBx, DurationLbl, sComboBox1, AlarmDurationLbl,
                          sComboBox2, sButton1, sButton2, SetCurrentTmDt});

  StartPnl = Group(this, "StartPnl", "Start");
  RBWakeUpNow = NamedRadio(StartPnl, "RBWakeUpNow", "Immediate");
  RBWakeUpNow->setChecked(true);
  RBWakeUpLater = NamedRadio(StartPnl, "RBWakeUpLater", "Future");
  // Shown only while Future is chosen; RBWakeUpLaterClick shows it and RBWakeUpNowClick hides it.
  WakeUpPnl = new QWidget(StartPnl);
  WakeUpPnl->setObjectName(QStringLiteral("WakeUpPnl"));
  WakeUpDate = NamedLabel(WakeUpPnl, "WakeUpDate", "");
  WakeUpTime = NamedLabel(WakeUpPnl, "WakeUpTime", "");
  auto* wakeUpRow = new QHBoxLayout(WakeUpPnl);
  wakeUpRow->setContentsMargins(0, 0, 0, 0);
  wakeUpRow->addWidget(WakeUpDate);
  wakeUpRow->addWidget(WakeUpTime);
  WakeUpPnl->hide();
  CurDateLbl = NamedLabel(StartPnl, "CurDateLbl", "");
  CurTimeLbl = NamedLabel(StartPnl, "CurTimeLbl", "");
  StackWidgets(StartPnl, {RBWakeUpNow, RBWakeUpLater, WakeUpPnl, CurDateLbl, CurTimeLbl});
  Timer1 = new QTimer(this);
  // Each tick calls RefreshForm so the clock labels advance. FormShow starts the timer and done
  // stops it.
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TInitForm::RefreshForm);

  OK = NamedButton(this, "OK", "Continue");
  OK->setDefault(true);
  Cancel = NamedButton(this, "Cancel", "Cancel");
  Sleep = NamedButton(this, "Sleep", "Deactivate Zidiravez");
  Sleep->hide();

  auto* grid = new QGridLayout(this);
  grid->addWidget(ActTypeGrp, 0, 0);
  grid->addWidget(StartPnl, 0, 1);
  // The analog modes take the data modes' place in step collection.
  grid->addWidget(DataModePnl, 1, 0);
  // Both panels share cell (1,0); FormShow makes exactly one of them visible.
  grid->addWidget(AnalogPnl, 1, 0);
  grid->addWidget(WatchPnl, 1, 1, 2, 1);
  grid->addWidget(StorageEpochPnl, 2, 0);
  grid->addLayout(ButtonRow({Sleep, OK, Cancel}), 3, 0, 1, 2);

  // Each pairing works both ways: a toggle changes exactly these bits, and LoadControls checks the
  // box when any of them is set. Diagnostics, light sensor and the two date boxes are wired
  // separately below because their bits depend on the model or on each other.
  BindModeBox(CkBxZCM, kModeZcm);
  BindModeBox(CkBxPIM, kModePim);
  BindModeBox(CkBxLifeMeas, kModeLifeMeasures);
  BindModeBox(CheckBox1, kModeAnalogX);
  BindModeBox(CheckBox2, kModeAnalogXWideBand);
  BindModeBox(EventBuzz, kModeEventBeep);
  BindModeBox(CkBxCountDown, kModeCountDownTimer);
  BindModeBox(CkBxEvents, kModeEvents);
  BindModeBox(CkBxUserEntry, kModeUserEntry);
  BindModeBox(CkBxStopWatch, kModeStopWatch);
  BindModeBox(WatchSet, kModeUserTimeEdit);
  BindModeBox(CkBxFWLM, kModeFirmwareLifeMeasures);
  BindModeBox(ManualAlarm, kModeManualAlarm);
  BindModeBox(CkBxPVT, kModeReactionTest);
  BindModeBox(CkBxAlarm, kModeScheduledAlarms);
  BindModeBox(sCheckBox1, kModeCaseTemperature);
  BindModeBox(BackLight, kModeBackLight);
  BindModeBox(AMPM, kMode12HourDisplay);
  // The bits are looked up at toggle time, so after a model change the same box touches the new
  // model's bits.
  connect(CkBxDiag, &QCheckBox::toggled, this,
          [this](bool checked) { ModeBoxClick(DiagnosticsBits(RecorderModel), checked); });
  connect(LightSensor, &QCheckBox::toggled, this,
          [this](bool checked) { ModeBoxClick(LightSensorBit(RecorderModel), checked); });
  connect(cbDateDisplay, &QCheckBox::toggled, this, &TInitForm::DateDisplayClick);
  connect(sCheckBox2, &QCheckBox::toggled, this, &TInitForm::EuropeanDateClick);
  // This writes the global even during LoadControls. That is harmless there, because loading only
  // sets the box to the state the global already holds.
  connect(DisableDateChkBx, &QCheckBox::toggled, this,
          [](bool checked) { DisableTimeDisplay = checked ? 1 : 0; });
  // activated fires only on a user's choice, not on setCurrentIndex in LoadControls, so loading
  // never calls ActTypeChange.
  connect(ActType, &QComboBox::activated, this, &TInitForm::ActTypeChange);
  // idClicked comes only from clicks, which is why LoadControls calls StorageEpochPnlClick itself.
  connect(StorageEpochPnl->buttons, &QButtonGroup::idClicked, this, &TInitForm::StorageEpochPnlClick);
  connect(RBWakeUpNow, &QRadioButton::clicked, this, &TInitForm::RBWakeUpNowClick);
  connect(RBWakeUpLater, &QRadioButton::clicked, this, &TInitForm::RBWakeUpLaterClick);
  connect(sButton1, &QPushButton::clicked, this, &TInitForm::sButton1Click);
  connect(sButton2, &QPushButton::clicked, this, &TInitForm::sButton2Click);
  connect(SetCurrentTmDt, &QPushButton::clicked, this, &TInitForm::SetCurrentTmDtClick);
  connect(OK, &QPushButton::clicked, this, &TInitForm::OKClick);
  connect(Cancel, &QPushButton::clicked, this, &TInitForm::CancelClick);
  connect(Sleep, &QPushButton::clicked, this, &TInitForm::SleepClick);
}

// Records the pairing for LoadControls, then connects the box's toggles to those bits.
void TInitForm::BindModeBox(QCheckBox* box, std::uint32_t bits) {
  modeBoxes_.emplace_back(box, bits);
  connect(box, &QCheckBox::toggled, this, [this, bits](bool checked) { ModeBoxClick(bits, checked); });
}

void TInitForm::ModeBoxClick(std::uint32_t bits, bool checked) {
  // A box covering several bits is loaded as checked when any one of them is set. Without this
  // guard, loading would then set all of them.
  if (loading_) return;
  if (checked) RecorderHeader.ModeFlags |= bits;
  else RecorderHeader.ModeFlags &= ~bits;
}

// Unchecking date display also clears the European date bit and unchecks sCheckBox2. That
// re-enters EuropeanDateClick, which only clears the bit already cleared here.
void TInitForm::DateDisplayClick(bool checked) {
  if (loading_) return;
  if (checked) {
    RecorderHeader.ModeFlags |= kModeDateDisplay;
    return;
  }
  RecorderHeader.ModeFlags &= ~(kModeDateDisplay | kModeEuropeanDate);
  sCheckBox2->setChecked(false);
}

// Checking European date also sets date display and checks cbDateDisplay. Its handler then sets
// kModeDateDisplay again, which changes nothing.
void TInitForm::EuropeanDateClick(bool checked) {
  if (loading_) return;
  if (!checked) {
    RecorderHeader.ModeFlags &= ~kModeEuropeanDate;
    return;
  }
  RecorderHeader.ModeFlags |= kModeEuropeanDate | kModeDateDisplay;
  cbDateDisplay->setChecked(true);
}

void TInitForm::FormShow() {
  // Step collection shows the analog panel in place of the data modes and hides the epoch choice.
  const bool stepCollection = StepCollectionMode == 1;
  DataModePnl->setVisible(!stepCollection);
  StorageEpochPnl->setVisible(!stepCollection);
  AnalogPnl->setVisible(stepCollection);
  savedModel_ = RecorderModel;
  savedDisableTimeDisplay_ = DisableTimeDisplay;
  if (!stepCollection) {
    RecorderHeader = AppSettings.Header;
    // Diagnostics for the current model never carry over from the saved defaults; they have to be
    // chosen again on each showing.
    RecorderHeader.ModeFlags &= ~DiagnosticsBits(RecorderModel);
    // Taken before the defaults below are applied. If the settings header has ModeFlags 0, the
    // form shows Zero Crossing checked, but Cancel puts 0 back.
    savedHeader_ = RecorderHeader;
    if (RecorderHeader.ModeFlags == 0) RecorderHeader.ModeFlags = kModeZcm;
    // No check box is bound to this bit, so it cannot be cleared from this form.
    RecorderHeader.ModeFlags |= kModeTaggedRecords;
  } else {
    // Step collection edits the header it was given; Cancel must give that one back.
    savedHeader_ = RecorderHeader;
  }
  // Cleared on each showing so results from an earlier showing do not leak into this one.
  Accepted = 0;
  DeactivateRequested = 0;
  // The controls are loaded before the first refresh and before the timer starts.
  LoadControls();
  RefreshForm();
  Timer1->start();
}

void TInitForm::LoadControls() {
  loading_ = true;
  // Read once at the start; ModelSetup changes the header's flags only at the end of the load.
  const std::uint32_t flags = RecorderHeader.ModeFlags;
  ActType->setCurrentIndex(static_cast<int>(RecorderModel));
  for (const auto& [box, bits] : modeBoxes_) box->setChecked((flags & bits) != 0);
  CkBxDiag->setChecked((flags & kDiagnosticsShownBits) != 0);
  cbDateDisplay->setChecked((flags & kModeDateDisplay) != 0);
  sCheckBox2->setChecked((flags & kModeEuropeanDate) != 0);
  DisableDateChkBx->setChecked(DisableTimeDisplay != 0);
  // Stored values become combo indexes through these helpers; OKClick maps the indexes back.
  sComboBox2->setCurrentIndex(AlarmSecondsChoiceFor(WatchModeSeconds));
  sComboBox1->setCurrentIndex(WatchModeDurationChoiceFor(WatchModeDurationCode));
  if (StepCollectionMode == 0) {
    // The handler is called directly, so EpochTicks becomes the table value for the chosen index.
    // A stored value that EpochChoiceFor maps to index 2 is rewritten as kEpochChoiceTicks[2].
    StorageEpochPnl->setItemIndex(EpochChoiceFor(RecorderHeader.EpochTicks));
    StorageEpochPnlClick();
  }
  // Runs while loading_ is still set, so its setChecked calls do not reach the header through the
  // handlers.
  ModelSetup();
  loading_ = false;
}

void TInitForm::ModelSetup() {
  // Model 0 is the watch; the other models lose the watch-only functions below.
  const bool watch = RecorderModel == 0;
  std::uint32_t& flags = RecorderHeader.ModeFlags;
  CkBxUserEntry->setEnabled(watch);
  LightSensor->setEnabled(true);
  // Reloaded because the light sensor bit depends on the model, which ActTypeChange may just have
  // changed.
  LightSensor->setChecked((flags & LightSensorBit(RecorderModel)) != 0);
  CkBxPVT->setEnabled(RecorderModel != 1);
  AMPM->setEnabled(watch);
  BackLight->setEnabled(watch);
  EventBuzz->setText(watch ? QStringLiteral("Beep on Event") : QStringLiteral("Light on Event"));
  CkBxCountDown->setEnabled(watch);
  CkBxStopWatch->setEnabled(watch);
  for (QWidget* control : std::initializer_list<QWidget*>{sCheckBox2, DurationLbl, sComboBox1, sButton2, CkBxAlarm,
                                                          ManualAlarm, AlarmDurationLbl, sComboBox2})
    control->setEnabled(watch);
  WatchSet->setEnabled(true);
  cbDateDisplay->setEnabled(true);
  if (!watch) {
    // Under loading_ these calls only change the boxes. Called from ActTypeChange, the handlers
    // also clear the boxes' bits and set kMode12HourDisplay.
    for (QCheckBox* box : {CkBxUserEntry, CkBxPVT, CkBxCountDown, CkBxStopWatch}) box->setChecked(false);
    AMPM->setChecked(true);
  }
  // Whatever path led here, bits the model does not support leave the header.
  flags &= ~BitsUnsupportedBy(RecorderModel);
}

void TInitForm::RefreshForm() {
  const LocalDateTime now = clock().now();
  // The %2d pads single-digit hours with a space; 9:05:07 shows as " 9:05:07".
  CurTimeLbl->setText(QString::fromStdString(FormatText("%2d:%02d:%02d", now.hour, now.minute, now.second)));
  CurDateLbl->setText(QString::fromStdString(FormatText("%2d/%02d/%02d", now.month, now.day, now.year)));
  // The wake-up labels are filled only while Future is chosen.
  if (!RBWakeUpLater->isChecked()) return;
  WakeUpDate->setText(QString::fromStdString(SecondsToDateString(lt::WakeUpTime)));
  // Hours and minutes of the time text.
  WakeUpTime->setText(QString::fromStdString(SecondsToTimeString(lt::WakeUpTime).substr(0, 5)));
  // Set again on every tick while Future stays checked.
  WakeUpLater = 1;
}

void TInitForm::ActTypeChange() {
  RecorderModel = static_cast<std::uint32_t>(ActType->currentIndex());
  ModelSetup();
}

void TInitForm::StorageEpochPnlClick() {
  const int choice = StorageEpochPnl->ItemIndex();
  // With nothing selected (index -1), EpochTicks is left as it was.
  if (choice >= 0) RecorderHeader.EpochTicks = kEpochChoiceTicks[choice];
}

void TInitForm::RBWakeUpNowClick() {
  WakeUpPnl->hide();
  WakeUpLater = 0;
}

void TInitForm::RBWakeUpLaterClick() {
  WakeUpPnl->show();
  WakeUpLater = 1;
  WakeUpForm().ShowModal();
  // WakeUpCancelled is read after the modal wake-up window closes. setChecked does not emit
  // clicked, so RBWakeUpNowClick is called directly to hide the panel and clear WakeUpLater.
  if (WakeUpCancelled) {
    RBWakeUpNow->setChecked(true);
    RBWakeUpNowClick();
    return;
  }
  // Refreshed at once so the chosen time shows without waiting for the next tick.
  RefreshForm();
}

void TInitForm::sButton1Click() { PVTForm().ShowModal(); }

void TInitForm::sButton2Click() { AlarmSchedule().ShowModal(); }

void TInitForm::SetCurrentTmDtClick() { SetCurrentTimeDateForm().ShowModal(); }

void TInitForm::OKClick() {
  const bool stepCollection = StepCollectionMode == 1;
  // The combo choices are stored before validation, so they stay even when Continue is refused.
  WatchModeDurationCode = WatchModeDurationCodeFor(sComboBox1->currentIndex());
  WatchModeSeconds = AlarmSecondsFor(sComboBox2->currentIndex());
  // Raised to the minimum; for example a code of 3 becomes 6.
  if (PvtSettings.TrialLengthCode < kMinimumTrialLengthCode) PvtSettings.TrialLengthCode = kMinimumTrialLengthCode;
  std::uint32_t& flags = RecorderHeader.ModeFlags;
  // Analog bits are dropped before the empty test, so a header holding only analog bits counts as
  // having no mode.
  if (!stepCollection) flags &= ~kAnalogModes;
  if (flags == 0) {
    MessageDlg("One mode must be set.  Press Sleep Unit button to turn off unit", MessageKind::Warning);
    return;
  }
  // An index of -1 keeps the previous RecorderModel.
  if (ActType->currentIndex() >= 0) RecorderModel = static_cast<std::uint32_t>(ActType->currentIndex());
  if (!stepCollection) {
    // Only outside step collection do these values become the saved defaults; step collection
    // leaves AppSettings alone.
    AppSettings.Header = RecorderHeader;
    AppSettings.WatchModeDurationCode = WatchModeDurationCode;
    AppSettings.WatchModeSeconds = WatchModeSeconds;
    AppSettings.PvtSettings = PvtSettings;
    AppSettings.AlarmTable = AlarmTable;
    AppSettings.RecorderModel = RecorderModel;
    AppSettings.DisableTimeDisplay = DisableTimeDisplay;
    SaveSettings(AppSettings);
  }
  // Set before the PVT and alarm checks, so when a check keeps the form open, Accepted is already
  // 1 and the settings are already saved.
  Accepted = 1;
  if (flags & kModeReactionTest) {
    // MissingPvtEntry gives the text to show, or null when the PVT setup is complete.
    if (const char* missing = MissingPvtEntry()) {
      MessageDlg(missing, MessageKind::Warning);
      return;
    }
  }
  // The form closes when scheduled alarms are on, or no alarms exist, or the user answers Yes.
  // With 3 alarms defined and alarms off, answering No keeps the form open.
  if ((flags & kModeScheduledAlarms) || AlarmTable.Count == 0 ||
      MessageDlg("Alarm mode is disabled but there are Alarms defined.  Continue? ", MessageKind::Warning,
                 MessageButtons::YesNo) == mrYes)
    setModalResult(mrOk);
}

void TInitForm::CancelClick() {
  // Puts back the copies FormShow made. Outside step collection that header already had the
  // diagnostics bits removed.
  RecorderHeader = savedHeader_;
  RecorderModel = savedModel_;
  DisableTimeDisplay = savedDisableTimeDisplay_;
  // Continue may have been refused after it accepted (PVT entries, alarms); leaving now
  // is still a cancel.
  Accepted = 0;
  setModalResult(mrCancel);
}

void TInitForm::SleepClick() {
  // Answering Cancel leaves the header and the flags untouched.
  if (MessageDlg("Are you sure you want to deactivate the unit?  This will remove all data.",
                 MessageKind::Confirmation, MessageButtons::OkCancel) == mrCancel)
    return;
  // Every mode is replaced by the 12-hour bit alone. Nothing is saved to AppSettings;
  // DeactivateRequested tells the caller what happened.
  RecorderHeader.ModeFlags = kMode12HourDisplay;
  Accepted = 1;
  DeactivateRequested = 1;
  setModalResult(mrOk);
}

// Esc and the title bar go through CancelClick, so they also restore the header, the model and
// DisableTimeDisplay.
void TInitForm::reject() { CancelClick(); }

void TInitForm::done(int result) {
  // Whatever result ends the form through done, the one-second refresh stops here before the base
  // class closes it.
  Timer1->stop();
  PromptForm::done(result);
}

}  // namespace lt
