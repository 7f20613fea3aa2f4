#pragma once
// The fixtures of the data-file tests: a program folder with the log, a temporary folder of
// its own (to see working files go), the global records; and, for bad input, a good file to
// spoil and the check that a refused open changes nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kvx_fixtures.h"
#include "platform/local_settings.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/directories.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_library.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recording_budget.h"
#include "support/scoped_env.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {

// Everything a save or an open touches: a current folder that is also the program
// folder (for the log), a temporary folder of its own (to see working files go),
// the log at level 5, and the global records.
class DataFiles : public ::testing::Test {
protected:
  DataFiles() {
    std::filesystem::create_directory(tmp_);
    Directory.ProgramDirectory = dir.path().string();
    DebugLog.Open("DebugLog", 5);
    DemogClear(DemogRecord);
    RecorderHeader = RecorderHeaderRecord{};
    HiddenTypesUnlocked = 0;
  }
  ~DataFiles() override {
    DebugLog = TLogger{};
    Directory = TDirectory{};
    DemogClear(DemogRecord);
    RecorderHeader = RecorderHeaderRecord{};
    HiddenTypesUnlocked = 0;
  }

  // The log's texts after the stamp, as "<level>:<text>".
  std::vector<std::string> LogLines() {
    std::istringstream in(test::ReadFileBytes(dir.file("DebugLog.TXT")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(" Level ");
      if (at == std::string::npos) continue;
      const int level = line[at + 7] - '0';
      lines.push_back(std::to_string(level) + ":" + line.substr(at + 9 + static_cast<std::size_t>(level)));
    }
    return lines;
  }

  bool WorkingFilesGone() { return std::filesystem::is_empty(tmp_); }

  // A scripted Ui that notes, at each box, how many log lines had been written: to
  // see where a failure's log line falls among its two boxes.
  class LogWatchingUi : public test::ScriptedUi {
  public:
    explicit LogWatchingUi(DataFiles& files) : files_(files) {}
    int message(const MessageRequest& request) override {
      logLinesAtBox.push_back(files_.LogLines().size());
      return ScriptedUi::message(request);
    }
    std::vector<std::size_t> logLinesAtBox;

  private:
    DataFiles& files_;
  };

  void SetHeaderAndDemographics(char marker, const char* name) {
    RecorderHeader.Marker = static_cast<std::uint8_t>(marker);
    RecorderHeader.SerialNumber = 1234567;
    RecorderHeader.ModeFlags = 0x80000001u;
    SetFieldText(RecorderHeader.SubjectId, "Subject 7");
    std::fill(std::begin(RecorderHeader.ConfigurationExtension), std::end(RecorderHeader.ConfigurationExtension),
              std::uint8_t{0xEE});
    CopyFixedText(DemogRecord.pname, name);
    CopyFixedText(DemogRecord.psex, "Female");
    CopyFixedText(DemogRecord.pdob, "03/04/1950");
    DemogBuild(DemogRecord);
  }

  test::ScopedTempDir dir;
  std::string path = dir.file("recording.kvx");
  std::string tmp_ = dir.file("tmp");
  std::unique_ptr<CKVXDataManager> dm = std::make_unique<CKVXDataManager>();
  test::ScopedEnv tmpEnv_{"TMPDIR", tmp_};
};

// Data files under a recording budget of the test's own: the default until SetBudgetMiB.
class BudgetedDataFiles : public DataFiles {
protected:
  BudgetedDataFiles() { SetLocalSettingsFolder(dir.path().string()); }
  void SetBudgetMiB(int mib) { SetLocalSetting(kRecordingBudgetKey, std::to_string(mib)); }
};

// Bad input: each case gives the library's code in the two boxes and leaves the
// recording, the header record and the demographics as they were.
class BadDataFiles : public DataFiles {
protected:
  void SetUp() override {
    test::FillSampleRecording(*dm, 200);
    test::ScriptedUi script;
    ASSERT_EQ(dm->SaveDataFile(path), 0);
    good_ = test::ReadFileBytes(path);
  }

  // Opening path gives the library's code, the box naming the function and the error text,
  // and changes nothing.
  void ExpectRefused(const std::string& what, int code, const char* function) {
    const std::size_t logBefore = LogLines().size();
    const std::vector<std::size_t> logLinesAtBox =
        ExpectOpenChangesNothing(what, code, {std::string("Error in Function  ") + function, KvxErrorText(code)});
    // Only a failed channel read logs, between the box naming the function and the error text.
    const std::string fn = function;
    const bool logs = fn == "kvxgetchannel" || fn == "kvxgetinterval" || fn == "kvxgetdata";
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), logBefore + (logs ? 1 : 0)) << what;
    if (logs) {
      EXPECT_EQ(log.back(), "1:KVXDataManager:Error in Function  " + fn) << what;
      EXPECT_EQ(logLinesAtBox, (std::vector<std::size_t>{logBefore, logBefore + 1})) << what;
    }
  }

  // Opening path into a recording that holds something gives code and shows the boxes
  // given, and leaves the recording, the header record and the demographics as they were,
  // no working file and the library closed. The log lines written at each box.
  std::vector<std::size_t> ExpectOpenChangesNothing(const std::string& what, int code,
                                                    const std::vector<std::string>& boxes) {
    auto current = std::make_unique<CKVXDataManager>();
    test::FillSampleRecording(*current, 50);
    InitDataManagerTitle(*current);
    const auto snapshot = std::make_unique<CKVXDataManager>(*current);
    SetHeaderAndDemographics('Z', "Before");
    const auto headerBefore = EncodeRecorderHeader(RecorderHeader);
    const DemographicsRecord demographicsBefore = DemogRecord;
    LogWatchingUi script(*this);
    for (const std::string& box : boxes) script.expectMessage(box);
    EXPECT_EQ(current->OpenDataFile(path), code) << what;
    test::ExpectSameRecording(*snapshot, *current);
    EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), headerBefore) << what;
    EXPECT_EQ(std::memcmp(&DemogRecord.text, &demographicsBefore.text, kDemogTextSize), 0) << what;
    EXPECT_EQ(FieldText(DemogRecord.pname), "Before") << what;
    EXPECT_TRUE(WorkingFilesGone()) << what;
    EXPECT_EQ(kvxclose(), kKvxNotOpen) << what << ": the library was left open";
    return script.logLinesAtBox;
  }

  static void InitDataManagerTitle(CKVXDataManager& d) { CopyFixedText(d.title, "Recording before"); }

  void Restore() { test::WriteFileBytes(path, good_); }
  std::string good_;
};


}  // namespace lt
