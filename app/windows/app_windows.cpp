/*
 * Calls the accessor of each window in one fixed order, so the windows come into being in that
 * order at start-up. Most windows are reached through a named accessor. The about window, the two
 * facility windows and TSGform have none here, so their GlobalForm instances are asked for
 * directly. Moving a call changes which window exists before another, which matters for any window
 * that reaches for a sibling while it is built.
 */
#include "app/windows/app_windows.h"

#include "app/graphs/printing/windows/copy_form.h"
#include "app/graphs/printing/windows/print_progress.h"
#include "app/graphs/printing/windows/print_selection.h"
#include "app/windows/about_window.h"
#include "app/windows/block_summary_window.h"
#include "app/windows/file_summary.h"
#include "app/windows/ftp_transfer_window.h"
#include "app/windows/hours_slept_window.h"
#include "app/windows/http_test_window.h"
#include "app/windows/json_export_form.h"
#include "app/windows/logging_level_dialogs.h"
#include "app/windows/pvt_fix_form.h"
#include "app/windows/step_calc_dialog.h"
#include "app/windows/text_export_form.h"
#include "app/windows/unlock_dialog.h"
#include "link/windows/alarm_schedule_form.h"
#include "link/windows/battery_limits_form.h"
#include "link/windows/config_form.h"
#include "link/windows/connection_prompts.h"
#include "link/windows/corva_form.h"
#include "link/windows/data_out_form.h"
#include "link/windows/download_progress.h"
#include "link/windows/factory_delay_form.h"
#include "link/windows/factory_form.h"
#include "link/windows/hour_adjust_form.h"
#include "link/windows/inert_forms.h"
#include "link/windows/init_complete_form.h"
#include "link/windows/init_form.h"
#include "link/windows/init_repeat_id_form.h"
#include "link/windows/init_warning_form.h"
#include "link/windows/irda_test_form.h"
#include "link/windows/km417_form.h"
#include "link/windows/notice_windows.h"
#include "link/windows/pvt_form.h"
#include "link/windows/wake_up_form.h"
#include "platform/global_form.h"
#include "recordings/windows/facility_info_forms.h"
#include "recordings/windows/patient_demog_edit.h"
#include "recordings/windows/patient_demog_labels.h"
#include "recordings/windows/sg_form.h"
#include "recordings/windows/sleep_goal_form.h"

namespace lt {

void CreateWindows() {
  FTPTrans();
  WakeUpForm();
  MultipleChoiceEvents();
  // The about window made here is a shared instance; MainAppServices::ShowAboutBox builds a
  // separate local one for each call and does not use it.
  GlobalForm<Tactsplash>::instance();
  InitForm();
  SetCurrentTimeDateForm();
  ProgressWindow();
  PVTForm();
  PrintSel();
  copyfrm();
  pform();
  IrDATestForm();
  AlarmEdit();
  AlarmSchedule();
  vigisumary();
  InitComplete();
  initrepeatID();
  Unlock();
  DbgLvl();
  logForm();
  BattLifeTable();
  txtselect();
  PIMComp();
  PatientDemogLabels();
  // Both facility forms go through GlobalForm directly, labels before the edit form.
  GlobalForm<TFacilityInfoLabels>::instance();
  GlobalForm<TFacilityInfoEdit>::instance();
  PatientDemogEdit();
  corvaform();
  ConfigForm();
  DLSleepTime();
  // The window returned here is the one MainAppServices shows and hides for please-wait.
  processing();
  HostModeML();
  AutoConnect();
  RetryAbort();
  AutoMicro();
  BlockSummary();
  StepCalc();
  HourAdjust();
  FactoryFW();
  DataOut();
  FactoryDelay();
  PVTFixform();
  FTPInProgress();
  InitWarningForm();
  JSONselect();
  KM417Form();
  htmLtEst();
  SleepGoalForm();
  // TSGform comes last, after SleepGoalForm.
  GlobalForm<TSGform>::instance();
}

}  // namespace lt
