// The main window's file commands: Open, Save and the default save name.
#include <string>

#include "app/exports/fast_export.h"
#include "app/exports/file_names.h"
#include "app/windows/file_summary.h"
#include "app/windows/json_export_form.h"
#include "app/windows/main_window.h"
#include "app/windows/text_export_form.h"
#include "platform/files/file_replace.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/image_files.h"
#include "recordings/decode/pvt_file.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/files/written_file.h"
#include "recordings/import/heart_rate_import.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/nxr_logger_import.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"

namespace lt {

namespace {

// Values match the one-based FilterIndex the open dialog reports. kSkylarkFiles has no case of its
// own and falls through to the image-file branch.
enum OpenFilter { kKvxFiles = 1, kSkylarkFiles = 2, kNxrLoggerFiles = 3, kHeartRateFile = 4 };
// One-based indices of SaveDialog1's filters; any other index makes Save1Click return without
// writing.
enum SaveFilter { kKvxFile = 1, kTextFile = 2, kJsonFile = 3 };

// The NXR logger's sleep/wake file for the outside fatigue program: one-minute epochs.
constexpr int kFastEpochSeconds = 60;
// Channel indices in the recording built from an NXR logger file. An epoch counts as asleep only
// when the product of the two channels' values there is above zero.
constexpr std::size_t kNxrSleepChannel = 2;
constexpr std::size_t kNxrBlockChannel = 4;

// The path with everything from the first '.' of its file name on taken off.
std::string WithoutExtensions(const std::string& path) {
  // Finds where the file name begins. For "dir/a.b.c", FileNamePart gives "a.b.c", so nameStart is
  // 4 and the result is "dir/a"; dots in the directory part are kept.
  const std::size_t nameStart = path.size() - FileNamePart(path).size();
  return path.substr(0, nameStart) + CutAtFirstDot(path.substr(nameStart));
}

void RememberFile(const std::string& path) {
  const std::string name = FileNamePart(path);
  CopyFixedText(LastFilePath.fileName, name);
  // fullPath gets only the bare name without extensions here; Save1Click replaces it with the full
  // written path after a successful save.
  CopyFixedText(LastFilePath.fullPath, CutAtFirstDot(name));
}

// Copies the program directory's "temp.pvt" to target; false when temp.pvt cannot be read
// or target not written whole (which then stays as it was), and failure says why.
bool CopyPvtTrials(const std::string& target, std::string& failure) {
  // temp.pvt is named relative to the program directory, so the working directory is switched
  // before the copy.
  ChdirProgramDir();
  return ReplaceFileWithCopy(target, kPvtFileName, &failure);
}

}  // namespace

void TLTMain::TBOpenClick() {
  DebugLog.Log("Open File", 1);
  ChdirDataDir();
  OpenKVX.InitialDir = Directory.DataDirectory;
  if (!OpenKVX.Execute()) return;
  const std::string path = OpenKVX.FileName;
  // This is done before the filter branch, so the data directory follows the chosen file even when
  // reading it then fails.
  SetDataDirFromCwd(path);
  RememberFile(path);
  switch (OpenKVX.FilterIndex) {
    // A heart-rate file returns at once, so the status bar is not refreshed for it.
    case kHeartRateFile:
      ReadHeartRateFile(path);
      return;
    case kNxrLoggerFiles: OpenNxrLoggerFile(path); break;
    case kKvxFiles: OpenKvxFile(path); break;
    default: OpenImageFile(path); break;
  }
  UpdateStatusBar(*this);
}

void TLTMain::OpenNxrLoggerFile(const std::string& path) {
  DebugLog.Log("Binary File", 1);
  DebugLog.Log(path, 1);
  // If either step fails, no .ebe file is written.
  if (ReadNxrLoggerFile(path) != 0 || BuildRecordingFromNxrLogger() != 0) return;

  // Replaces the last four characters, a ".xxx" extension, with ".ebe". A path shorter than four
  // characters becomes just ".ebe".
  const std::string ebePath = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + ".ebe";
  std::string text = SleepWakeFileHead(DataManager, DataManager.start, kFastEpochSeconds);
  const ChannelRecord& sleep = DataManager.channels[kNxrSleepChannel];
  const ChannelRecord& blocks = DataManager.channels[kNxrBlockChannel];
  // The first channel's epoch count sets the number of lines. An epoch beyond what either channel
  // holds is written as awake ("0").
  const std::uint32_t epochs = DataManager.channels[0].header.epochCount;
  for (std::uint32_t i = 0; i < epochs; ++i) {
    const bool asleep = i < sleep.HeldEpochs() && i < blocks.HeldEpochs() && blocks.values[i] * sleep.values[i] > 0.0f;
    text += asleep ? "1\n" : "0\n";
  }
  // The graphs are shown only after the .ebe file is written.
  if (!WriteUserFile(ebePath, text)) return;
  appServices().ShowGraphs();
}

void TLTMain::OpenKvxFile(const std::string& path) {
  DebugLog.Log("KVX File", 1);
  DebugLog.Log(path, 1);
  if (DataManager.OpenDataFile(path) != 0) return;
  ShowFileSummary();
  appServices().ShowGraphs();
}

void TLTMain::OpenImageFile(const std::string& path) {
  DebugLog.Log("Binary File", 1);
  DebugLog.Log(path, 1);
  // This file holds the whole 188-byte header record before the image.
  ImageFileRead read = ReadImageFile(path, kRecorderHeaderSize);
  if (!read.refusal.empty()) {
    RefuseImport(read.refusal);
    return;
  }
  if (UnpackImageFile(read.header, std::move(read.image)) != 0) return;
  ShowFileSummary();
  appServices().ShowGraphs();
}

void TLTMain::Save1Click() {
  DebugLog.Log("Save File", 1);
  ChdirDataDir();
  SaveDialog1.InitialDir = Directory.DataDirectory;
  if (!SaveDialog1.Execute()) return;
  SetDataDirFromCwd(SaveDialog1.FileName);
  // The chosen extension is dropped and the filter's own extension is appended, so "run.old.txt"
  // saved under the KVX filter becomes "run.kvx".
  std::string path = WithoutExtensions(SaveDialog1.FileName);
  switch (SaveDialog1.FilterIndex) {
    case kKvxFile:
      path += ".kvx";
      RememberFile(path);
      DebugLog.Log(path, 1);
      // The data manager has told the user why the file was not written.
      if (DataManager.SaveDataFile(path) != 0) return;
      // In reaction-test mode the trials file is copied beside the .kvx. If that copy fails, "File
      // Written" is not shown, although the .kvx has been written.
      if ((RecorderHeader.ModeFlags & kModeReactionTest) && !SavePvtFile(path)) return;
      break;
    case kTextFile:
      path += ".txt";
      if (!SaveTextFile(path, 0)) return;
      break;
    case kJsonFile:
      path += ".JSON";
      if (!WriteJsonFile(path, 0)) return;
      break;
    default: return;
  }
  MessageDlg("File Written", MessageKind::Confirmation);
  // Reached only after a successful write; fullPath then holds the written path with its
  // extension.
  CopyFixedText(LastFilePath.fullPath, path);
}

bool TLTMain::SavePvtFile(const std::string& kvxPath) {
  DebugLog.Log("Save PVT File", 1);
  // Save1Click passes a path ending in ".kvx", so cutting four characters swaps the extension:
  // "dir/run.kvx" gives "dir/run.pvt".
  const std::string pvtPath = kvxPath.substr(0, kvxPath.size() - 4) + ".pvt";
  std::string failure;
  if (CopyPvtTrials(pvtPath, failure)) return true;
  DebugLog.Log("Error Writing PVT file", 1);
  DebugLog.Log(failure, 1);
  MessageDlg("Error Writing PVT file\n" + failure, MessageKind::Error);
  return false;
}

// The name is derived from the recording now open and is offered by the next save dialog.
void TLTMain::MakeDefaultFileName() { SaveDialog1.FileName = MakeBinaryImageFileName(DataManager); }

}  // namespace lt
