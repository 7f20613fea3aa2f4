// Saving and opening a year of minutes in 26 channels, next to zlib's own deflate
// and inflate of the same bytes at the same level. All four report the recording's
// raw bytes per second, so their throughputs compare directly, and the real, user and
// system milliseconds of an iteration: real time above user and system time is time spent
// waiting, for the disk above all. Opening starts with the stored file out of the page
// cache, as the first open of a file does. Save and open also report their throughput as a
// fraction of zlib's alone (of_zlib, real time; of_zlib_user, user time), measured in the
// same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_container.h"

namespace {

using namespace lt;

constexpr std::uint32_t kEpochs = 525'600;
constexpr int kChannels = 26;

// Answers every box with Yes (the overwrite question), so saving runs unattended.
class YesUi : public Ui {
public:
  int message(const MessageRequest&) override { return mrYes; }
  int showModal(QDialog&) override { return mrCancel; }
  FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }
};

// Activity-like values: quiet nights, busy days, gaps and a few cleared flags.
void FillYear(CKVXDataManager& dm) {
  dm.InitDataManager("Zidiravez Data File", "Benchmark", 0);
  std::uint32_t seed = 1;
  for (int k = 0; k < kChannels; ++k) {
    ChannelHeader h;
    CopyFixedText(h.tag, "CH" + std::to_string(k));
    h.type = static_cast<std::uint16_t>(k + 1);
    h.channelClass = kClassAutoRange;
    h.epochLength = 60;
    dm.AddChannel(h, kEpochs);
    for (std::uint32_t i = 0; i < kEpochs; ++i) {
      seed = seed * 1103515245u + 12345u;
      const bool night = (i % 1440) < 480;
      float v = night ? static_cast<float>((seed >> 16) % 8) : static_cast<float>((seed >> 16) % 1200) * 0.5f;
      if (i % 997 == 0) v = kMissingEpochValue;
      dm.AppendChannelData(k, 1, &v);
      if (i % 5000 == 7) dm.ClearLastValidFlag(k);
    }
  }
  dm.SetChannelScales();
}

// Real, user and system time of the process.
struct Times {
  double real = 0, user = 0, sys = 0;  // milliseconds

  static Times Now() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(real).count(), ms(usage.ru_utime), ms(usage.ru_stime)};
  }
  Times operator-(const Times& o) const { return {real - o.real, user - o.user, sys - o.sys}; }
  Times operator+(const Times& o) const { return {real + o.real, user + o.user, sys + o.sys}; }
  Times PerRun(double runs) const { return {real / runs, user / runs, sys / runs}; }
};

// The median times of runs of work, each run alone.
template <typename Work>
Times MedianTimes(int runs, Work work) {
  std::vector<Times> each;
  for (int i = 0; i < runs; ++i) {
    const Times start = Times::Now();
    work();
    each.push_back(Times::Now() - start);
  }
  auto median = [&](double Times::*field) {
    std::vector<double> v;
    for (const Times& t : each) v.push_back(t.*field);
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return {median(&Times::real), median(&Times::user), median(&Times::sys)};
}

// Flushes the file and drops it from the page cache, so the next read comes from the disk.
void DropFromCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Fixture {
  YesUi yes;
  std::filesystem::path folder;
  std::string path;
  std::unique_ptr<CKVXDataManager> recording = std::make_unique<CKVXDataManager>();
  std::string raw;         // the two parts as the file holds them, before compression
  std::string compressed;  // raw deflated by zlib alone
  Times inflateTimes;      // zlib alone, median of a few runs
  Times deflateTimes;

  Fixture() {
    setUi(&yes);
    std::string pattern = (std::filesystem::temp_directory_path() / "lumatrack-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    path = (folder / "year.kvx").string();
    FillYear(*recording);
    if (recording->SaveDataFile(path) != 0) throw std::runtime_error("save failed");
    const std::string data = (folder / "d").string(), headers = (folder / "h").string();
    if (KvxUnpack(data, headers, path) != 0) throw std::runtime_error("unpack failed");
    raw = ReadAll(headers) + ReadAll(data);
    std::filesystem::remove(data);
    std::filesystem::remove(headers);
    compressed = Deflate(raw);
    std::string out(raw.size(), '\0');
    inflateTimes = MedianTimes(7, [&] { Inflate(compressed, out); });
    deflateTimes = MedianTimes(3, [&] { Deflate(raw); });
  }
  ~Fixture() {
    setUi(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Raw deflate as a ZIP entry holds it, at the file's level.
  static std::string Deflate(const std::string& in) {
    z_stream z{};
    deflateInit2(&z, kKvxDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, in.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  }

  static std::size_t Inflate(const std::string& in, std::string& out) {
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    const std::size_t n = z.total_out;
    inflateEnd(&z);
    return n;
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Runs work once per iteration, with prepare (untimed) before each; reports the bytes, the
// real, user and system milliseconds of an iteration and, given zlib's own times for the
// same bytes, the throughput as a fraction of zlib's.
template <typename Prepare, typename Work>
void Measure(benchmark::State& state, Prepare prepare, Work work, const Times* zlib = nullptr) {
  Times spent;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const Times start = Times::Now();
    work();
    spent = spent + (Times::Now() - start);
  }
  const Times per = spent.PerRun(static_cast<double>(state.iterations()));
  Fixture& f = Shared();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.raw.size()));
  state.counters["raw_MB"] = static_cast<double>(f.raw.size()) / 1e6;
  state.counters["stored_MB"] = static_cast<double>(std::filesystem::file_size(f.path)) / 1e6;
  state.counters["real_ms"] = per.real;
  state.counters["user_ms"] = per.user;
  state.counters["sys_ms"] = per.sys;
  if (zlib) {
    state.counters["of_zlib"] = zlib->real / per.real;
    state.counters["of_zlib_user"] = zlib->user / per.user;
  }
}

void BM_SaveDataFile(benchmark::State& state) {
  Fixture& f = Shared();
  Measure(state, [] {}, [&] { benchmark::DoNotOptimize(f.recording->SaveDataFile(f.path)); }, &f.deflateTimes);
}

void BM_ZlibDeflate(benchmark::State& state) {
  Fixture& f = Shared();
  Measure(state, [] {}, [&] { benchmark::DoNotOptimize(Fixture::Deflate(f.raw)); });
}

void BM_OpenDataFile(benchmark::State& state) {
  Fixture& f = Shared();
  auto opened = std::make_unique<CKVXDataManager>();
  Measure(state, [&] { DropFromCache(f.path); }, [&] { benchmark::DoNotOptimize(opened->OpenDataFile(f.path)); },
          &f.inflateTimes);
}

void BM_ZlibInflate(benchmark::State& state) {
  Fixture& f = Shared();
  std::string out(f.raw.size(), '\0');
  Measure(state, [] {}, [&] { benchmark::DoNotOptimize(Fixture::Inflate(f.compressed, out)); });
}

BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
