// The main window's Open and Save commands and the default save name.
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/app_fixture.h"
#include "app/windows/file_summary.h"
#include "app/windows/status_bar.h"
#include "app/windows/text_export_form.h"
#include "platform/files/file_descriptor.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/pvt_file.h"
#include "recordings/directories.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

using test::TestChannel;

// The first field marks the dialog as accepted. Tests pass {} instead to script a cancelled
// dialog.
FileDialogResult Chosen(const std::string& path, int filterIndex) { return {true, path, filterIndex}; }

// Writes width bytes, least significant first. For example, 900 with width 2 gives 0x84 then 0x03.
void PutLE(std::string& bytes, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(char(value >> (8 * i)));
}

// The constructor makes a data subfolder, so a test can check that the data directory follows the
// folder of the chosen file.
class OpenCommand : public test::AppTest {
protected:
  OpenCommand() { std::filesystem::create_directories(dir_.path() / "data"); }

  // The file the user picks in the open dialog; what the command shows after it is
  // scripted next, then the command runs.
  void Choose(const std::string& path, int filterIndex) { ui_.expectFileDialog(Chosen(path, filterIndex)); }
  std::string DataFile(const std::string& name) const { return (dir_.path() / "data" / name).string(); }
};

TEST_F(OpenCommand, ADataFileIsSummarisedAndCharted) {
  MakeRecording({{"ZCM", 8, {1, 2, 3}}, {"PIM", 14, {4, 5, 6}}});
  ASSERT_EQ(DataManager.SaveDataFile(DataFile("night.v2.kvx")), 0);
  // Resetting the manager proves that the channels checked below come from the file, not from the
  // recording made above.
  DataManager = CKVXDataManager{};
  // The panel is blanked so that the "COM1" check below shows the open command wrote it.
  main_.StatusBar1->SetPanelText(0, "");

  Choose(DataFile("night.v2.kvx"), 1);
  ui_.expectModal("Tvigisumary", [](QDialog& shown) {
    EXPECT_EQ(static_cast<Tvigisumary&>(shown).Samples->text(), "3");
    return mrOk;
  });
  main_.TBOpenClick();
  // The filter order fixes the indices that Choose passes: 1 KVX, 2 Skylark, 3 NXR-Logger, 4 heart
  // rate.
  EXPECT_EQ(ui_.fileDialogs[0].filter, "KVX Files|*.kvx|Skylark Files|*.skf|NXR-Logger Files|*.nxr|Heart Rate File|*.hrf");
  EXPECT_EQ(ui_.fileDialogs[0].defaultExt, "*.kvx");
  EXPECT_EQ(ui_.fileDialogs[0].initialDir, dir_.path().string());
  EXPECT_EQ(DataManager.channelCount, 2);
  EXPECT_EQ(services_.graphsShown, 1);
  EXPECT_EQ(FieldText(LastFilePath.fileName), "night.v2.kvx");
  // fullPath keeps only the name cut at its first dot, without the folder.
  EXPECT_EQ(FieldText(LastFilePath.fullPath), "night");
  EXPECT_EQ(Directory.DataDirectory, (dir_.path() / "data").string());
  // DD.txt in the program directory records the data directory that was taken from the chosen
  // file.
  EXPECT_EQ(test::ReadFileBytes(File("DD.txt")), (dir_.path() / "data").string());
  EXPECT_EQ(main_.StatusBar1->PanelText(0), "COM1");
  const std::string log = Log();
  // The "Open File" line must come before the "KVX File" line in the log.
  EXPECT_LT(log.find("Level 1: Open File"), log.find("Level 1: KVX File"));
}

TEST_F(OpenCommand, ADataFileThatDoesNotOpenIsNeitherSummarisedNorCharted) {
  test::WriteFileBytes(DataFile("broken.kvx"), "not a data file");
  Choose(DataFile("broken.kvx"), 1);
  // The wording of the refusal is not pinned, only that some message is shown.
  ui_.allowAnyMessage();
  main_.TBOpenClick();
  EXPECT_FALSE(ui_.messages.empty());
  EXPECT_EQ(services_.graphsShown, 0);
}

TEST_F(OpenCommand, CancelChangesNothing) {
  ui_.expectFileDialog({});
  main_.TBOpenClick();
  // A cancelled dialog leaves no DD.txt behind.
  EXPECT_FALSE(std::filesystem::exists(File("DD.txt")));
  EXPECT_EQ(services_.graphsShown, 0);
}

