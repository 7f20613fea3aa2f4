// Cost per epoch of the sleep derivations on recordings of one week and one year of
// minute epochs. Both must grow linearly with the recording.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/directories.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/sleep_channels.h"
#include "recordings/sleep/sleep_hours_channels.h"

namespace {

constexpr std::uint32_t kWeek = 7 * 1440;
constexpr std::uint32_t kYear = 365 * 1440;

void AddChannel(const char* tag, std::uint16_t type, const std::vector<float>& values) {
  lt::ChannelHeader h;
  lt::CopyFixedText(h.tag, tag);
  h.type = type;
  h.channelClass = 1;
  h.epochLength = 60;
  lt::DataManager.AddChannel(h, std::uint32_t(values.size()));
  const int slot = lt::DataManager.channelCount - 1;
  for (float v : values) lt::DataManager.AppendChannelData(slot, 1, &v);
}

// Days of 16 restless hours and 8 still ones, worn nearly throughout.
void MakeRecording(std::uint32_t epochs) {
  lt::DataManager.InitDataManager("Bench", "Bench", lt::DateTimeToSeconds(17, 0, 0, 4, 3, 2024));
  std::vector<float> activity(epochs), life(epochs, 1000.0f), hpim(epochs, 0.0f);
  std::uint32_t noise = 12345;
  for (std::uint32_t i = 0; i < epochs; ++i) {
    noise = noise * 1103515245u + 12345u;
    const std::uint32_t minuteOfDay = (i + 17 * 60) % 1440;
    const bool night = minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60;
    activity[i] = night ? ((noise >> 16) % 40 == 0 ? 400.0f : 0.0f) : float((noise >> 16) % 900);
    if ((noise >> 8) % 5000 == 0) life[i] = 0.0f;
  }
  AddChannel("ZCM", 8, activity);
  AddChannel("FWLM", 55, life);
  AddChannel("HPIM", 114, hpim);
}

// Reported as time per epoch (shown in ns).
void CountEpochs(benchmark::State& state, std::uint32_t epochs) {
  state.counters["per_epoch"] =
      benchmark::Counter(double(epochs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AddSleepChannels(benchmark::State& state) {
  const auto epochs = std::uint32_t(state.range(0));
  MakeRecording(epochs);
  for (auto _ : state) lt::AddSleepChannels(8.0f);
  CountEpochs(state, epochs);
}

void BM_AddPerformanceChannels(benchmark::State& state) {
  const auto epochs = std::uint32_t(state.range(0));
  MakeRecording(epochs);
  for (auto _ : state) lt::AddPerformanceChannels(1);
  CountEpochs(state, epochs);
}

BENCHMARK(BM_AddSleepChannels)->Arg(kWeek)->Arg(kYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPerformanceChannels)->Arg(kWeek)->Arg(kYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The rescoring log is written to the program directory: keep it out of the way.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumatrack-bench";
  std::filesystem::create_directories(dir);
  lt::Directory.ProgramDirectory = dir.string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
