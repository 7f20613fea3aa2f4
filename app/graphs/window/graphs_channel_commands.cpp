// The chart window's commands on the recording's channels: the sleep-goal reservoir
// analysis, the derived sleep and performance channels, the ZCM corrections, the step
// totals, the life-measure offset conversion and the FAST export.
#include <QLineEdit>

#include "app/exports/fast_export.h"
#include "app/graphs/value_commands.h"
#include "app/graphs/window/graphs_form.h"
#include "app/graphs/window/life_offset_form.h"
#include "link/windows/download_progress.h"
#include "platform/global_form.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/decode/zcm_scaling.h"
#include "recordings/dialog_continue.h"
#include "recordings/logger.h"
#include "recordings/sleep/sleep_channels.h"
#include "recordings/sleep/sleep_goal.h"
#include "recordings/sleep/sleep_hours_channels.h"
#include "recordings/windows/sg_form.h"

namespace lt {

// The commands that add channels end in ShowGraphs, which closes this window: it goes
// once the command has returned, and nothing of it is touched after that call.

void TGraphs::ToolButton36Click() {
  DebugLog.Log("Rest Vault Analysis", 1);
  DialogContinue = 1;
  TSGform& goalForm = GlobalForm<TSGform>::instance();
  goalForm.ShowModal();
  if (DialogContinue == 0) return;
  SleepGoalHours = goalForm.goal;
  DialogContinue = 0;
  AddSleepChannels(SleepGoalHours);
  appServices().ShowGraphs();
  appServices().SaveCommand();
}

void TGraphs::Button1Click() {
  DebugLog.Log("Sleep Channels", 1);
  AddSleepChannels(SleepGoalHours);
  appServices().ShowGraphs();
  appServices().SaveCommand();
}

void TGraphs::Button4Click() {
  DebugLog.Log("Performance Channels", 1);
  AddPerformanceChannels(1);
  appServices().ShowGraphs();
}

void TGraphs::Button2Click() {
  DebugLog.Log("Rescale ZCM", 1);
  RescaleZcmChannels();
  appServices().ShowGraphs();
}

void TGraphs::Button3Click() {
  DebugLog.Log("ZCM", 1);
  ScaleZcmChannel(recording_);
  model_->LayoutCharts();
}

void TGraphs::StepsClick() {
  DebugLog.Log("Steps", 1);
  AccumulateSteps(recording_);
}

void TGraphs::ToolButton37Click() { RunFastExport(); }

void TGraphs::ToolButton38Click() { ConvertLifeMeasureOffset(); }

void TGraphs::ConvertLifeMeasureOffset() {
  DebugLog.Log("Change Life Measures offset", 1);
  const int input = LastChannelOfType(recording_, {kLifeInputType});
  const int output = LastChannelOfType(recording_, {kLifeOutputType});
  TLifeoffsetForm form;
  form.Newoffset->setText(QString::number(kDefaultLifeOffset));
  form.ShowModal();
  const std::uint32_t offset = LifeOffsetFromText(form.Newoffset->text().toStdString());
  if (DownloadAbort == 1) {
    MessageDlg("Operation Canceled", MessageKind::Confirmation);
    return;
  }
  if (input < 0 || output < 0) {
    MessageDlg("Life Channels not found", MessageKind::Confirmation);
    return;
  }
  ConvertLifeMeasures(recording_, input, output, offset);
  MessageDlg("LM Conversion Complete", MessageKind::Confirmation);
  model_->RecountPages();
}

}  // namespace lt