TEST_F(OpenCommand, AnImageFileIsDecodedSummarisedAndCharted) {
  RecorderHeaderRecord h;
  h.Marker = 'A';
  h.SerialNumber = 4321;
  h.FirmwareVersion = 1900;
  h.ModeFlags = kModeTaggedRecords | kModeZcm;
  h.EpochTicks = 1920;
  h.StartTime = kRecordingStart;
  h.LastPageBytes = 16;
  h.SampleCount = 10;
  const auto header = EncodeRecorderHeader(h);
  std::string file(header.begin(), header.end());
  // Four epoch records of four bytes each follow the header. Each record ends in 10 × (epoch + 1),
  // so the fourth ends in 40, which is the value checked below.
  for (int epoch = 0; epoch < 4; ++epoch) file += std::string{char(0xA5), 1, 0, char(10 * (epoch + 1))};
  test::WriteFileBytes(DataFile("old.skf"), file);

  // With a chart already open, the command is expected to close it first, which graphsClosed
  // counts.
  GraphsShown = 1;  // a chart window open on the recording before
  Choose(DataFile("old.skf"), 2);
  ui_.expectModal("Tvigisumary", [](QDialog& shown) {
    EXPECT_EQ(static_cast<Tvigisumary&>(shown).Samples->text(), "4");
    return mrOk;
  });
  main_.TBOpenClick();
  ASSERT_GE(DataManager.channelCount, 1);
  EXPECT_EQ(FieldText(DataManager.channels[0].header.tag), "ZCM");
  EXPECT_EQ(DataManager.channels[0].header.epochCount, 4u);
  EXPECT_EQ(DataManager.channels[0].values[3], 40.0f);
  EXPECT_EQ(RecorderHeader.SerialNumber, 4321u);
  EXPECT_EQ(services_.graphsClosed, 1);  // before the recording was replaced
  EXPECT_EQ(services_.graphsShown, 1);

  // The first 100 bytes end inside the header. The recording already loaded stays in place, so the
  // serial number is still 4321.
  test::WriteFileBytes(DataFile("short.skf"), file.substr(0, 100));
  Choose(DataFile("short.skf"), 2);
  ui_.expectMessage("The file ends before its header is complete");
  main_.TBOpenClick();
  EXPECT_EQ(RecorderHeader.SerialNumber, 4321u);
  EXPECT_EQ(services_.graphsShown, 1);  // a refused file is neither summarised nor charted
}

class NxrOpen : public OpenCommand {
protected:
  // An NXR-logger file of records (sleep, sleep block) starting at 2024-03-07 09:05 UTC.
  std::string NxrFile(const std::vector<std::pair<int, int>>& records) {
    std::string bytes;
    // The first 8 bytes hold the start value, the next 8 the record count, and then 24 zero bytes
    // follow.
    PutLE(bytes, 1'709'802'300'000ull, 8);
    PutLE(bytes, records.size(), 8);
    bytes.append(24, '\0');
    for (const auto& [sleep, block] : records) {
      PutLE(bytes, 50, 2);  // activity
      PutLE(bytes, 900, 2);
      // Each record is 16 bytes: five 2-byte fields and 6 zero bytes. A negative value such as -1
      // is cast to 16 bits before it is written.
      PutLE(bytes, std::uint16_t(sleep), 2);
      PutLE(bytes, 1, 2);
      PutLE(bytes, std::uint16_t(block), 2);
      bytes.append(6, '\0');
    }
    return bytes;
  }
};

TEST_F(NxrOpen, TheSleepWakeFileIsWrittenBesideIt) {
  // Four records give four lines after the two header lines of the .ebe file.
  test::WriteFileBytes(DataFile("logger.nxr"), NxrFile({{1, 0}, {1, -1}, {0, 3}, {2, 7}}));
  Choose(DataFile("logger.nxr"), 3);
  main_.TBOpenClick();
  std::string start = SecondsToDateTimeString(DataManager.start);
  // The expected first line is the start date-time with its spaces turned into commas, followed by
  // ",60".
  std::replace(start.begin(), start.end(), ' ', ',');
  EXPECT_EQ(test::ReadFileBytes(DataFile("logger.ebe")), start + ",60\nDownload From NXR-logger\n1\n0\n0\n1\n");
  EXPECT_EQ(services_.graphsShown, 1);
  const std::string log = Log();
  EXPECT_NE(log.find("Level 1: Binary File\n"), std::string::npos);
  EXPECT_NE(log.find("Level 1: " + DataFile("logger.nxr")), std::string::npos);
}

