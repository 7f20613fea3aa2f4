// The main window's service commands: the Diagnostics menu, the hidden buttons and the
// imports of foreign files.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/windows/file_summary.h"
#include "app/windows/ftp_commands.h"
#include "app/windows/main_window.h"
#include "link/irda/irda_commands.h"
#include "link/irda/irda_connect.h"
#include "link/irda/irda_download.h"
#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/serial/serial_download.h"
#include "link/windows/battery_limits_form.h"
#include "link/windows/hour_adjust_form.h"
#include "platform/files/bounded_file.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/image_files.h"
#include "recordings/decode/kept_recorder_image.h"
#include "recordings/decode/post_processing.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/files/written_file.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/one_second_zcm_file.h"
#include "recordings/import/smartwatch_import.h"
#include "recordings/import/text_lines.h"
#include "recordings/import/wireless_file_import.h"
#include "recordings/logger.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/day_sleep_recording.h"
#include "recordings/sleep/minute_map.h"

namespace lt {

namespace {

constexpr std::int32_t kStartTimeAdjustment = -18000;  // five hours earlier
constexpr const char* kTestZcmFileName = "ZCMmov.txt";
constexpr std::size_t kTestZcmMaxValues = 9999;
// Lines of at most 100 characters and their line ends: the part of the file that can give values.
constexpr std::size_t kTestZcmMaxBytes = kTestZcmMaxValues * 102;

// The download of the main window, serial or infrared by the selected port.
int DownloadByPort() { return SelectedCommPort != -1 ? DownloadOverSerial() : IrdaDownloadUnit(IrdaLink); }

// The value of one line of the test file: the fifth number when it is above 100, else the
// fourth; false for a line that is not five numbers.
bool TestZcmValue(const std::string& line, float& value) {
  int n[5];
  if (std::sscanf(line.c_str(), "%i, %i, %i, %i, %i", &n[0], &n[1], &n[2], &n[3], &n[4]) != 5) return false;
  value = static_cast<float>(n[4] > 100 ? n[4] : n[3]);
  return true;
}

}  // namespace

void TLTMain::OpenDirectComm1Click() { DirectCommMode = 1; }

void TLTMain::downloadTest1Click() {
  // The image saved is not the recording on screen, which keeps its own header and image.
  KeptRecorderImage recording(KeptRecorderImage::Image::Replaced);
  if (DownloadByPort() == 0) {
    DebugLog.Log("Save test data Data", 1);
    SaveTestImage();
  }
  recording.PutBack();
}

void TLTMain::LoadTestData1Click() {
  ChdirDataDir();
  OpenBin.InitialDir = Directory.DataDirectory;
  if (!OpenBin.Execute()) return;
  SetDataDirFromCwd(OpenBin.FileName);
  ChdirDataDir();
  // Decoding on would present the image already in memory as the chosen file.
  ImageFileRead read = ReadImageFile(OpenBin.FileName, kHeaderBlockSize);
  if (!read.refusal.empty()) {
    RefuseImport(read.refusal);
    return;
  }
  if (UnpackImageFile(read.header, std::move(read.image)) != 0) return;
  Save1Click();
  appServices().ShowGraphs();
}

void TLTMain::EditBatteryLifeTable1Click() { BattLifeTable().ShowModal(); }

void TLTMain::AdjustStartTime1Click() {
  DataManager.start += kStartTimeAdjustment;
  HourAdjustValue = kStartTimeAdjustment;
}

void TLTMain::TemperatureScaleAdjustment1Click() {
  if (ClampTemperatureChannel() != 0) {
    MessageDlg("Temperature channel not found", MessageKind::Warning);
    return;
  }
  appServices().ShowGraphs();
}

void TLTMain::Download24hr1Click() {
  if (IrdaConnectWithRetry(IrdaLink) != 0) return;
  IrdaReadHeader(IrdaLink);
  if (IrdaXfrOnWrist(IrdaLink) == 0 && RecorderImage.size() >= kRecorderMinuteMapReplySize)
    ReadRecorderMinuteMapReply(RecorderImage.data(), RecorderMinuteMap);
  ChdirDataDir();
  const auto file = EncodeDaySleepFile(RecorderHeader, RecorderMinuteMap, SleepMinuteMap);
  // The day recording is built from the maps in memory, written or not.
  WriteUserFile(kDaySleepFileName, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  if (GraphsShown == 1) appServices().CloseGraphs();
  BuildDaySleepRecording();
  appServices().ShowGraphs();
}

void TLTMain::read24hr1Click() {
  ChdirDataDir();
  const DaySleepFileRead file = ReadDaySleepFile(kDaySleepFileName, RecorderHeader, RecorderMinuteMap, SleepMinuteMap);
  if (!file.read) {
    if (!file.refusal.empty()) MessageDlg(file.refusal, MessageKind::Warning);
    return;
  }
  // Minutes asleep while worn, walking back from the minute the recorder writes next.
  unsigned both = 0;
  int minute = RecorderMinuteMap.writeIndex;
  for (std::uint32_t n = 0; n < RecorderMinuteMap.fillCount; ++n) {
    if (MinuteMapTest(RecorderMinuteMap, minute) && MinuteMapTest(SleepMinuteMap, minute)) ++both;
    minute = minute == 0 ? kMinutesPerDay - 1 : minute - 1;
  }
  std::printf("%u", both);
}

void TLTMain::Button4Click() {
  const FileReadResult file = ReadFileHead(kTestZcmFileName, kTestZcmMaxBytes);
  if (!file.ok()) return;
  std::vector<float> values;
  LineCursor lines(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  while (values.size() < kTestZcmMaxValues) {
    const auto line = lines.Next();
    if (!line) break;
    float value = 0.0f;
    if (TestZcmValue(std::string(*line), value)) values.push_back(value);
  }
  if (GraphsShown == 1) appServices().CloseGraphs();
  DataManager.InitDataManager("Zidiravez Data File", "Quelte Test", DateTimeToSeconds(22, 53, 0, 15, 11, 2012));
  ChannelHeader h;
  SetFieldText(h.tag, "ZCM");
  SetFieldText(h.description, "Zero Crossing Mode");
  SetFieldText(h.device, "Quelte");
  h.type = kTypeZcm;
  h.channelClass = kClassAutoRange;
  h.intervalCount = 1;
  h.epochLength = 60;
  h.displayMax = 600.0f;
  const auto count = static_cast<std::uint32_t>(values.size());
  DataManager.AddChannel(h, count);
  DataManager.AppendChannelData(DataManager.channelCount - 1, count, values.data());
  DebugLog.Log("Saving", 1);
  ShowFileSummary();
  Save1Click();
  appServices().ShowGraphs();
}

void TLTMain::Button5Click() { DataManager.start = DateTimeToSeconds(22, 49, 17, 14, 8, 2019); }

void TLTMain::TB_FTPClick() { FtpTransfersCommand(); }

void TLTMain::Button6Click() { FtpTestCommand(); }

void TLTMain::Button1Click() { ImportWirelessFile(); }

void TLTMain::Import1Click() { ImportSmartwatchFile(); }

void TLTMain::SamsungTestClick() { ImportSmartwatchTestFile(); }

void TLTMain::Button7Click() { WriteOneSecondZcmFile(); }

}  // namespace lt
