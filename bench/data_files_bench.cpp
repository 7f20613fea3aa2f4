// Saving and opening a year of minutes in 26 channels.
//
// Saving is measured next to zlib's own deflate of the same bytes at the same level; both
// report the recording's raw bytes per second, and saving its throughput as a fraction of
// zlib's (of_zlib, real time; of_zlib_user, user time), measured in the same run.
//
// Opening is measured next to the least a reader of the stored file must do: read the same
// compressed bytes from the same file, in pieces of the size the open reads, and inflate
// them with zlib alone into freshly allocated arrays of the recording's shape (a flag array
// and a value array for each channel, the arrays of the read before freed once the new ones
// are full, as an open replaces a recording). The two run in turn, in two states of the
// page cache: warm (the stored file in the cache, as just after a save or a copy) and cold
// (dropped from the cache before each run, as at the first open of a file). Each reports
// the median real, user and system milliseconds and minor page faults of a run; the open
// reports its throughput as a fraction of the reader's (of_inflate, real time;
// of_inflate_user, user time). Real time above user and system time is time spent waiting,
// for the disk above all.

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
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_layout.h"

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

// Real, user and system time and minor page faults of the process.
struct Times {
  double real = 0, user = 0, sys = 0;  // milliseconds
  double faults = 0;

  static Times Now() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(real).count(), ms(usage.ru_utime), ms(usage.ru_stime),
            static_cast<double>(usage.ru_minflt)};
  }
  Times operator-(const Times& o) const { return {real - o.real, user - o.user, sys - o.sys, faults - o.faults}; }
  Times operator+(const Times& o) const { return {real + o.real, user + o.user, sys + o.sys, faults + o.faults}; }
  Times PerRun(double runs) const { return {real / runs, user / runs, sys / runs, faults / runs}; }
};

template <typename Work>
Times Timed(Work work) {
  const Times start = Times::Now();
  work();
  return Times::Now() - start;
}

// Field by field medians of runs.
Times Median(const std::vector<Times>& each) {
  auto median = [&](double Times::*field) {
    std::vector<double> v;
    for (const Times& t : each) v.push_back(t.*field);
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  return {median(&Times::real), median(&Times::user), median(&Times::sys), median(&Times::faults)};
}

// The median times of runs of work, each run alone.
template <typename Work>
Times MedianTimes(int runs, Work work) {
  std::vector<Times> each;
  for (int i = 0; i < runs; ++i) each.push_back(Timed(work));
  return Median(each);
}

// Flushes the file and drops it from the page cache, so the next read comes from the disk.
void DropFromCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// Reads the whole file, so that it is in the page cache.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where an entry's deflated bytes lie in the stored file, from its local header.
struct StoredEntry {
  std::uint64_t offset = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
};

StoredEntry FindEntry(const std::string& file, const std::string& name) {
  constexpr std::size_t kLocalHeader = 30;
  std::size_t at = 0;
  while (at + kLocalHeader <= file.size() && file.compare(at, 4, "PK\x03\x04") == 0) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(file.data() + at);
    const std::uint32_t compressed = GetU32LE(p + 18), size = GetU32LE(p + 22);
    const std::size_t nameLength = GetU16LE(p + 26), extraLength = GetU16LE(p + 28);
    if ((GetU16LE(p + 6) & 8) != 0 || GetU16LE(p + 8) != Z_DEFLATED) throw std::runtime_error("unexpected entry");
    const std::size_t data = at + kLocalHeader + nameLength + extraLength;
    if (file.compare(at + kLocalHeader, nameLength, name) == 0 && nameLength == name.size())
      return {data, compressed, size};
    at = data + compressed;
  }
  throw std::runtime_error("entry not found: " + name);
}

// What a reader of the data part fills: a flag array and a value array for each channel.
struct ChannelArrays {
  std::vector<std::unique_ptr<std::uint8_t[]>> flags;
  std::vector<std::unique_ptr<float[]>> values;
};

// The least reading of a stored file: its two entries read in pieces and inflated with zlib
// alone, the data part into fresh arrays of the given channel sizes, in the order it holds them.
class PlainReader {
public:
  static constexpr std::size_t kPiece = 1u << 20;

  PlainReader(std::string path, StoredEntry headers, StoredEntry data, std::vector<std::uint32_t> epochs)
      : path_(std::move(path)), headers_(headers), data_(data), epochs_(std::move(epochs)) {}

  void Read() {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open failed");
    std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[kPiece]);
    std::unique_ptr<std::uint8_t[]> headers(new std::uint8_t[headers_.size]);
    std::vector<std::span<std::uint8_t>> targets{{headers.get(), headers_.size}};
    Inflate(fd, headers_, piece.get(), targets);
    ChannelArrays fresh;
    targets.clear();
    for (std::uint32_t n : epochs_) {
      fresh.flags.emplace_back(new std::uint8_t[n]);
      fresh.values.emplace_back(new float[n]);
      targets.push_back({fresh.flags.back().get(), n});
      targets.push_back({reinterpret_cast<std::uint8_t*>(fresh.values.back().get()), std::size_t{n} * 4});
    }
    Inflate(fd, data_, piece.get(), targets);
    ::close(fd);
    benchmark::DoNotOptimize(fresh.values.back().get());
    held_ = std::move(fresh);  // frees the arrays of the read before
  }

