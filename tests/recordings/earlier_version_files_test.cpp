// Data files that earlier versions of the program saved open as those versions opened them:
// every value and valid flag, interval, channel header, application area (the recorder header
// in area 0, the demographics in area 1) and demographics field. Each file is opened into a
// recording of another patient and recorder, so that nothing of those may show through (where
// a file's demographics text is empty, those versions still showed the patient before).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "earlier_version_recordings.h"
#include "kvx_fixtures.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/recorder_header.h"
#include "support/scripted_ui.h"
#include "support/source_tree.h"

namespace lt {
namespace {

std::string FixturePath(const char* version, const test::EarlierRecording& recording) {
  return test::SourceTreePath(std::string("tests/recordings/fixtures/earlier_versions/") + version + "-" +
                              recording.name + ".kvx");
}

class EarlierVersionFiles : public ::testing::Test {
protected:
  ~EarlierVersionFiles() override {
    RecorderHeader = RecorderHeaderRecord{};
    DemogClear(DemogRecord);
  }

  static void ExpectOpensAsSaved(const char* version, const test::EarlierRecording& recording) {
    SCOPED_TRACE(FixturePath(version, recording));
    auto expected = std::make_unique<CKVXDataManager>();
    recording.build(*expected);
    const auto header = EncodeRecorderHeader(RecorderHeader);
    const DemographicsRecord demographics = DemogRecord;
    // The table gives back the areas of the file: the demographics as saved and the areas of the
    // file opened before it that the save wrote back (all but the analysis range).
    std::vector<ApplicationArea> areas = {
        {kDemographicsArea, static_cast<std::int32_t>(kDemogTextSize),
         std::vector<std::uint8_t>(demographics.text, demographics.text + kDemogTextSize)}};
    for (int i = 0; i < expected->appAreaCount; ++i) {
      const ApplicationArea& area = expected->appAreas[static_cast<std::size_t>(i)];
      if (area.number != kDemographicsArea && area.number != kAnalysisRangeArea) areas.push_back(area);
    }
    std::sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    std::copy(areas.begin(), areas.end(), expected->appAreas.begin());
    expected->appAreaCount = static_cast<std::int32_t>(areas.size());

    // Another recorder and another patient in use, and a recording whose arrays the open may reuse.
    RecorderHeader = RecorderHeaderRecord{};
    RecorderHeader.Marker = 'A';
    RecorderHeader.SerialNumber = 9999999;
    SetFieldText(RecorderHeader.SubjectId, "Someone else");
    DemogClear(DemogRecord);
    CopyFixedText(DemogRecord.pname, "Someone else");
    CopyFixedText(DemogRecord.pcode, "X-1");
    CopyFixedText(DemogRecord.psex, "Male");
    CopyFixedText(DemogRecord.pdob, "01/01/1901");
    CopyFixedText(DemogRecord.rdoc, "Dr. Else");
    CopyFixedText(DemogRecord.rfac, "Elsewhere");
    CopyFixedText(DemogRecord.rtech, "Someone");
    DemogBuild(DemogRecord);
    auto opened = std::make_unique<CKVXDataManager>();
    test::FillSampleRecording(*opened, 2000);

    test::ScriptedUi script;
    ASSERT_EQ(opened->OpenDataFile(FixturePath(version, recording)), 0);
    ASSERT_EQ(opened->channelCount, expected->channelCount);
    for (int k = 0; k < expected->channelCount; ++k)
      EXPECT_EQ(opened->channels[static_cast<std::size_t>(k)].header.epochCount,
                expected->channels[static_cast<std::size_t>(k)].header.epochCount)
          << "epochs of channel " << k;
    test::ExpectSameRecording(*expected, *opened);
    const auto headerOpened = EncodeRecorderHeader(RecorderHeader);
    EXPECT_TRUE(std::equal(header.begin(), header.begin() + kHeaderBlockSize, headerOpened.begin())) << "area 0";
    EXPECT_EQ(std::memcmp(DemogRecord.text, demographics.text, kDemogTextSize), 0) << "area 1";
    EXPECT_EQ(FieldText(DemogRecord.pname), FieldText(demographics.pname));
    EXPECT_EQ(FieldText(DemogRecord.pcode), FieldText(demographics.pcode));
    EXPECT_EQ(FieldText(DemogRecord.psex), FieldText(demographics.psex));
    EXPECT_EQ(FieldText(DemogRecord.pdob), FieldText(demographics.pdob));
    EXPECT_EQ(FieldText(DemogRecord.rdoc), FieldText(demographics.rdoc));
    EXPECT_EQ(FieldText(DemogRecord.rfac), FieldText(demographics.rfac));
    EXPECT_EQ(FieldText(DemogRecord.rtech), FieldText(demographics.rtech));
  }

  static void ExpectAllOpenAsSaved(bool intervalsOnly) {
    for (const char* version : test::kEarlierVersions)
      for (const test::EarlierRecording& recording : test::EarlierRecordings())
        if (recording.intervalsOnly == intervalsOnly) ExpectOpensAsSaved(version, recording);
  }
};

TEST_F(EarlierVersionFiles, FilesWithChannelsOfValuesOpenAsSaved) { ExpectAllOpenAsSaved(false); }

// Each interval channel of a file without a channel of values takes the epoch count stored
// with it, no more than the recording lasts, however far its intervals reach.
TEST_F(EarlierVersionFiles, IntervalChannelsAloneKeepTheirStoredEpochCounts) { ExpectAllOpenAsSaved(true); }

}  // namespace
}  // namespace lt