TEST_F(NxrOpen, ASleepWakeFileThatCannotBeMadeEndsTheCommand) {
  test::WriteFileBytes(DataFile("logger.nxr"), NxrFile({{1, 0}}));
  // A folder already named logger.ebe makes writing the sleep-wake file fail, so the command must
  // stop before charting.
  std::filesystem::create_directories(DataFile("logger.ebe"));
  Choose(DataFile("logger.nxr"), 3);
  ui_.expectMessage("Could not Open File\n" + DataFile("logger.ebe") + ": The chosen name is not a regular file");
  main_.TBOpenClick();
  EXPECT_EQ(ui_.messages[0].caption, "Error");
  EXPECT_EQ(services_.graphsShown, 0);
}

TEST_F(OpenCommand, AHeartRateFileGoesToItsImport) {
  test::WriteFileBytes(DataFile("pulse.hrf"), "1,2,3\n");
  // The panel is set beforehand so the check below shows that the refused import left it alone.
  main_.StatusBar1->SetPanelText(0, "unchanged");
  Choose(DataFile("pulse.hrf"), 4);
  ui_.expectMessage("Open a recording before importing a heart-rate file");
  main_.TBOpenClick();
  EXPECT_EQ(main_.StatusBar1->PanelText(0), "unchanged");
}

class SaveCommand : public test::AppTest {
protected:
  // Each save test starts from a one-channel recording of three values.
  SaveCommand() { MakeRecording({{"ZCM", 8, {1, 2, 3}}}); }

  // The name the user gives in the save dialog; what the command shows after it is
  // scripted next, then the command runs.
  void Choose(const std::string& name, int filterIndex) { ui_.expectFileDialog(Chosen(File(name), filterIndex)); }
};

TEST_F(SaveCommand, TheNameIsCutAtItsFirstDot) {
  // "a.b.c" is saved as "a.kvx": everything from the first dot is dropped, and filter 1 supplies
  // the extension.
  Choose("a.b.c", 1);
  ui_.expectMessage("File Written");
  main_.Save1Click();
  EXPECT_TRUE(std::filesystem::exists(File("a.kvx")));
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(ui_.fileDialogs[0].title, "Save KVX File");
  EXPECT_EQ(ui_.fileDialogs[0].filter, "KVX File|*.kvx|Text File|*.txt|JSON File|*.JSON");
  EXPECT_EQ(FieldText(LastFilePath.fullPath), File("a.kvx"));
  EXPECT_EQ(FieldText(LastFilePath.fileName), "a.kvx");
  // A .pvt file is only written in reaction-test mode.
  EXPECT_FALSE(std::filesystem::exists(File("a.pvt")));

  DataManager = CKVXDataManager{};
  // Reopening the saved file checks that the third value, 3, survived the round trip.
  ASSERT_EQ(DataManager.OpenDataFile(File("a.kvx")), 0);
  EXPECT_EQ(DataManager.channels[0].values[2], 3.0f);
}

TEST_F(SaveCommand, AReactionTestRecordingTakesItsTrialsAlong) {
  RecorderHeader.ModeFlags = kModeReactionTest;
  // The trials file holds a line of 300 characters. The copy must match it byte for byte.
  test::WriteFileBytes(File(kPvtFileName), "\"PVT DATA\" \r\n1,  250\r\n" + std::string(300, 'x') + "\r\n0,  0\r\n");
  Choose("a.b.c", 1);
  ui_.expectMessage("File Written");
  main_.Save1Click();
  EXPECT_EQ(test::ReadFileBytes(File("a.pvt")), test::ReadFileBytes(File(kPvtFileName)));
  EXPECT_NE(Log().find("Level 1: Save PVT File"), std::string::npos);
}

TEST_F(SaveCommand, MissingTrialsAreReportedInsteadOfFileWritten) {
  RecorderHeader.ModeFlags = kModeReactionTest;
  Choose("trial", 1);
  // The trials file was never written, so opening it fails with ENOENT.
  ui_.expectMessage(std::string("Error Writing PVT file\nCould not open temp.pvt: ") + std::strerror(ENOENT));
  main_.Save1Click();
  // The data file is still written, but the only message shown is the error, not "File Written".
  EXPECT_TRUE(std::filesystem::exists(File("trial.kvx")));
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
  EXPECT_NE(Log().find("Level 1: Error Writing PVT file"), std::string::npos);
}

