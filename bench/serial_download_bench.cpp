// A download of 200 blocks from the simulated recorder on a pseudo-terminal, its bytes
// paced at 115200 baud. The line could carry 11,520 bytes/s; the download's own fixed
// delays (35 + 10 + 5 ms a block) allow at most 512 bytes per 50 ms, 10,240 bytes/s.
// The goal: the block phase within 5% of that floor.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "link/serial/comm_ports.h"
#include "link/serial/serial_download.h"
#include "platform/local_settings.h"
#include "platform/ui.h"
#include "recordings/decode/recorder_image.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/pty_line.h"
#include "tools/recsim/recorder.h"

namespace {

constexpr double kLineBytesPerSecond = 115200 / 10.0;
constexpr double kFloorBytesPerSecond = 512 / 0.050;

// Answers every box with OK.
class AgreeingUi : public lt::Ui {
public:
  int message(const lt::MessageRequest&) override { return lt::mrOk; }
  int showModal(QDialog&) override { return lt::mrOk; }
  lt::FileDialogResult fileDialog(const lt::FileDialogRequest&) override { return {}; }
};

// Seconds one download of blocks blocks takes.
double TimedDownload(int blocks) {
  lt::recsim::RecorderSpec spec;
  spec.fullPages = static_cast<std::uint32_t>(blocks - 1);
  spec.lastPageBytes = 100;
  const lt::recsim::Recorder recorder = lt::recsim::GenerateRecorder(spec);
  lt::recsim::CradleSession session(recorder);
  lt::recsim::PtyLine line(session, 115200);
  lt::SetLocalSetting("Serial/COM1", line.devicePath());
  line.start();
  const auto start = std::chrono::steady_clock::now();
  const int result = lt::DownloadOverSerial();
  const auto end = std::chrono::steady_clock::now();
  line.stop();
  if (result != 0 || lt::RecorderImage.size() != static_cast<std::size_t>(blocks) * 512) std::abort();
  return std::chrono::duration<double>(end - start).count();
}

void BM_CradleDownload200Blocks(benchmark::State& state) {
  for (auto _ : state) {
    // The marker search and header cost the same for one block as for 200; the difference
    // is the block phase.
    const double one = TimedDownload(1);
    const double all = TimedDownload(200);
    state.SetIterationTime(all);
    const double blockPhase = 199 * 512 / (all - one);
    state.counters["bytes_per_s"] = 200 * 512 / all;
    state.counters["block_phase_bytes_per_s"] = blockPhase;
    state.counters["ms_per_block"] = (all - one) / 199 * 1000;
    state.counters["of_line_rate"] = blockPhase / kLineBytesPerSecond;
    state.counters["of_delay_floor"] = blockPhase / kFloorBytesPerSecond;
  }
}
// Three runs, since a busy machine can delay a thread by milliseconds now and then.
BENCHMARK(BM_CradleDownload200Blocks)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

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
