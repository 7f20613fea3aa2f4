// Decoding the largest memory image a recorder can hold (65534 pages of 512 bytes)
// through UnpackImage, next to a plain memcpy of the same buffer.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <filesystem>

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

void BM_UnpackImage(benchmark::State& state) {
  NoPump pump;
  Pump* before = setPump(&pump);
  // The program's log open at its start-up level, as in the program.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumatrack-bench";
  std::filesystem::create_directories(dir);
  Directory.ProgramDirectory = dir.string();
  DebugLog.Open("DebugLog", 2);
  BuildImage(state.range(0) != 0);
  for (auto _ : state) {
    UnpackImage();
    benchmark::DoNotOptimize(DataManager.channels[0].values.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(RecorderImage.size()));
  setPump(before);
  std::filesystem::remove_all(dir);
}
// Argument 1: the firmware's life measures; 0: on-wrist detection, which logs every minute.
BENCHMARK(BM_UnpackImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