TEST_F(SaveCommand, ADataFileThatWasNotWrittenIsNotReportedAsWritten) {
  test::WriteFileBytes(File("kept.kvx"), "kept");
  Choose("kept", 1);
  ui_.expectMessage("File Exists... Overwrite?", mrNo).expectMessage("File Saving Aborted");
  main_.Save1Click();
  EXPECT_EQ(test::ReadFileBytes(File("kept.kvx")), "kept");
  EXPECT_EQ(ui_.messages.size(), 2u);
  // The name is recorded even though the save was declined.
  EXPECT_EQ(FieldText(LastFilePath.fullPath), "kept");  // the name it was to be written under
}

TEST_F(SaveCommand, OverAnExistingFileEveryTypeAsksTheProgramsQuestionAndTheDialogDoesNot) {
  struct Case {
    int filterIndex;
    const char* written;
    const char* form;  // the export's choice window, none for a data file
  };
  const Case cases[] = {{1, "kept.kvx", ""}, {2, "kept.txt", "Ttxtselect"}, {3, "kept.JSON", "TJSONselect"}};
  for (const Case& c : cases) {
    test::WriteFileBytes(File(c.written), "kept");
    // "kept.old" is cut to "kept", and each filter adds its own extension.
    Choose("kept.old", c.filterIndex);
    // An empty form name means a data file, which shows no choice window.
    if (*c.form)
      ui_.expectModal(c.form, [](QDialog& shown) {
        static_cast<ExportSelectForm&>(shown).Button1->click();
        return shown.result();
      });
    ui_.expectMessage("File Exists... Overwrite?", mrNo).expectMessage("File Saving Aborted");
    main_.Save1Click();
    // The dialog asks no overwrite question of its own, so the program's question is the only one.
    EXPECT_FALSE(ui_.fileDialogs.back().confirmOverwrite) << c.written;
    EXPECT_EQ(test::ReadFileBytes(File(c.written)), "kept");
  }
}

// A folder link on the way takes no name: a new file is saved without a question, and once
// it exists it is asked about once.
TEST_F(SaveCommand, ANewFileThroughAFolderLinkIsSavedWithoutAQuestion) {
  std::filesystem::create_directories(File("real"));
  std::filesystem::create_symlink(File("real"), File("link"));
  struct Case {
    int filterIndex;
    const char* written;
    const char* form;  // the export's choice window, none for a data file
  };
  const Case cases[] = {{1, "new.kvx", ""}, {2, "new.txt", "Ttxtselect"}, {3, "new.JSON", "TJSONselect"}};
  for (const Case& c : cases) {
    // The first pass writes the file, so the second pass finds it already there.
    for (const bool exists : {false, true}) {
      Choose("link/new", c.filterIndex);
      if (*c.form)
        ui_.expectModal(c.form, [](QDialog& shown) {
          static_cast<ExportSelectForm&>(shown).Button1->click();
          return shown.result();
        });
      if (exists) ui_.expectMessage("File Exists... Overwrite?", mrYes);
      ui_.expectMessage("File Written");
      const std::size_t before = ui_.messages.size();
      main_.Save1Click();
      // Exactly one message when the file is new, and two when the overwrite question comes first.
      EXPECT_EQ(ui_.messages.size() - before, exists ? 2u : 1u) << c.written;
      EXPECT_TRUE(std::filesystem::is_regular_file(File("real/" + std::string(c.written)))) << c.written;
    }
  }
}