private:
  static void Inflate(int fd, const StoredEntry& entry, std::uint8_t* piece,
                      const std::vector<std::span<std::uint8_t>>& targets) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    std::uint64_t read = 0;
    int rc = Z_OK;
    for (std::span<std::uint8_t> target : targets) {
      z.next_out = target.data();
      z.avail_out = static_cast<uInt>(target.size());
      while (z.avail_out > 0 && rc == Z_OK) {
        if (z.avail_in == 0) {
          const std::size_t n = std::min<std::uint64_t>(kPiece, entry.compressedSize - read);
          if (::pread(fd, piece, n, static_cast<off_t>(entry.offset + read)) != static_cast<ssize_t>(n))
            throw std::runtime_error("read failed");
          read += n;
          z.next_in = piece;
          z.avail_in = static_cast<uInt>(n);
        }
        rc = inflate(&z, Z_NO_FLUSH);
      }
      if (z.avail_out > 0) throw std::runtime_error("inflate failed");
    }
    inflateEnd(&z);
  }

  std::string path_;
  StoredEntry headers_, data_;
  std::vector<std::uint32_t> epochs_;
  ChannelArrays held_;
};

struct Fixture {
  YesUi yes;
  std::filesystem::path folder;
  std::string path;
  std::unique_ptr<CKVXDataManager> recording = std::make_unique<CKVXDataManager>();
  std::string raw;      // the two parts as the file holds them, before compression
  std::optional<Times> deflateTimes;  // zlib alone, median of a few runs, once asked for
  std::unique_ptr<PlainReader> reader;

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
    const std::string headersPart = ReadAll(headers);
    raw = headersPart + ReadAll(data);
    std::filesystem::remove(data);
    std::filesystem::remove(headers);

    // The channel blocks in the order the data part holds them, which must be the whole part.
    KvxHeadersPart part;
    if (DecodeHeadersPart({reinterpret_cast<const std::uint8_t*>(headersPart.data()), headersPart.size()}, part) != 0)
      throw std::runtime_error("headers part unreadable");
    std::vector<const KvxChannelEntry*> blocks;
    for (const KvxChannelEntry& e : part.channels)
      if (e.epochCount > 0) blocks.push_back(&e);
    std::sort(blocks.begin(), blocks.end(), [](auto* a, auto* b) { return a->dataOffset < b->dataOffset; });
    std::vector<std::uint32_t> epochs;
    std::uint64_t next = 0;
    for (const KvxChannelEntry* e : blocks) {
      if (e->dataOffset != next) throw std::runtime_error("data part with gaps");
      next += std::uint64_t{e->epochCount} * kKvxBytesPerEpoch;
      epochs.push_back(e->epochCount);
    }
    const std::string stored = ReadAll(path);
    const StoredEntry dataEntry = FindEntry(stored, kKvxDataEntry);
    if (next != part.dataSize || dataEntry.size != part.dataSize) throw std::runtime_error("data part size");
    reader = std::make_unique<PlainReader>(path, FindEntry(stored, kKvxHeadersEntry), dataEntry, std::move(epochs));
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
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void SetSizes(benchmark::State& state) {
  Fixture& f = Shared();
  state.counters["raw_MB"] = static_cast<double>(f.raw.size()) / 1e6;
  state.counters["stored_MB"] = static_cast<double>(std::filesystem::file_size(f.path)) / 1e6;
}

// Runs work once per iteration; reports the real, user and system milliseconds of an
// iteration and, given zlib's own times for the same bytes, the throughput as a fraction
// of zlib's.
template <typename Work>
void Measure(benchmark::State& state, Work work, const Times* zlib = nullptr) {
  Times spent;
  for (auto _ : state) spent = spent + Timed(work);
  const Times per = spent.PerRun(static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Shared().raw.size()));
  SetSizes(state);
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
  if (!f.deflateTimes) f.deflateTimes = MedianTimes(3, [&] { Fixture::Deflate(f.raw); });
  Measure(state, [&] { benchmark::DoNotOptimize(f.recording->SaveDataFile(f.path)); }, &*f.deflateTimes);
}

void BM_ZlibDeflate(benchmark::State& state) {
  Fixture& f = Shared();
  Measure(state, [&] { benchmark::DoNotOptimize(Fixture::Deflate(f.raw)); });
}

// Argument 0: warm page cache; 1: cold. Each iteration reads the file once with the plain
// reader and opens it once; the benchmark's own time is that of both.
void BM_OpenDataFile(benchmark::State& state) {
  Fixture& f = Shared();
  const bool cold = state.range(0) != 0;
  auto opened = std::make_unique<CKVXDataManager>();
  // Both hold what they read before, as the program holds a recording.
  ReadAll(f.path);
  if (opened->OpenDataFile(f.path) != 0) throw std::runtime_error("open failed");
  f.reader->Read();
  std::vector<Times> open, plain;
  for (auto _ : state) {
    if (cold) DropFromCache(f.path);
    plain.push_back(Timed([&] { f.reader->Read(); }));
    if (cold) DropFromCache(f.path);
    open.push_back(Timed([&] {
      if (opened->OpenDataFile(f.path) != 0) state.SkipWithError("open failed");
    }));
  }
  SetSizes(state);
  const Times o = Median(open), p = Median(plain);
  state.counters["open_ms"] = o.real;
  state.counters["open_user_ms"] = o.user;
  state.counters["open_sys_ms"] = o.sys;
  state.counters["open_faults"] = o.faults;
  state.counters["inflate_ms"] = p.real;
  state.counters["inflate_user_ms"] = p.user;
  state.counters["inflate_sys_ms"] = p.sys;
  state.counters["inflate_faults"] = p.faults;
  state.counters["of_inflate"] = p.real / o.real;
  state.counters["of_inflate_user"] = p.user / o.user;
}

BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OpenDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
