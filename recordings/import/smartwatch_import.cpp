/*
 * Builds a two-channel recording from a smartwatch export, then saves and shows it.
 * ReadSmartwatchExport reads and parses the file, converts the start and checks the size, refusing
 * before anything changes; only then are the graphs closed, the recording replaced, both channels
 * filled and the duration set.
 */
#include "recordings/import/smartwatch_import.h"

#include <array>
#include <string_view>

#include "platform/files/bounded_file.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/import/import_channels.h"
#include "recordings/import/import_dialog.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/smartwatch_export.h"
#include "recordings/logger.h"

namespace lt {

namespace {

constexpr std::uint32_t kEpochSeconds = 60;

}  // namespace

int ReadSmartwatchExport(const std::string& path, const char* lifeTag) {
  const FileReadResult read = ReadBoundedFile(path, MaxSmartwatchFileBytes());
  if (!read.ok()) return RefuseImport(FileReadErrorText(read.error));
  const auto parsed = ParseSmartwatchExport(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  if (!parsed.value) return RefuseImport(parsed.error);
  const SmartwatchExport& watch = *parsed.value;
  const auto start = CalendarToRecorderTime(watch.start);
  if (!start) return RefuseImport(kBadStartText);
  LogSkippedLines(path, watch.skippedLines);

  const auto records = static_cast<std::uint32_t>(watch.activity.size());
  // Built on each call because the second channel's tag is the caller's lifeTag; row 0 gets the
  // activity values and row 1 the life-activity values.
  const std::array<ImportChannelSpec, 2> channels{{
      {"ZCMa", "Apple Watch ZCM", 8, kClassAutoRange, 1, 600.0f},
      {lifeTag, "Life ZCM", 88, kClassAutoRange, 1, 600.0f},
  }};
  if (RefuseOversizedImport(static_cast<int>(channels.size()), records)) return -1;
  appServices().CloseGraphs();
  StartImportedRecording("AW", "Apple Watch Actigraphy", *start);
  AddImportChannels(channels, ImportDeviceTexts{"Apple Watch", "", "", "", ""}, kEpochSeconds, records);
  DataManager.AppendChannelData(0, records, watch.activity.data());
  DataManager.AppendChannelData(1, records, watch.lifeActivity.data());
  // One minute per record: 1440 records give 86400 seconds.
  DataManager.duration = records * kEpochSeconds;

  DebugLog.Log("Saving", 1);
  appServices().ShowFileSummary();
  appServices().SaveCommand();
  appServices().ShowGraphs();
  return 0;
}

void ImportSmartwatchFile() {
  const auto path = AskForImportFile("txt text file|*.txt", "*.TXT");
  if (!path) return;
  // The result is not used: a refusal has already shown its message.
  ReadSmartwatchExport(*path, "LZCM");
}

// The path has no folder, so the file is opened from the current directory.
void ImportSmartwatchTestFile() { ReadSmartwatchExport(kSmartwatchTestFileName, "ZCMl"); }

}  // namespace lt