// A name longer than the system opens could never be opened again: each type says why it
// was not saved, and nothing is written.
TEST_F(SaveCommand, ANameTooLongToBeOpenedAgainIsNotSaved) {
  // Folders made part by part, from a descriptor: the system takes no longer name whole.
  const std::string part(200, 'd');
  std::string folder = File("deep");
  // The path is built one 200-character part at a time through mkdirat and openat, relative to a
  // descriptor of the deepest folder so far. The whole path is never passed to the system.
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  Fd deepest(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // Each round adds 201 characters. The loop stops once the folder plus "/report.JSON" reaches
  // PATH_MAX.
  while (folder.size() + std::strlen("/report.JSON") < PATH_MAX) {
    ASSERT_EQ(::mkdirat(deepest.get(), part.c_str(), 0700), 0);
    deepest = Fd(::openat(deepest.get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    folder += "/" + part;
  }
  const char* forms[] = {"", "Ttxtselect", "TJSONselect"};
  for (int type = 1; type <= 3; ++type) {
    ui_.expectFileDialog(Chosen(folder + "/report", type));
    if (*forms[type - 1])
      ui_.expectModal(forms[type - 1], [](QDialog& shown) {
        static_cast<ExportSelectForm&>(shown).Button1->click();
        return shown.result();
      });
    ui_.allowAnyMessage();
    const std::size_t before = ui_.messages.size();
    main_.Save1Click();
    ASSERT_GT(ui_.messages.size(), before) << type;
    // No message from this round may claim the file was written.
    for (std::size_t m = before; m < ui_.messages.size(); ++m) EXPECT_NE(ui_.messages[m].text, "File Written") << type;
    // The last message must carry the ENAMETOOLONG text. On failure only its first 200 characters
    // are printed.
    EXPECT_NE(ui_.messages.back().text.find(std::strerror(ENAMETOOLONG)), std::string::npos)
        << ui_.messages.back().text.substr(0, 200);
  }
  // The check goes through the descriptor, because the full path is too long to pass to the
  // system.
  for (const char* name : {"report.kvx", "report.txt", "report.JSON"})
    EXPECT_NE(::faccessat(deepest.get(), name, F_OK, AT_SYMLINK_NOFOLLOW), 0) << name;
}

TEST_F(SaveCommand, TextAndJsonFilesGoThroughTheirExports) {
  // "table.csv" with filter 2 becomes "table.txt". The text export is expected to write one value
  // per line with six decimals.
  Choose("table.csv", 2);
  ui_.expectModal("Ttxtselect", [](QDialog& shown) {
    static_cast<Ttxtselect&>(shown).Button1->click();
    return shown.result();
  });
  ui_.expectMessage("File Written");
  main_.Save1Click();
  EXPECT_EQ(test::ReadFileBytes(File("table.txt")), "1.000000\n2.000000\n3.000000\n");
  EXPECT_EQ(FieldText(LastFilePath.fullPath), File("table.txt"));

  Choose("table", 3);
  ui_.expectModal("TJSONselect", [](QDialog& shown) {
    static_cast<ExportSelectForm&>(shown).Button1->click();
    return shown.result();
  });
  ui_.expectMessage("File Written");
  main_.Save1Click();
  EXPECT_EQ(test::ReadFileBytes(File("table.JSON")), "{\n}\n");

  // An export that was cancelled wrote nothing and says so once.
  Choose("other", 2);
  ui_.expectModal("Ttxtselect", [](QDialog& shown) {
    // Button2 cancels the export. Only "File Saving Aborted" is expected, with no file written.
    static_cast<Ttxtselect&>(shown).Button2->click();
    return shown.result();
  });
  ui_.expectMessage("File Saving Aborted");
  main_.Save1Click();
  EXPECT_FALSE(std::filesystem::exists(File("other.txt")));
}

TEST_F(SaveCommand, CancelWritesNothing) {
  ui_.expectFileDialog({});
  main_.Save1Click();
  // Cancelling the save dialog shows no message at all.
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SaveCommand, TheDefaultNameComesFromTheSubjectIdAndTheClock) {
  // Spaces and slashes in the subject id become underscores, followed by the fixture's clock.
  SetFieldText(RecorderHeader.SubjectId, "AB 12/x");
  main_.MakeDefaultFileName();
  EXPECT_EQ(main_.SaveDialog1.FileName, "AB_12_x_12-08-2026_140509");

  // With no subject id, the serial number takes its place.
  SetFieldText(RecorderHeader.SubjectId, "");
  services_.MakeDefaultFileName();
  EXPECT_EQ(main_.SaveDialog1.FileName, "0001234_12-08-2026_140509");

  ui_.expectFileDialog({});
  // The save command opens its dialog with the default name already filled in.
  services_.SaveCommand();
  EXPECT_EQ(ui_.fileDialogs[0].fileName, "0001234_12-08-2026_140509");
}

}  // namespace
}  // namespace lt
