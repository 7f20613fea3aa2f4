/*
 * Calls each window's accessor once, in the order listed, and keeps no results, so the calls count
 * only for what they do. Four windows are reached through GlobalForm<...>::instance() rather than
 * a function of their own: Tactsplash, the two facility-information forms and TSGform. Each call
 * stands alone and passes nothing to the next. A window added to the program is added here as one
 * more call, either its accessor or its GlobalForm instance, at any point that does not depend on
 * another window. Removing a line leaves that window out of this start-up pass.
 */
#include "app/app_windows.h"

#include "app/about_window.h"
#include "app/block_summary_window.h"
#include "app/file_summary.h"
#include "app/ftp_transfer_window.h"
#include "app/hours_slept_window.h"
#include "app/http_test_window.h"
#include "app/json_export.h"
#include "app/logging_level_dialogs.h"
#include "app/printing/copy_form.h"
#include "app/printing/print_progress.h"
#include "app/printing/print_selection.h"
#include "app/pvt_fix_form.h"
#include "app/step_calc_dialog.h"
#include "app/text_export.h"
#include "app/unlock_dialog.h"
#include "link/alarm_schedule_form.h"
#include "link/battery_limits_form.h"
#include "link/config_form.h"
#include "link/connection_prompts.h"
#include "link/corva_form.h"
#include "link/data_out_form.h"
#include "link/download_progress.h"
#include "link/factory_delay_form.h"
#include "link/factory_form.h"
#include "link/hour_adjust_form.h"
#include "link/inert_forms.h"
#include "link/init_complete_form.h"
#include "link/init_form.h"
#include "link/init_repeat_id_form.h"
#include "link/init_warning_form.h"
#include "link/irda_test_form.h"
#include "link/km417_form.h"
#include "link/notice_windows.h"
#include "link/pvt_form.h"
#include "link/wake_up_form.h"
#include "platform/global_form.h"
#include "recordings/facility_info_forms.h"
#include "recordings/patient_demog_edit.h"
#include "recordings/patient_demog_labels.h"
#include "recordings/sleep/sg_form.h"
#include "recordings/sleep/sleep_goal_form.h"

namespace lt {

void CreateWindows() {
  FTPTrans();
  WakeUpForm();
  MultipleChoiceEvents();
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
  GlobalForm<TFacilityInfoLabels>::instance();
  GlobalForm<TFacilityInfoEdit>::instance();
  PatientDemogEdit();
  corvaform();
  ConfigForm();
  DLSleepTime();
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
  GlobalForm<TSGform>::instance();
}

}  // namespace lt
