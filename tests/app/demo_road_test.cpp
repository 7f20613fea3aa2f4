// The README's demonstration, as a new user walks it: the recorder simulator started with
// its defaults on a pseudo-terminal, COM1 mapped to it in LumatrackLocal.ini and chosen in
// the Configuration window, then Download: the week is downloaded, decoded, given its
// sleep channels, summarised, saved, charted, and the saved file opens again the same.
// Real time and a real terminal: nothing of the road is faked but the user's clicks.
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/windows/main_window.h"
#include "app_fixture.h"
#include "link/serial/comm_ports.h"
#include "link/windows/config_form.h"
#include "platform/clock.h"
#include "platform/local_settings.h"
#include "platform/pump.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

extern char** environ;

namespace lt {
namespace {

using test::ChannelTags;

// `recsim --link PATH`, the simulator as built beside the program, until the test ends.
class RecsimProcess {
public:
  explicit RecsimProcess(const std::string& link) {
    const std::string program = LT_RECSIM_PROGRAM;
    std::vector<std::string> args = {program, "--link", link};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~RecsimProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }

private:
  pid_t pid_ = -1;
};

bool AppearsWithin(const std::string& path, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The application's fixture, on the system's clock and the Qt pump: the simulator answers
// in real time.
class DemoRoad : public test::AppTest {
protected:
  DemoRoad() {
    setClock(nullptr);
    setPump(nullptr);
    LoadSettings(AppSettings);  // none yet: the defaults
    SelectedCommPort = AppSettings.CommPort;
    ActiveCommPort = AppSettings.CommPort;
  }
};

TEST_F(DemoRoad, TheDefaultRecorderGivesAWeekThatIsSavedShownAndOpensAgain) {
  // 1. The simulator with its defaults, linked where LumatrackLocal.ini says COM1 is.
  const std::string link = dir_.file("recorder");
  RecsimProcess recsim(link);
  ASSERT_TRUE(recsim.started());
  ASSERT_TRUE(AppearsWithin(link, std::chrono::seconds(30)));
  test::WriteFileBytes(dir_.file(kLocalSettingsFileName), "[Serial]\nCOM1=" + link + "\n");

  // 2. Configuration: COM1.
  ui_.expectModal("TConfigForm", [](QDialog&) {
    ConfigForm().COMMPORT->setCurrentIndex(1);
    ConfigForm().OKBtn->click();
    return ConfigForm().modalResult();
  });
  main_.TBSerialPortClick();
  ASSERT_EQ(ActiveCommPort, 0);

  // 3. Download, answering every box as the user does; any other box (a corruption
  // report, "Zidiravez is empty") fails the test.
  ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
  ui_.expectModal("Tvigisumary", nullptr);
  ui_.expectFileDialog({true, dir_.file("week"), 1}).expectMessage("File Written");
  main_.TBDnldClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(services_.graphsShown, 1);

  const std::vector<std::string> channels = {"ZCM", "ZCMs", "HPIM", "PIM",   "LIFE", "Event",
                                             "Light", "Temp", "SLEEP", "SBLK", "RVLT"};
  EXPECT_EQ(ChannelTags(), channels);
  for (int c = 0; c < DataManager.channelCount; ++c)
    EXPECT_EQ(DataManager.channels[c].header.epochCount, 10'080u) << ChannelTags()[std::size_t(c)];

  // 4. The saved file opens again with the same channels and values.
  const CKVXDataManager downloaded = DataManager;
  DataManager = CKVXDataManager{};
  ASSERT_EQ(DataManager.OpenDataFile(dir_.file("week.kvx")), 0);
  EXPECT_EQ(ChannelTags(), channels);
  EXPECT_EQ(DataManager.start, downloaded.start);
  for (int c = 0; c < DataManager.channelCount; ++c) {
    const ChannelRecord& a = downloaded.channels[std::size_t(c)];
    const ChannelRecord& b = DataManager.channels[std::size_t(c)];
    ASSERT_EQ(b.header.epochCount, 10'080u) << c;
    EXPECT_TRUE(std::equal(a.values.begin(), a.values.begin() + a.HeldEpochs(), b.values.begin())) << c;
  }
}

}  // namespace
}  // namespace lt
