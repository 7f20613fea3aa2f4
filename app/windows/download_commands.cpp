// The main window's download commands: the main road from a recorder's memory to a
// saved, charted recording, and the infrared download that files a report at once and
// hands its sleep to the outside fatigue program.
#include <string>

#include "app/exports/fast_export.h"
#include "app/windows/file_summary.h"
#include "app/windows/main_window.h"
#include "link/download_for_decoding.h"
#include "link/irda/irda_download.h"
#include "link/irda/irda_link.h"
#include "link/serial/serial_download.h"
#include "platform/pump.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/sleep/sleep_channels.h"
#include "recordings/sleep/sleep_goal.h"
#include "recordings/sleep/sleep_hours_channels.h"
#include "recordings/windows/patient_demog_edit.h"

namespace lt {

void TLTMain::TBDnldClick() {
  const int result = DownloadForDecoding([] { return SelectedCommPort != -1 ? DownloadOverSerial() : IrdaDownloadUnit(IrdaLink); });
  if (result != 0) return;

  // The chart window must not draw the recording while it is being replaced.
  if (GraphsShown == 1) appServices().CloseGraphs();
  DebugLog.Log("Unpack", 1);
  if (UnpackImage() != 0) return;
  if (RecorderHeader.ModeFlags & kModeSleepGoal) AddSleepChannels(SleepGoalHours);
  DebugLog.Log("Saving", 1);
  MakeDefaultFileName();
  if (AppSettings.Options & kOptionDemographicsAfterDownload) PatientDemogEdit().ShowModal();
  ShowFileSummary();
  Save1Click();
  appServices().ShowGraphs();
}

void TLTMain::Button2Click() {
  if (DownloadForDecoding([] { return IrdaDownloadUnit(IrdaLink); }) != 0) return;
  if (GraphsShown == 1) appServices().CloseGraphs();
  DebugLog.Log("Unpack", 1);
  pump().processMessages();
  if (UnpackImage() != 0) return;
  DebugLog.Log("Saving", 1);
  MakeDefaultFileName();
  AddPerformanceChannels(0);
  const std::string name = SaveDialog1.FileName;
  CopyFixedText(LastFilePath.fullPath, name);
  DataManager.SaveDataFile(Directory.ProgramDirectory + "/Data Folder/" + name + ".KVX");
  CopyFixedText(LastFilePath.fullPath, name);
  RunFastExport();
}

}  // namespace lt
