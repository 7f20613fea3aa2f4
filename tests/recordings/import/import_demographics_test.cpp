// A file imported as a new recording names no patient: the demographics of the recording it
// replaces are cleared with it, so neither the windows nor the save show another patient's
// identity. A heart-rate file adds a channel to the recording in use, whose patient stays.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "byte_builder.h"
#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/import/heart_rate_import.h"
#include "recordings/import/nxr_logger_import.h"
#include "recordings/import/smartwatch_import.h"
#include "recordings/import/wireless_file_import.h"

namespace lt {
namespace {

using test::ByteBuilder;
using test::kRecorderEpochUnixSeconds;

constexpr std::uint32_t kStart = 1'262'304'000;  // 2020-01-01 00:00:00 recorder time

class ImportDemographics : public test::ImportTest {
protected:
  ~ImportDemographics() override {
    DataManager = CKVXDataManager{};
    DemogClear(DemogRecord);
  }

  std::string Write(const std::string& bytes, const char* name) {
    test::WriteFileBytes(dir_.file(name), bytes);
    return dir_.file(name);
  }

  // The recording in use: one channel of a patient's.
  static void PatientsRecording() {
    DataManager.InitDataManager("Before", "", kStart);
    ChannelHeader h;
    h.epochLength = 60;
    h.epochCount = 10;
    DataManager.AddChannel(h, 10);
    DemogClear(DemogRecord);
    std::snprintf(DemogRecord.text, kDemogTextSize,
                  "pname=Ada Patient\r\npcode=P-17\r\npsex=Female\r\npdob=01/02/1950\r\nrdoc=Dr A\r\nrfac=Clinic A\r\n"
                  "rtech=Tech A\r\n");
    DemogParse(DemogRecord);
  }
};

TEST_F(ImportDemographics, ANewRecordingHasNoPatientAndAnAddedChannelKeepsIt) {
  struct Importer {
    const char* name;
    bool newRecording;
    std::function<int()> import;
  };
  const Importer importers[] = {
      {"wireless", true,
       [this] {
         ByteBuilder b;
         b.u32(1234567).i64(kRecorderEpochUnixSeconds + kStart).f32(60.0f).u32(2).u16(1).u16(2).u16(3).u16(4);
         return ReadWirelessFile(Write(b.text(), "ble.bin"));
       }},
      {"smartwatch", true,
       [this] {
         const std::string text = "Apple Watch\nexport\n1.25\nsubject\n2019-08-16 10:30:00\nactivity,life\n12,3\n";
         return ReadSmartwatchExport(Write(text, "watch.txt"), "LZCM");
       }},
      {"NXR logger", true,
       [this] {
         ByteBuilder b;
         b.u64((kRecorderEpochUnixSeconds + kStart) * 1000ull).u64(1).zeros(24).i16(5).i16(873).i16(1).i16(3).i16(-1);
         if (int rc = ReadNxrLoggerFile(Write(b.zeros(6).text(), "log.nxr")); rc != 0) return rc;
         return BuildRecordingFromNxrLogger();
       }},
      {"heart rate", false,
       [this] {
         ReadHeartRateFile(Write("x," + std::to_string(kRecorderEpochUnixSeconds + kStart + 60) + ",70\n", "hr.hrf"));
         return DataManager.channelCount == 2 ? 0 : -1;
       }},
  };
  for (const Importer& importer : importers) {
    SCOPED_TRACE(importer.name);
    PatientsRecording();
    ui_.allowAnyMessage();
    ASSERT_EQ(importer.import(), 0);
    const char* const fields[] = {DemogRecord.pname, DemogRecord.pcode, DemogRecord.psex, DemogRecord.pdob,
                                  DemogRecord.rdoc,  DemogRecord.rfac,  DemogRecord.rtech};
    if (importer.newRecording) {
      for (const char* field : fields) EXPECT_STREQ(field, "");
      EXPECT_STREQ(DemogRecord.text, "");
    } else {
      EXPECT_STREQ(DemogRecord.pname, "Ada Patient");
      EXPECT_STREQ(DemogRecord.rtech, "Tech A");
    }
  }
}

}  // namespace
}  // namespace lt
