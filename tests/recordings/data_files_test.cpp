/*
 * Tests that CKVXDataManager saves a recording to a data file and opens it back the same. Every
 * bad file or failing step must be refused with its boxes and log lines, leaving the recording,
 * header record, demographics, working files and library state as they were. Round trips cover
 * large, empty, interval-only and long-named recordings, application areas, the header area and
 * the demographics. Failure cases spoil a saved good file through the fixture helpers, or script
 * the Ui to answer, throw or note the log at each box. Every test relies on the DataFiles
 * fixture's folders and on ScriptedUi failing any message it was not told to expect.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <sstream>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/directories.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_library.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recording_budget.h"
#include "recordings/windows/patient_demog_edit.h"
#include "support/scoped_env.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

TEST_F(DataFiles, ARecordingSavedAndOpenedAgainIsTheSame) {
  test::FillSampleRecording(*dm, 3000);
  SetHeaderAndDemographics('A', "Jane Doe");
  // Areas are given as number, size and bytes; the area 1 set here stands in the number the
  // demographics use.
  dm->appAreas[0] = {7, 5, {1, 2, 3, 4, 5}};
  dm->appAreas[1] = {95, 9, std::vector<std::uint8_t>(9, 'x')};
  dm->appAreas[2] = {1, 9, std::vector<std::uint8_t>(9, 'o')};  // an older demographics block
  dm->appAreaCount = 3;
  const auto headerBlock = EncodeRecorderHeader(RecorderHeader);
  const DemographicsRecord demographics = DemogRecord;
  {
    test::ScriptedUi script;
    ASSERT_EQ(dm->SaveDataFile(path), 0);
  }
  EXPECT_EQ(dm->channels[4].header.displayMax, 1.0f);
  EXPECT_TRUE(WorkingFilesGone());

  // The header and demographics globals are cleared and the header extension filled with 0x11. The
  // open must restore the stored part, and can be seen to leave the rest.
  RecorderHeader = RecorderHeaderRecord{};
  std::fill(std::begin(RecorderHeader.ConfigurationExtension), std::end(RecorderHeader.ConfigurationExtension),
            std::uint8_t{0x11});
  DemogClear(DemogRecord);
  auto opened = std::make_unique<CKVXDataManager>();
  {
    test::ScriptedUi script;
    ASSERT_EQ(opened->OpenDataFile(path), 0);
  }
  EXPECT_TRUE(WorkingFilesGone());

  // After the open, area 1 carries the 2048-byte demographics text that was in force at the save,
  // in place of the area 1 set before. Area 7 follows it, and area 95 does not come back.
  CKVXDataManager& expected = *dm;
  // The table comes back with the areas the file holds: 1 (the demographics now in force) and 7.
  expected.appAreas[0] = {1, 2048, std::vector<std::uint8_t>(demographics.text, demographics.text + 2048)};
  expected.appAreas[1] = {7, 5, {1, 2, 3, 4, 5}};
  expected.appAreaCount = 2;
  test::ExpectSameRecording(expected, *opened);
  EXPECT_EQ(opened->channels[0].written, 3000u);
  EXPECT_EQ(opened->channels[0].values[5], kMissingEpochValue);
  EXPECT_EQ(opened->channels[1].valid[3], 0);
  EXPECT_EQ(opened->channels[1].header.displayMax, dm->channels[1].header.displayMax);

  const auto headerAfter = EncodeRecorderHeader(RecorderHeader);
  // Only the first 128 bytes of the encoded header come back from the file; the extension beyond
  // them keeps the 0x11 set before the open.
  EXPECT_TRUE(std::equal(headerBlock.begin(), headerBlock.begin() + 128, headerAfter.begin()));
  EXPECT_EQ(RecorderHeader.ConfigurationExtension[0], 0x11);  // bytes beyond the block stay
  EXPECT_EQ(std::memcmp(DemogRecord.text, demographics.text, kDemogTextSize), 0);
  EXPECT_EQ(FieldText(DemogRecord.pname), "Jane Doe");
  EXPECT_EQ(FieldText(DemogRecord.pdob), "03/04/1950");
}

// A channel that holds no epoch saves and opens again like any other; its arrays, empty, are
// never handed to a copy.
TEST_F(DataFiles, AChannelOfNoEpochsSavesAndOpensAgain) {
  test::FillSampleRecording(*dm, 100);
  ChannelHeader empty = dm->channels[0].header;
  CopyFixedText(empty.tag, "EMPTY");
  empty.epochCount = 0;
  // The new channel copies channel 0's header with zero epochs and lands at index 5, after the
  // five channels of the sample recording.
  ASSERT_EQ(dm->AddChannel(empty, 0), 0);
  dm->SetChannelScales();
  test::ScriptedUi script;
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(path), 0);
  // The expected table is the demographics alone as area 1, which the save writes from the current
  // demographics.
  dm->appAreas[0] = {1, 2048, std::vector<std::uint8_t>(DemogRecord.text, DemogRecord.text + 2048)};
  dm->appAreaCount = 1;
  test::ExpectSameRecording(*dm, *opened);
  EXPECT_EQ(opened->channels[5].header.epochCount, 0u);
  EXPECT_TRUE(opened->channels[5].values.empty());
}

// Parts of several megabytes are held in memory kept from one save or open to the next.
TEST_F(DataFiles, LargeRecordingsSavedAndOpenedOneAfterAnotherAreTheSame) {
  // One Ui serves both passes; only the second pass finds the file of the first, so only it
  // scripts the overwrite question.
  test::ScriptedUi script;
  // 300000 epochs and then 250000: the second, smaller recording is served from memory kept from
  // the first.
  for (std::uint32_t epochs : {300'000u, 250'000u}) {
    auto saved = std::make_unique<CKVXDataManager>();
    test::FillSampleRecording(*saved, epochs);
    if (fs::exists(path)) script.expectMessage("File Exists... Overwrite?", mrYes);
    ASSERT_EQ(saved->SaveDataFile(path), 0);
    auto opened = std::make_unique<CKVXDataManager>();
    ASSERT_EQ(opened->OpenDataFile(path), 0);
    // The demographics come back as area 1.
    saved->appAreas[0] = {1, 2048, std::vector<std::uint8_t>(DemogRecord.text, DemogRecord.text + 2048)};
    saved->appAreaCount = 1;
    test::ExpectSameRecording(*saved, *opened);
  }
}

// Files saved before were deflated by zlib through libzip: they open as they did.
TEST_F(DataFiles, AFilePackedTheEarlierWayOpensTheSame) {
  // The saved file is unpacked into its two parts and repacked the earlier way. The bytes must
  // differ, so the open really reads the other packing.
  test::FillSampleRecording(*dm, 3000);
  test::ScriptedUi script;
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  auto savedNow = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(savedNow->OpenDataFile(path), 0);
  const std::string ours = test::ReadFileBytes(path);
  {
    test::ScopedTempDir work;
    ASSERT_EQ(KvxUnpack(test::At(work.file("d")), test::At(work.file("h")), path), 0);
    test::PackTheEarlierWay(work.file("d"), work.file("h"), path);
  }
  ASSERT_NE(test::ReadFileBytes(path), ours);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(path), 0);
  test::ExpectSameRecording(*savedNow, *opened);
}

// The save's temporary file beside the target has a short name of its own, so a target
// whose name has the longest legal length saves (and opens) like any other.
TEST_F(DataFiles, AFileNameOfTheLongestLegalLengthSaves) {
  // 236 characters plus the four of the extension give a 240-character name.
  const std::string longPath = dir.file(std::string(240 - 4, 'n') + ".kvx");
  test::FillSampleRecording(*dm, 100);
  test::ScriptedUi script;
  ASSERT_EQ(dm->SaveDataFile(longPath), 0);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(longPath), 0);
  EXPECT_EQ(opened->channelCount, dm->channelCount);
  // Any entry whose name starts with a dot is taken as a temporary file the save left behind.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file was left";
}

TEST_F(DataFiles, SavingLogsEachStep) {
  test::FillSampleRecording(*dm, 10);
  // Only the first channel is saved, which keeps the log to one Add Channel and one putdata line.
  dm->channelCount = 1;
  // A table holding one area number twice: the second write fails, is logged, and the save goes on.
  dm->appAreas[0] = {7, 3, {1, 2, 3}};
  dm->appAreas[1] = {7, 3, {4, 5, 6}};
  dm->appAreaCount = 2;
  test::ScriptedUi script;
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  // The failed area write is logged between Application Areas and Add Channel, and the save still
  // runs through zip, the write and Save finished.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "1:KVXDataManager:Saving " + path,
                            "5:KVXDataManager:KVX Make",
                            "5:KVXDataManager:KVX open",
                            "5:KVXDataManager:Application Areas",
                            "1:Error Writing Application Areas",
                            "5:KVXDataManager:Add Channel",
                            "5:KVXDataManager:KVX putdata",
                            "5:KVXDataManager:KVX close",
                            "5:KVXDataManager:KVX zip",
                            "1:Writing File " + path,
                            "5:KVXDataManager:Save finished",
                        }));
  EXPECT_NE(test::ReadFileBytes(dir.file("DebugLog.TXT")).find("KVX close\n\n"), std::string::npos);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(path), 0);
  // Of the duplicate area 7, only the bytes of the first write are stored.
  ASSERT_EQ(opened->appAreaCount, 2);  // the demographics and the first area 7
  EXPECT_EQ(opened->appAreas[1].data, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(DataFiles, OverwriteIsAskedAndNoLeavesTheFile) {
  test::FillSampleRecording(*dm, 10);
  test::WriteFileBytes(path, "existing");
  {
    test::ScriptedUi script;
    // Answering No brings a warning box and a return of -1; the existing file keeps its bytes, and
    // the abort is logged.
    script.expectMessage("File Exists... Overwrite?", mrNo).expectMessage("File Saving Aborted");
    EXPECT_EQ(dm->SaveDataFile(path), -1);
    EXPECT_EQ(script.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(script.messages[1].kind, MessageKind::Warning);
  }
  EXPECT_EQ(test::ReadFileBytes(path), "existing");
  EXPECT_EQ(LogLines().back(), "1:KVXDataManager:File Saving Aborted");
  {
    test::ScriptedUi script;
    script.expectMessage("File Exists... Overwrite?", mrYes);
    EXPECT_EQ(dm->SaveDataFile(path), 0);
  }
  // kvxkvx returns 0 for the overwritten file, so it is now a data file.
  EXPECT_EQ(kvxkvx(path), 0);
  test::ScriptedUi none;
  // For a file that does not exist, ConfirmOverwrite returns 1 with no box, since the Ui named
  // none has nothing scripted.
  EXPECT_EQ(dm->ConfirmOverwrite(dir.file("absent.kvx")), 1);
}

TEST_F(DataFiles, HiddenTypeIsSavedOnlyOnceUnlocked) {
  test::FillSampleRecording(*dm, 100);
  // ZCM, then a hidden-type channel, then the sleep blocks: numbers given to the
  // library count only the channels written.
  dm->channels[1].header.type = kTypeHidden;
  dm->channels[2] = dm->channels[4];
  dm->channelCount = 3;
  // Locked, the hidden channel is left out and the sleep blocks become channel 1 of the file;
  // unlocked, all three are written.
  for (std::uint8_t unlocked : {0, 1}) {
    HiddenTypesUnlocked = unlocked;
    test::ScriptedUi script;
    script.allowAnyMessage(mrYes);
    ASSERT_EQ(dm->SaveDataFile(path), 0);
    auto opened = std::make_unique<CKVXDataManager>();
    ASSERT_EQ(opened->OpenDataFile(path), 0);
    ASSERT_EQ(opened->channelCount, unlocked ? 3 : 2);
    const ChannelRecord& blocks = opened->channels[unlocked ? 2 : 1];
    EXPECT_EQ(blocks.header.type, kTypeSleepBlocks);
    EXPECT_EQ(blocks.header.intervalCount, 1);
    // The interval starts at 600 in both passes, so leaving out a channel shifts only the index,
    // not the data.
    EXPECT_EQ(blocks.intervalStarts[0], 600u);
    EXPECT_EQ(blocks.header.epochCount, 100u);
    EXPECT_EQ(blocks.valid[10], 1);
  }
}

TEST_F(DataFiles, SavingAnIntervalChannelLeavesItInMemoryAsItWas) {
  test::FillSampleRecording(*dm, 2880);
  const ChannelHeader before = dm->channels[4].header;
  test::ScriptedUi script;
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  // The save must leave channel 4's epoch count, epoch length and interval count as they were in
  // memory; its display maximum reads 1 afterwards.
  const ChannelHeader& after = dm->channels[4].header;
  EXPECT_EQ(after.epochCount, before.epochCount);
  EXPECT_EQ(after.epochLength, before.epochLength);
  EXPECT_EQ(after.intervalCount, before.intervalCount);
  EXPECT_EQ(after.displayMax, 1.0f);
}

TEST_F(DataFiles, HeaderAreaIsTakenOnlyWhenItHasExactly128Bytes) {
  // Sizes below, at and above 128 are stored as area 0. Only exactly 128 bytes are copied into the
  // header record, so the marker becomes 'B' only for 128.
  for (std::int32_t size : {100, 128, 188}) {
    test::BuildStoredFile(path, [size] {
      const std::vector<std::uint8_t> area(static_cast<std::size_t>(size), 'B');
      kvxputarea(size, area.data(), 0);
    });
    RecorderHeader.Marker = 'A';
    test::ScriptedUi script;
    ASSERT_EQ(dm->OpenDataFile(path), 0);
    EXPECT_EQ(RecorderHeader.Marker, size == 128 ? 'B' : 'A') << size;
    EXPECT_EQ(dm->channelCount, 0);
    EXPECT_EQ(FieldText(dm->title), "Title");
  }
}

// A recording shows its own patient or none: nothing of the patient of the file opened before
// stays, also where a file's text has no line for a field or the file has no demographics at
// all; the editor then starts from what the file holds.
TEST_F(DataFiles, AFileShowsItsOwnPatientOrNone) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> save;
    const char* name;
    const char* sex;
  };
  // saveWithText clears the demographics and stores a raw text, so the file carries exactly that
  // text as its demographics.
  const auto saveWithText = [this](const char* text) {
    return [this, text](const std::string& file) {
      test::FillSampleRecording(*dm, 10);
      DemogClear(DemogRecord);
      CopyFixedText(DemogRecord.text, text);
      test::ScriptedUi script;
      ASSERT_EQ(dm->SaveDataFile(file), 0);
    };
  };
  const Case cases[] = {
      {"an empty text, as every download is saved", saveWithText(""), "", ""},
      {"no demographics area", [](const std::string& file) { test::BuildStoredFile(file, [] {}); }, "", ""},
      {"a text of two of the seven lines", saveWithText("pname=Kim Lee\r\npsex=Male\r\n"), "Kim Lee", "Male"},
  };
  // editsShown opens the editor on the current demographics and gathers its six line edits and the
  // gender box, as a user would see them.
  const auto editsShown = [] {
    TPatientDemogEdit editor;
    editor.show();
    std::vector<std::string> shown;
    for (const QLineEdit* edit : {editor.PatientNameEdit, editor.PatNumEdit, editor.DOBEdit, editor.PhysNameEdit,
                                  editor.RefFacilityEdit, editor.TechNameEdit})
      shown.push_back(edit->text().toStdString());
    shown.push_back(editor.Gender->currentText().toStdString());
    return shown;
  };
  // patient.kvx holds a full patient and is opened before each case, so any of its fields left
  // behind would show.
  const std::string patient = dir.file("patient.kvx");
  test::FillSampleRecording(*dm, 10);
  SetHeaderAndDemographics('A', "Jane Doe");
  CopyFixedText(DemogRecord.pcode, "P-17");
  CopyFixedText(DemogRecord.rdoc, "Dr. Hale");
  CopyFixedText(DemogRecord.rfac, "North Clinic");
  CopyFixedText(DemogRecord.rtech, "T. Moss");
  DemogBuild(DemogRecord);
  {
    test::ScriptedUi script;
    ASSERT_EQ(dm->SaveDataFile(patient), 0);
  }

  for (const Case& c : cases) {
    const std::string file = dir.file(std::string(c.what) + ".kvx");
    c.save(file);
    // The expected edits come from demographics holding only the case's name and sex, which is
    // what the open must leave.
    DemogClear(DemogRecord);
    CopyFixedText(DemogRecord.pname, c.name);
    CopyFixedText(DemogRecord.psex, c.sex);
    const std::vector<std::string> expectedEdits = editsShown();

    test::ScriptedUi script;
    ASSERT_EQ(dm->OpenDataFile(patient), 0) << c.what;
    ASSERT_EQ(FieldText(DemogRecord.rtech), "T. Moss") << c.what;
    ASSERT_EQ(dm->OpenDataFile(file), 0) << c.what;
    EXPECT_EQ(FieldText(DemogRecord.pname), c.name) << c.what;
    EXPECT_EQ(FieldText(DemogRecord.psex), c.sex) << c.what;
    // The five fields absent from every case's text must be empty after the open, not kept from
    // patient.kvx.
    for (const char* field : {DemogRecord.pcode, DemogRecord.pdob, DemogRecord.rdoc, DemogRecord.rfac, DemogRecord.rtech})
      EXPECT_STREQ(field, "") << c.what;
    EXPECT_EQ(editsShown(), expectedEdits) << c.what;
  }
}

TEST_F(DataFiles, UnknownCodesShowTheirText) {
  test::ScriptedUi script;
  // -13 has no text of its own and shows the generic one; -61 shows its text with a leading space.
  script.expectMessage("Unknown KVX error").expectMessage(" illegal epoch numbers");
  dm->ShowKvxError(-13);
  dm->ShowKvxError(-61);
  EXPECT_EQ(script.messages[0].kind, MessageKind::Warning);
}

TEST_F(DataFiles, AreasOfAnEarlierFileDoNotReachTheNextOne) {
  const std::string first = dir.file("first.kvx");
  // first.kvx holds areas 2 and 3; the file at path holds no area at all.
  test::BuildStoredFile(first, [] {
    const std::uint8_t bytes[3] = {1, 2, 3};
    kvxputarea(3, bytes, 2);
    kvxputarea(3, bytes, 3);
  });
  test::BuildStoredFile(path, [] {});
  test::ScriptedUi script;
  script.allowAnyMessage(mrYes);
  ASSERT_EQ(dm->OpenDataFile(first), 0);
  EXPECT_EQ(dm->appAreaCount, 2);
  ASSERT_EQ(dm->OpenDataFile(path), 0);
  // Opening the file without areas empties the table, down to the size of slot 0, instead of
  // keeping first.kvx's areas.
  EXPECT_EQ(dm->appAreaCount, 0);
  EXPECT_EQ(dm->appAreas[0].size, 0);
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  ASSERT_EQ(dm->OpenDataFile(path), 0);
  // A save writes the demographics as area 1 even from an empty table.
  ASSERT_EQ(dm->appAreaCount, 1);
  EXPECT_EQ(dm->appAreas[0].number, 1);
}

TEST_F(DataFiles, TheDemographicsAreaCarriesNothingBeyondItsText) {
  test::FillSampleRecording(*dm, 10);
  // A long name is built first and then a short one, so a leftover tail of the longer text would
  // show after the new one.
  SetHeaderAndDemographics('A', "Earlier Patient With A Long Name");
  DemogClear(DemogRecord);
  CopyFixedText(DemogRecord.pname, "B");
  DemogBuild(DemogRecord);
  test::ScriptedUi script;
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(path), 0);
  ASSERT_EQ(opened->appAreas[0].number, 1);
  const std::vector<std::uint8_t>& block = opened->appAreas[0].data;
  ASSERT_EQ(block.size(), kDemogTextSize);
  const std::string text = FieldText(DemogRecord.text);
  EXPECT_EQ(text.substr(0, 9), "pname=B\r\n");
  // Every byte after the text, up to kDemogTextSize, must be zero.
  for (std::size_t i = text.size(); i < kDemogTextSize; ++i) ASSERT_EQ(block[i], 0) << i;
}

TEST_F(BadDataFiles, DamagedContainers) {
  // Cuts at 0 and 10 bytes, at half the file and one byte short of it all fail as containers.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, good_.size() / 2, good_.size() - 1}) {
    test::WriteFileBytes(path, good_.substr(0, cut));
    ExpectRefused("cut at " + std::to_string(cut), kKvxTypeNotRecognized, "kvxkvx");
  }
  test::WriteFileBytes(path, "Not a data file\r\n");
  ExpectRefused("text file", kKvxTypeNotRecognized, "kvxkvx");
  test::WriteZip(path, {{"readme.txt", "hello"}});
  ExpectRefused("ZIP without our entries", kKvxTypeNotRecognized, "kvxkvx");
  fs::remove(path);
  // A missing file gives the open error rather than the type error.
  ExpectRefused("missing file", kKvxOpenError, "kvxkvx");
}

TEST_F(BadDataFiles, FilesThatClaimMoreThanTheyMayHold) {
  struct Case {
    const char* what;
    std::function<void(KvxHeadersPart&, std::vector<std::uint8_t>&)> alter;
    int code;
    const char* function;
  };
  // headerOf and setHeader decode and re-encode one channel's header, so a case changes one field
  // and keeps the rest.
  auto headerOf = [](KvxHeadersPart& p, int k) -> ChannelHeader {
    return DecodeChannelHeader(p.channels[static_cast<std::size_t>(k)].header.data());
  };
  auto setHeader = [](KvxHeadersPart& p, int k, const ChannelHeader& h) {
    p.channels[static_cast<std::size_t>(k)].header = EncodeChannelHeader(h);
  };
  // Each case breaks one declared count or size. The function named is where the library finds it:
  // directory counts in kvxopen, channel header counts once that channel is read.
  const Case cases[] = {
      {"35 channels",
       [](KvxHeadersPart& p, auto&) {
         // 35 copies of channel 0 go past the channel limit.
         p.channels.resize(35, p.channels[0]);
         p.master.channelCount = 35;
       },
       kKvxTooManyChannels, "kvxopen"},
      {"interval count 700 in the directory",
       [](KvxHeadersPart& p, auto&) {
         p.channels[4].intervalCount = 700;
         p.channels[4].intervalEnds.resize(700);
         p.channels[4].intervalStarts.resize(700);
       },
       kKvxIllegalIntervals, "kvxopen"},
      {"interval count -1 in the directory", [](KvxHeadersPart& p, auto&) { p.channels[4].intervalCount = -1; },
       kKvxIllegalIntervals, "kvxopen"},
      {"interval count 700 in the channel header",
       [&](KvxHeadersPart& p, auto&) {
         ChannelHeader h = headerOf(p, 4);
         h.intervalCount = 700;
         setHeader(p, 4, h);
       },
       kKvxIllegalIntervals, "kvxgetinterval"},
      {"interval count -1 in the channel header",
       [&](KvxHeadersPart& p, auto&) {
         ChannelHeader h = headerOf(p, 4);
         h.intervalCount = -1;
         setHeader(p, 4, h);
       },
       kKvxIllegalIntervals, "kvxgetinterval"},
      {"5000-byte demographics area",
       [](KvxHeadersPart& p, auto&) {
         for (KvxArea& a : p.areas)
           if (a.number == 1) a.bytes.resize(5000, 'x');
       },
       kKvxBufferRequestFailed, "kvxgetarea"},
      {"huge epoch count in the directory", [](KvxHeadersPart& p, auto&) { p.channels[1].epochCount = 0xFFFFFFFFu; },
       kKvxIllegalEpochs, "kvxopen"},
      {"huge epoch count in the channel header",
       [&](KvxHeadersPart& p, auto&) {
         ChannelHeader h = headerOf(p, 2);
         h.epochCount = 0xFFFFFFFFu;
         setHeader(p, 2, h);
       },
       kKvxIllegalEpochs, "kvxgetdata"},
      {"epoch count of the header differs from the data",
       [&](KvxHeadersPart& p, auto&) {
         ChannelHeader h = headerOf(p, 3);
         // 199 is one fewer than the 200 epochs the good file's data holds.
         h.epochCount = 199;
         setHeader(p, 3, h);
       },
       kKvxIllegalEpochs, "kvxgetdata"},
      {"changed value", [](KvxHeadersPart&, std::vector<std::uint8_t>& data) { data[450] ^= 0x40; },
       kKvxDataChecksum, "kvxgetdata"},
      {"data part shorter than said", [](KvxHeadersPart&, std::vector<std::uint8_t>& data) { data.pop_back(); },
       kKvxDataChecksum, "kvxopen"},
      // Refused before any of it is inflated: the headers part tells the data part's size.
      {"data part far longer than said",
       [](KvxHeadersPart&, std::vector<std::uint8_t>& data) { data.resize(data.size() + (64u << 20), 0); },
       kKvxDataChecksum, "kvxunzip"},
      {"newer format", [](KvxHeadersPart& p, auto&) { p.version = kKvxFormatVersion + 1; }, kKvxVersionIncorrect,
       "kvxopen"},
  };
  // Each case starts again from the good file, so the cases never build on one another.
  for (const Case& c : cases) {
    Restore();
    test::AlterStoredFile(path, c.alter);
    ExpectRefused(c.what, c.code, c.function);
  }
}

// The data part is read in place, straight into the channels: the container's own CRC-32
// of the whole part is still checked, as an unpacking read would check it.
TEST_F(BadDataFiles, ADataPartThatNoLongerMatchesTheContainersChecksumIsRefused) {
  // The data part's bytes stay intact; only its recorded CRC-32 changes, in both places the
  // container keeps it.
  std::string bad = good_;
  // The entry's CRC-32 in its local header (14 bytes in) and in the central directory (16).
  auto flipCrc = [&](const std::string& signature, std::size_t nameAt, std::size_t crcAt) {
    std::size_t found = 0;
    for (std::size_t at = bad.find(signature); at != std::string::npos; at = bad.find(signature, at + 1)) {
      if (bad.compare(at + nameAt, 4, kKvxDataEntry) != 0) continue;
      bad[at + crcAt] = static_cast<char>(bad[at + crcAt] ^ 0x01);
      ++found;
    }
    // Exactly one data entry of each record kind must be found, or the offsets hit something else.
    ASSERT_EQ(found, 1u) << "entries with signature " << signature.substr(2);
  };
  flipCrc(std::string("PK\x03\x04", 4), 30, 14);
  flipCrc(std::string("PK\x01\x02", 4), 46, 16);
  test::WriteFileBytes(path, bad);
  ExpectRefused("changed checksum of the data part", kKvxDataChecksum, "kvxgetdata");
}

// The header of interval channel k, of one-second epochs.
ChannelHeader IntervalChannel(std::size_t k, std::uint32_t epochs, std::size_t intervals) {
  ChannelHeader h;
  CopyFixedText(h.tag, "SB" + std::to_string(k));
  h.type = kTypeSleepBlocks;
  h.channelClass = kClassInterval;
  h.epochLength = 1;
  h.epochCount = epochs;
  // The interval count is narrowed to the 16-bit field of the header.
  h.intervalCount = static_cast<std::int16_t>(intervals);
  return h;
}

// Interval channels of a file without a channel of values keep the epochs stored for them (a
// save stores 1024 of one second), no more than the recording lasts, however far their
// intervals reach: so the chart window and the exports, which take their length from channel
// 0, show the whole of every channel's marks.
TEST_F(DataFiles, IntervalOnlyFilesKeepTheirEpochCounts) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> channels;  // intervals, seconds
    std::uint32_t duration;
    std::uint32_t epochs;  // of every channel
  };
  // Each channel must open with 1024 epochs when the recording lasts longer (3000 s), and with the
  // duration when it is shorter (600 s).
  const Case cases[] = {
      {"one channel", {{{100, 200}}}, 3000, 1024},
      {"three channels, marks reaching 10 s, 1000 s and none", {{{0, 10}}, {{50, 1000}}, {}}, 3000, 1024},
      {"a recording shorter than the epochs stored", {{{0, 10}}, {{50, 1000}}, {}}, 600, 600},
  };
  for (const Case& c : cases) {
    dm->InitDataManager("Intervals", "Subject", 1'400'000'000u);
    for (std::size_t k = 0; k < c.channels.size(); ++k) {
      ASSERT_EQ(dm->AddChannel(IntervalChannel(k, c.duration, c.channels[k].size()), 0), 0);
      for (std::size_t i = 0; i < c.channels[k].size(); ++i) {
        dm->channels[k].intervalStarts[i] = c.channels[k][i].first;
        dm->channels[k].intervalEnds[i] = c.channels[k][i].second;
      }
      dm->duration = c.duration;
      dm->BuildIntervalChannel(static_cast<int>(k));
    }
    test::ScriptedUi script;
    script.allowAnyMessage(mrYes);  // the overwrite question of the cases after the first
    ASSERT_EQ(dm->SaveDataFile(path), 0) << c.what;
    auto opened = std::make_unique<CKVXDataManager>();
    ASSERT_EQ(opened->OpenDataFile(path), 0) << c.what;
    ASSERT_EQ(opened->channelCount, static_cast<int>(c.channels.size())) << c.what;
    for (std::size_t k = 0; k < c.channels.size(); ++k) {
      const ChannelRecord& blocks = opened->channels[k];
      EXPECT_EQ(blocks.header.epochCount, c.epochs) << c.what << ", channel " << k;
      ASSERT_EQ(blocks.values.size(), c.epochs) << c.what << ", channel " << k;
      for (std::uint32_t i = 0; i < c.epochs; ++i) {
        // An epoch counts as marked only inside an interval that ends within the kept epochs. In
        // the 600-second case, 50 to 1000 ends past 600, so none of its epochs is valid.
        const bool inside = std::any_of(c.channels[k].begin(), c.channels[k].end(), [&](const auto& iv) {
          return iv.first <= i && i < iv.second && iv.second <= c.epochs;
        });
        ASSERT_EQ(blocks.valid[i], inside ? 1 : 0) << c.what << ", channel " << k << ", epoch " << i;
      }
    }
  }
}

// What interval channels without a channel of values claim is bounded by the recording budget
// as a whole, as any file is: a count or a duration costs a file nothing.
TEST_F(BadDataFiles, IntervalOnlyFilesAreHeldToTheBudgetAsAWhole) {
  struct Case {
    const char* what;
    int channels;
    std::uint32_t claimed, duration;
    std::uint32_t epochs;  // of each channel; 0: refused
  };
  // The first two are cut to the 60-second duration, and one channel of the largest count fits.
  // Twenty-six channels of it exceed the budget and are refused with the size box.
  const Case cases[] = {
      {"the recording lasts less long than the count", 26, 1024, 60, 60},
      {"a count beyond the library's limit, a short recording", 26, 0xFFFFFFFFu, 60, 60},
      {"one channel of the library's largest count", 1, kKvxMaxEpochs, kKvxMaxEpochs, kKvxMaxEpochs},
      {"26 channels of the largest count", 26, kKvxMaxEpochs, kKvxMaxEpochs, 0},
  };
  for (const Case& c : cases) {
    test::BuildStoredFile(path, [&c] {
      for (std::uint16_t k = 0; k < c.channels; ++k) {
        // kvxaddchannel returns the index it gave the channel, which must equal k.
        ASSERT_EQ(kvxaddchannel(EncodeChannelHeader(IntervalChannel(k, c.claimed, 1))), k);
        const std::uint32_t starts[] = {10}, ends[] = {20};
        kvxsetintervalcount(1, k);
        ASSERT_EQ(kvxputinterval(ends, starts, 1, 0, k), 0);
      }
    });
    // The duration is rewritten in the stored headers after the build, so it can differ from what
    // the channels claim.
    test::AlterStoredFile(path, [&c](KvxHeadersPart& p, auto&) { p.master.duration = c.duration; });
    if (c.epochs == 0) {
      ExpectOpenChangesNothing(c.what, kKvxBufferRequestFailed,
                               {"This data file would open to 26 channels of up to 16777216 epochs, a recording of "
                                "2080 MiB; at most " +
                                std::to_string(RecordingMemoryBudget() / kMiB) +
                                " MiB are allowed (Memory/RecordingMiB). Nothing was opened."});
      continue;
    }
    test::ScriptedUi script;
    ASSERT_EQ(dm->OpenDataFile(path), 0) << c.what;
    ASSERT_EQ(dm->channelCount, c.channels) << c.what;
    for (int k = 0; k < c.channels; ++k) {
      const ChannelRecord& blocks = dm->channels[static_cast<std::size_t>(k)];
      EXPECT_EQ(blocks.header.epochCount, c.epochs) << c.what;
      ASSERT_EQ(blocks.values.size(), c.epochs) << c.what;
      // The one interval, from 10 to 20, marks exactly ten epochs, starting at epoch 10.
      EXPECT_EQ(std::count(blocks.valid.begin(), blocks.valid.end(), 1), 10) << c.what;
      EXPECT_EQ(blocks.valid[10], 1) << c.what;
    }
  }
}

// Failed saves: the box naming the library function, the error text (where the stored file
// could not be made, the step and the system's reason), the step's log line in its place
// among them, and an existing file left as it was.
TEST_F(DataFiles, FailedSavesReportTheirStepAndLeaveTheFile) {
  struct Case {
    const char* what;
    std::function<void(CKVXDataManager&, std::string& target)> arrange;
    int code;
    const char* function;
    std::string logLine;
    bool logBeforeErrorText;
    // errorText defaults to the library's text for the code; cases that could not make a file give
    // a longer text.
    std::string errorText = KvxErrorText(code);
  };
  // The TMPDIR override lives outside the loop and is reset after each case, so later cases see
  // the fixture's folder again.
  std::optional<test::ScopedEnv> goneTmp;
  const Case cases[] = {
      {"no folder for the working files",
       [this, &goneTmp](CKVXDataManager&, std::string&) { goneTmp.emplace("TMPDIR", dir.file("gone")); },
       kKvxCreateError, "kvxmake", "1:KVXDataManager:KVX Make Failed", false,
       KvxErrorText(kKvxCreateError) + ": there is no folder for temporary files: " + dir.file("gone") +
           " (named by $TMPDIR): " + std::strerror(ENOENT)},
      {"interval count beyond the library's limit",
       [](CKVXDataManager& d, std::string&) { d.channels[4].header.intervalCount = 700; }, kKvxIllegalIntervals,
       "kvxputdata", "1:KVXDataManager:Error in Function kvxputdata", false},
      {"target folder missing",
       [this](CKVXDataManager&, std::string& target) { target = dir.file("no such folder/rec.kvx"); },
       kKvxCreateError, "kvxzip", "1:kvxzip error :-5", true,
       "Could not create a new file beside " + dir.file("no such folder/rec.kvx") + ": " + std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    test::FillSampleRecording(*dm, 30);
    test::WriteFileBytes(path, "existing");
    std::string target = path;
    c.arrange(*dm, target);
    const std::size_t logBefore = LogLines().size();
    {
      LogWatchingUi script(*this);
      // The overwrite question comes only when the target is the existing file.
      if (target == path) script.expectMessage("File Exists... Overwrite?", mrYes);
      script.expectMessage(std::string("Error in Function  ") + c.function).expectMessage(c.errorText);
      EXPECT_EQ(dm->SaveDataFile(target), c.code) << c.what;
      const std::vector<std::string> log = LogLines();
      const auto at = std::find(log.begin() + static_cast<std::ptrdiff_t>(logBefore), log.end(), c.logLine);
      ASSERT_NE(at, log.end()) << c.what;
      const auto lineNumber = static_cast<std::size_t>(at - log.begin());
      const std::size_t boxes = script.logLinesAtBox.size();
      ASSERT_GE(boxes, 2u) << c.what;
      // The step's line must be logged no earlier than the box naming the function; whether it
      // comes before the error text box is the case's logBeforeErrorText.
      EXPECT_LE(script.logLinesAtBox[boxes - 2], lineNumber) << c.what << ": logged after the function's box";
      EXPECT_EQ(script.logLinesAtBox[boxes - 1] > lineNumber, c.logBeforeErrorText) << c.what;
      // The failure's line must be the last one logged.
      EXPECT_EQ(log.back(), c.logLine) << c.what << ": nothing is logged after the failure";
    }
    EXPECT_EQ(test::ReadFileBytes(path), "existing") << c.what;
    EXPECT_EQ(kvxclose(), kKvxNotOpen) << c.what << ": the library was left open";
    goneTmp.reset();
    EXPECT_TRUE(WorkingFilesGone()) << c.what;
  }
}

// A save that throws half way, with the library's file open, closes it on the way out: the
// next save and open work. The throw comes from the box of a step that failed (showing it ran
// out of memory), before the step's own close.
TEST_F(DataFiles, ASaveThatThrowsHalfWayClosesTheLibrary) {
  class BoxesRunOutOfMemory : public test::ScriptedUi {
  public:
    int message(const MessageRequest& request) override {
      // Throwing from the first error box leaves the library's file open at the throw, so only the
      // save's cleanup while unwinding can close it.
      if (request.text.starts_with("Error in Function")) throw std::bad_alloc();
      return ScriptedUi::message(request);
    }
  };
  test::FillSampleRecording(*dm, 30);
  const std::int16_t intervals = dm->channels[4].header.intervalCount;
  // One interval past the limit makes the library refuse while its file is open.
  dm->channels[4].header.intervalCount = kMaxIntervals + 1;  // refused by the library, its file open
  test::WriteFileBytes(path, "existing");
  {
    BoxesRunOutOfMemory script;
    script.expectMessage("File Exists... Overwrite?", mrYes);
    EXPECT_THROW(dm->SaveDataFile(path), std::bad_alloc);
  }
  EXPECT_EQ(test::ReadFileBytes(path), "existing");
  EXPECT_TRUE(WorkingFilesGone());

  // With the count restored, the next save and open succeed only if the throw left the library
  // closed.
  dm->channels[4].header.intervalCount = intervals;
  test::ScriptedUi script;
  script.expectMessage("File Exists... Overwrite?", mrYes);
  ASSERT_EQ(dm->SaveDataFile(path), 0);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(path), 0);
  EXPECT_EQ(opened->channelCount, dm->channelCount);
}

// Each byte of the good file is XORed with 0x21 in turn. The open must give back either the same
// recording, or a negative code with two boxes, the title untouched and no channels.
TEST_F(BadDataFiles, EveryFlippedByteIsEitherHarmlessOrRefused) {
  auto saved = std::make_unique<CKVXDataManager>();
  {
    test::ScriptedUi script;
    ASSERT_EQ(saved->OpenDataFile(path), 0);
  }
  for (std::size_t i = 0; i < good_.size(); ++i) {
    std::string bad = good_;
    bad[i] = static_cast<char>(bad[i] ^ 0x21);
    test::WriteFileBytes(path, bad);
    auto current = std::make_unique<CKVXDataManager>();
    CopyFixedText(current->title, "before");
    test::ScriptedUi script;
    script.allowAnyMessage();
    const int rc = current->OpenDataFile(path);
    if (rc == 0) {
      test::ExpectSameRecording(*saved, *current);
    } else {
      ASSERT_LT(rc, 0);
      ASSERT_EQ(script.messages.size(), 2u) << "flip at " << i;
      ASSERT_EQ(FieldText(current->title), "before") << "flip at " << i;
      ASSERT_EQ(current->channelCount, 0);
    }
    // Stops at the first failing flip, so a broken open is not reported for every byte.
    if (::testing::Test::HasFailure()) FAIL() << "flip at " << i;
  }
  EXPECT_TRUE(WorkingFilesGone());
}

}  // namespace
}  // namespace lt
