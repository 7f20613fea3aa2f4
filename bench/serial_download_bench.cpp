// The block phase of a download of 200 blocks from the simulated recorder on a
// pseudo-terminal, its bytes paced at 115200 baud, against the protocol's delay floor:
// each block waits at least 35 ms before its leading byte, 10 ms at its start and 5 ms
// after it, 50 ms in all, inside which the line (517 bytes at 11,520 bytes/s, 44.9 ms)
// could carry it. So no download can beat 512 bytes per 50 ms; the goal is 95% of that.
//
// Measured: wall time, since a download waits on the line and on its delays, not on the
// processor. The program and the recorder run in this one process; the recorder notes
// when each acknowledgement reaches it, and the block phase runs from the one for the
// header to the one for the last page: exactly one block's cycle per page, with no marker
// search or header in it. Ten rounds; the ratio to the floor is printed per round and as
// its median and minimum.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_download.h"
#include "platform/local_settings.h"
#include "platform/ui.h"
#include "recordings/decode/recorder_image.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/pty_line.h"
#include "tools/recsim/recorder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlocks = 200;
constexpr double kLineBytesPerSecond = 115200 / 10.0;
constexpr double kFloorSecondsPerBlock = 0.035 + 0.010 + 0.005;

// Answers every box with OK.
class AgreeingUi : public lt::Ui {
public:
  int message(const lt::MessageRequest&) override { return lt::mrOk; }
  int showModal(QDialog&) override { return lt::mrOk; }
  lt::FileDialogResult fileDialog(const lt::FileDialogRequest&) override { return {}; }
};

// The recorder, noting when each acknowledgement from the program reaches it.
class AckTimes : public lt::recsim::FrontEnd {
public:
  explicit AckTimes(lt::recsim::FrontEnd& recorder) : recorder_(recorder) {}
  void receive(std::uint8_t byte, std::uint64_t nowUs, lt::recsim::LineOutput& out) override {
    if (byte == lt::kAck) times.push_back(Clock::now());
    recorder_.receive(byte, nowUs, out);
  }
  void tick(std::uint64_t nowUs, lt::recsim::LineOutput& out) override { recorder_.tick(nowUs, out); }

  std::vector<Clock::time_point> times;

private:
  lt::recsim::FrontEnd& recorder_;
};

// Seconds of the block phase of one download.
double BlockPhase(const lt::recsim::Recorder& recorder) {
  lt::recsim::CradleSession session(recorder);
  AckTimes acks(session);
  lt::recsim::PtyLine line(acks, 115200);
  if (!line.ok()) std::abort();
  lt::SetLocalSetting("Serial/COM1", line.devicePath());
  line.start();
  const int result = lt::DownloadOverSerial();
  line.stop();  // the acknowledgement times are this thread's from here on
  // The header's, one per page and the end's.
  if (result != 0 || lt::RecorderImage.size() != std::size_t{kBlocks} * 512 || acks.times.size() != kBlocks + 2)
    std::abort();
  return std::chrono::duration<double>(acks.times[kBlocks] - acks.times[0]).count();
}

void BM_CradleDownloadBlockPhase(benchmark::State& state) {
  lt::recsim::RecorderSpec spec;
  spec.fullPages = kBlocks - 1;
  spec.lastPageBytes = 100;
  const lt::recsim::Recorder recorder = lt::recsim::GenerateRecorder(spec);
  for (auto _ : state) {
    const double seconds = BlockPhase(recorder);
    state.SetIterationTime(seconds);
    state.counters["ms_per_block"] = seconds / kBlocks * 1000;
    state.counters["of_line_rate"] = kBlocks * 512 / seconds / kLineBytesPerSecond;
    state.counters["of_delay_floor"] = kBlocks * kFloorSecondsPerBlock / seconds;
  }
}
BENCHMARK(BM_CradleDownloadBlockPhase)
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AgreeingUi ui;
  lt::setUi(&ui);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumatrack_serial_bench";
  std::filesystem::create_directories(folder);
  lt::SetLocalSettingsFolder(folder.string());
  lt::ActiveCommPort = 0;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  lt::setUi(nullptr);
  std::filesystem::remove_all(folder);
  return 0;
}
