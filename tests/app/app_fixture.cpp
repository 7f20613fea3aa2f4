/*
 * Sets up and tears down the program-wide state that each application test runs against. The
 * constructor fixes the fake clock, points the program, data and local-settings directories at the
 * fixture's temporary folder, gives the process list an empty root, opens the debug log, installs
 * the spy services and the test main window, and clears the recording, the recorder header and the
 * demographics. The destructor removes those installs and resets the other globals it lists, so
 * each test starts from their defaults. MakeRecording builds a recording from TestChannel
 * descriptions.
 */
#include "app_fixture.h"

#include <filesystem>

#include "app/exports/export_options.h"
#include "link/serial/comm_ports.h"
#include "platform/local_settings.h"
#include "platform/process_list.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/demographics.h"
#include "recordings/dialog_continue.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"

namespace lt::test {

AppTest::AppTest() {
  // A fixed moment makes any time-stamped output the same on every run.
  clock_.setNow(LocalDateTime{2026, 12, 8, 14, 5, 9});
  Directory.ProgramDirectory = dir_.path().string();
  Directory.DataDirectory = dir_.path().string();
  SetLocalSettingsFolder(dir_.path().string());
  // An empty folder as the process-list root means a scan finds no processes.
  std::filesystem::create_directories(dir_.path() / "no-processes");
  SetProcessListRoot((dir_.path() / "no-processes").string());
  // Opened after the directories are set; Log() later reads DebugLog.TXT from the fixture folder.
  DebugLog.Open("DebugLog", 3);
  setAppServices(&services_);
  // LTMain points at the fixture's own member; the destructor sets it back to null.
  LTMain = &main_;
  DataManager = CKVXDataManager{};
  RecorderHeader = RecorderHeaderRecord{};
  DemogClear(DemogRecord);
}

AppTest::~AppTest() {
  // The pointers to members are cleared first, because services_ and main_ are destroyed only
  // after this body has run.
  LTMain = nullptr;
  setAppServices(nullptr);
  // Gives the process list the system's root again.
  SetProcessListRoot("/proc");
  DebugLog = TLogger{};
  Directory = TDirectory{};
  DataManager = CKVXDataManager{};
  RecorderHeader = RecorderHeaderRecord{};
  RecorderImage.clear();
  LastFilePath = LastFilePathRecord{};
  AppSettings = AppSettingsRecord{};
  SelectedCommPort = 0;
  ActiveCommPort = 0;
  HostDeviceKind = 0;
  RecorderModel = 0;
  GraphsShown = 0;
  HiddenTypesUnlocked = 0;
  DialogContinue = 0;
  ExportOptions = ExportOptionsRecord{};
}

void AppTest::MakeRecording(const std::vector<TestChannel>& channels, std::uint32_t epochLength) {
  // Starts from an empty manager, so channels from an earlier call are dropped.
  DataManager = CKVXDataManager{};
  DataManager.InitDataManager("Zidiravez Data File", "Test Recording", kRecordingStart);
  for (const TestChannel& c : channels) {
    ChannelHeader h;
    SetFieldText(h.tag, c.tag);
    // An empty description falls back to the tag.
    SetFieldText(h.description, c.description.empty() ? c.tag : c.description);
    SetFieldText(h.serial, "0001234");
    SetFieldText(h.firmware, "0708");
    h.type = c.type;
    h.channelClass = kClassAutoRange;
    h.epochLength = epochLength;
    DataManager.AddChannel(h, std::uint32_t(c.values.size()));
    // channelCount - 1 is the channel AddChannel just made: for the second channel it is 1.
    DataManager.AppendChannelData(DataManager.channelCount - 1, std::uint32_t(c.values.size()), c.values.data());
  }
}

std::vector<std::string> ChannelTags() {
  std::vector<std::string> tags;
  // Reads the global DataManager rather than fixture state, so it needs no fixture and is a free
  // function.
  for (int c = 0; c < DataManager.channelCount; ++c) tags.push_back(FieldText(DataManager.channels[std::size_t(c)].header.tag));
  return tags;
}

std::string AppTest::Log() const { return ReadFileBytes(dir_.file("DebugLog.TXT")); }

}  // namespace lt::test
