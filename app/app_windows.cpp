#include "app/app_windows.h"

#include "app/about_window.h"
#include "app/block_summary_window.h"
#include "app/file_summary.h"
#include "app/ftp_transfer_window.h"
#include "app/http_test_window.h"
#include "app/hours_slept_window.h"
#include "app/json_export.h"
#include "app/logging_level_dialogs.h"
#include "app/pvt_fix_form.h"
#include "app/step_calc_dialog.h"
#include "app/text_export.h"
#include "app/unlock_dialog.h"
#include "link/connection_prompts.h"
#include "link/download_progress.h"
#include "link/init_warning_form.h"
#include "link/irda_test_form.h"
#include "link/notice_windows.h"
#include "platform/global_form.h"
#include "recordings/facility_info_forms.h"
#include "recordings/patient_demog_edit.h"
#include "recordings/patient_demog_labels.h"
#include "recordings/sleep/sg_form.h"
#include "recordings/sleep/sleep_goal_form.h"

namespace lt {

void CreateWindows() {
  FTPTrans();
  GlobalForm<Tactsplash>::instance();
  ProgressWindow();
  IrDATestForm();
  vigisumary();
  Unlock();
  DbgLvl();
  logForm();
  txtselect();
  PatientDemogLabels();
  GlobalForm<TFacilityInfoLabels>::instance();
  GlobalForm<TFacilityInfoEdit>::instance();
  PatientDemogEdit();
  DLSleepTime();
  processing();
  HostModeML();
  AutoConnect();
  RetryAbort();
  AutoMicro();
  BlockSummary();
  StepCalc();
  PVTFixform();
  FTPInProgress();
  InitWarningForm();
  JSONselect();
  htmLtEst();
  SleepGoalForm();
  GlobalForm<TSGform>::instance();
}

}  // namespace lt
