// Decoding the largest memory image a recorder can hold (65534 pages of 512 bytes)
// through UnpackImage, next to a plain memcpy of the same buffer. The on-wrist road (the
// detector run over the decoded channels, a log line for every minute) is also measured
// against the firmware road in one benchmark that decodes the two images in turn, so that
// a busy machine slows both alike: it reports the median real and CPU milliseconds of each
// and the on-wrist road's speed as a fraction of the firmware road's.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "bench/side_by_side.h"
#include "platform/pump.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/recorder_header.h"

namespace {

using namespace lt;

struct NoPump : Pump {
  void processMessages() override {}
};

constexpr std::uint16_t kPages = 65534;
constexpr std::uint8_t kSync = 0xA5;

void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  PutU16(b, static_cast<std::uint16_t>(v >> 16));
  PutU16(b, static_cast<std::uint16_t>(v));
}

// A newer recorder with zero crossings, PIM, steps, life measures, events, light,
// temperature, user input and markers; a data epoch every record, with an event now and
// then and a sleep-button press twice a day. When the firmware does not compute the life
// measures, the decoder runs the on-wrist detection over the raw counts.
void BuildImage(bool firmwareLifeMeasures) {
  RecorderHeader = RecorderHeaderRecord{};
  RecorderHeader.Marker = 'A';
  RecorderHeader.SerialNumber = 1234;
  RecorderHeader.FirmwareVersion = firmwareLifeMeasures ? 2000 : 1550;
  RecorderHeader.ModeFlags = kModeTaggedRecords | kModeZcm | kModePim | kModeSteps | kModeLifeMeasures |
                             kModeEvents | kModeLightSensor | kModeCaseTemperature | kModeUserEntry |
                             kModeSleepMarker | (firmwareLifeMeasures ? kModeFirmwareLifeMeasures : 0);
  RecorderHeader.AnalogFactor = 70;
  RecorderHeader.EpochTicks = 1920;
  RecorderHeader.StartTime = 1'262'304'000;
  RecorderHeader.PageCount = kPages;
  RecorderHeader.LastPageBytes = 0;
  const std::size_t size = static_cast<std::size_t>(kPages) * kMemoryPageSize;

  std::vector<std::uint8_t> image;
  image.reserve(size + 64);
  for (std::uint32_t e = 0; image.size() < size; ++e) {
    if (e % 97 == 0) {
      image.push_back(kSync);
      image.push_back(7);  // event
      PutU16(image, 1);
    }
    if (e % 720 == 0) {
      image.push_back(kSync);
      image.push_back(11);  // sleep button
      PutU16(image, 3);
    }
    image.push_back(kSync);
    image.push_back(1);  // data: ZCM, HPIM, STEP, LIFR, Light, Temp
    PutU16(image, static_cast<std::uint16_t>(e % 300));
    PutU32(image, e % 5000);
    PutU32(image, e % 17);
    PutU32(image, 4000 + e % 900);
    PutU16(image, static_cast<std::uint16_t>(700 + e % 3000));
    PutU16(image, static_cast<std::uint16_t>(1550 + e % 100));
  }
  image.resize(size);  // the last record is cut off, as a full memory leaves it
  RecorderImage = std::move(image);
}

// The program's log open at its start-up level, as in the program, in a folder of its own
// for the lifetime of the object.
class ProgramFolder {
public:
  ProgramFolder() : before_(setPump(&pump_)) {
    std::filesystem::create_directories(dir_);
    Directory.ProgramDirectory = dir_.string();
    DebugLog.Open("DebugLog", 2);
  }
  ~ProgramFolder() {
    setPump(before_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

private:
  NoPump pump_;
  Pump* before_;
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "lumatrack-bench";
};

void BM_UnpackImage(benchmark::State& state) {
  const ProgramFolder folder;
  BuildImage(state.range(0) != 0);
  for (auto _ : state) {
    UnpackImage();
    benchmark::DoNotOptimize(DataManager.channels[0].values.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(RecorderImage.size()));
}
// Argument 1: the firmware's life measures; 0: on-wrist detection, which logs every minute.
BENCHMARK(BM_UnpackImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A header and its image, put in place for each decode.
struct Download {
  RecorderHeaderRecord header;
  std::vector<std::uint8_t> image;

  explicit Download(bool firmwareLifeMeasures) {
    BuildImage(firmwareLifeMeasures);
    header = RecorderHeader;
    image = std::move(RecorderImage);
  }
  // Real and CPU milliseconds of one decode.
  std::pair<double, double> Decode() {
    RecorderHeader = header;
    RecorderImage.swap(image);
    const auto real = std::chrono::steady_clock::now();
    const double cpu = CpuMs();
    UnpackImage();
    const std::pair<double, double> spent{
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - real).count(), CpuMs() - cpu};
    RecorderImage.swap(image);
    return spent;
  }
  static double CpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
  }
};

void BM_OnWristAgainstFirmware(benchmark::State& state) {
  const ProgramFolder folder;
  Download firmware(true), onWrist(false);
  std::vector<double> firmwareReal, firmwareCpu, onWristReal, onWristCpu;
  for (auto _ : state) {
    const auto [fr, fc] = firmware.Decode();
    const auto [orr, oc] = onWrist.Decode();
    firmwareReal.push_back(fr);
    firmwareCpu.push_back(fc);
    onWristReal.push_back(orr);
    onWristCpu.push_back(oc);
  }
  using bench::Median;
  state.counters["firmware_ms"] = Median(firmwareReal);
  state.counters["firmware_cpu_ms"] = Median(firmwareCpu);
  state.counters["onwrist_ms"] = Median(onWristReal);
  state.counters["onwrist_cpu_ms"] = Median(onWristCpu);
  // Speed of the on-wrist road as a fraction of the firmware road's, for the same bytes.
  state.counters["ratio"] = Median(firmwareReal) / Median(onWristReal);
  state.counters["ratio_cpu"] = Median(firmwareCpu) / Median(onWristCpu);
}
BENCHMARK(BM_OnWristAgainstFirmware)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_MemcpyImage(benchmark::State& state) {
  BuildImage(true);
  std::vector<std::uint8_t> copy(RecorderImage.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), RecorderImage.data(), RecorderImage.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(RecorderImage.size()));
}
BENCHMARK(BM_MemcpyImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
