// Saving and opening a year of minutes in 26 channels, each beside a peer that does the least
// of the same work with zlib, the two run in turn in the same process, round by round (the
// side that goes first alternates), so that a machine busy with other work slows both alike.
//
// Save: the whole save (working files, CRC-32s, deflate, the archive written, flushed to
// disk and renamed) beside zlib's own deflate at the file's level of the same two parts,
// single-threaded, into fresh memory. The save runs on one thread, so its process CPU time
// is the fair measure and the goal's (at least 3 times the peer's speed); its real time,
// which also waits for the disk, is printed as well. The stored file's size is set beside
// the size of the same archive with zlib's deflated parts (goal: at most 2 % larger).
//
// Open: the whole open beside the least a reader of the stored file must do: read the same
// deflated bytes from the same file, in pieces of 1 MiB, and inflate them with zlib alone into
// freshly allocated arrays of the recording's shape (a flag array and a value array for each
// channel, those of the read before freed once the new ones are full, as an open replaces a
// recording). Both run with the stored file in the page cache (warm, as just after a save or
// a copy) and dropped from it before each run (cold, as at the first open of a file), and,
// warm, back to back: three opens in a row, timed together and counted as a third each, beside
// one read of the peer (as a user opens file after file: no other work frees memory in
// between, only what the open before replaced is there to reuse; the peer then reads on a
// thread of its own, whose memory the allocator keeps apart from ours). Goal: faster than
// the peer, in CPU time.
//
// Each ratio is the peer's time over ours (above 1: ours is faster), per round; the median
// and the minimum over the rounds are printed, with the core count, at the end of the run.
//
// Peak: the memory an open reaches, above what the process held before it, each open in a
// child process of its own (so that what a round before freed is not there to reuse): a file
// whose 26 channels fill the recording budget to its last epoch, at the default budget and at
// 32 MiB (the data part too large to be held whole beside the arrays: it is inflated into them
// as it streams), and the year at the default budget (held whole). The median of the rounds is
// printed beside the arrays the recording holds.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/side_by_side.h"
#include "platform/local_settings.h"
#include "platform/ui.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_layout.h"
#include "recordings/recording_budget.h"
#include "support/resource_use.h"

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

// Activity-like values in every channel, of epochs minutes: quiet nights, busy days, gaps and a
// few cleared flags.
void FillRecording(CKVXDataManager& dm, std::uint32_t epochs) {
  dm.InitDataManager("Zidiravez Data File", "Benchmark", 0);
  std::uint32_t seed = 1;
  for (int k = 0; k < kChannels; ++k) {
    ChannelHeader h;
    CopyFixedText(h.tag, "CH" + std::to_string(k));
    h.type = static_cast<std::uint16_t>(k + 1);
    h.channelClass = kClassAutoRange;
    h.epochLength = 60;
    dm.AddChannel(h, epochs);
    for (std::uint32_t i = 0; i < epochs; ++i) {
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

// CPU time of the process (all its threads) and real time, in milliseconds.
struct Times {
  double cpu = 0, real = 0;

  static Times Now() {
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return {cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6, std::chrono::duration<double, std::milli>(real).count()};
  }
  Times operator-(const Times& o) const { return {cpu - o.cpu, real - o.real}; }
};

template <typename Work>
Times Timed(Work work) {
  const Times start = Times::Now();
  work();
  return Times::Now() - start;
}

// The medians of both sides' times, and the median and minimum of the peer's over ours per round.
struct Figures {
  Times ours, peer, ratioMedian, ratioMin;
};

Figures FiguresOf(const std::vector<Times>& ours, const std::vector<Times>& peer) {
  Figures f;
  for (double Times::*field : {&Times::cpu, &Times::real}) {
    std::vector<double> o, p, ratios;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      o.push_back(ours[i].*field);
      p.push_back(peer[i].*field);
      ratios.push_back(peer[i].*field / ours[i].*field);
    }
    f.ours.*field = bench::Median(o);
    f.peer.*field = bench::Median(p);
    f.ratioMedian.*field = bench::Median(ratios);
    f.ratioMin.*field = *std::min_element(ratios.begin(), ratios.end());
  }
  return f;
}

// Runs ours and the peer once per iteration, in turn, the first alternating, each after an
// untimed step (Before: the cold open drops the file from the page cache there, so the eviction
// is in neither side's time); reports the medians of both and the ratios' median and minimum.
// Ours may do its work several times in a row (oursInARow): its time counts per time.
// Two rounds that are not counted come first: each side keeps what it made until its next run
// makes anew (as the program keeps a recording), so only from the third run on does either
// find memory freed to reuse.
template <typename Ours, typename Peer, typename Before>
Figures Alternate(benchmark::State& state, Ours ours, Peer peer, Before before, int oursInARow = 1) {
  for (int i = 0; i < 2; ++i) {
    before();
    ours();
    before();
    peer();
  }
  std::vector<Times> oursTimes, peerTimes;
  const auto timeOurs = [&] {
    before();
    const Times t = Timed(ours);
    oursTimes.push_back({t.cpu / oursInARow, t.real / oursInARow});
  };
  bool oursFirst = false;
  for (auto _ : state) {
    oursFirst = !oursFirst;
    if (oursFirst) timeOurs();
    before();
    peerTimes.push_back(Timed(peer));
    if (!oursFirst) timeOurs();
  }
  const Figures f = FiguresOf(oursTimes, peerTimes);
  state.counters["ours_cpu_ms"] = f.ours.cpu;
  state.counters["peer_cpu_ms"] = f.peer.cpu;
  state.counters["ours_real_ms"] = f.ours.real;
  state.counters["peer_real_ms"] = f.peer.real;
  state.counters["cpu_ratio_median"] = f.ratioMedian.cpu;
  state.counters["cpu_ratio_min"] = f.ratioMin.cpu;
  state.counters["real_ratio_median"] = f.ratioMedian.real;
  state.counters["real_ratio_min"] = f.ratioMin.real;
  return f;
}

// What the end of the run prints, one line per benchmark.
std::vector<std::string>& Summary() {
  static std::vector<std::string> lines;
  return lines;
}

void Summarize(const std::string& what, const Figures& f, const std::string& goal, const std::string& more = {}) {
  char line[512];
  std::snprintf(line, sizeof line,
                "%-15s CPU ratio median %.2f min %.2f (%s); real ratio median %.2f min %.2f; ours %.0f ms CPU, "
                "%.0f ms real; peer %.0f ms CPU%s",
                what.c_str(), f.ratioMedian.cpu, f.ratioMin.cpu, goal.c_str(), f.ratioMedian.real, f.ratioMin.real,
                f.ours.cpu, f.ours.real, f.peer.cpu, more.c_str());
  Summary().push_back(line);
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
  std::string headersPart, dataPart;  // as the file holds them, before deflating
  std::unique_ptr<PlainReader> reader;

  Fixture() {
    setUi(&yes);
    std::string pattern = (std::filesystem::temp_directory_path() / "lumatrack-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    path = (folder / "year.kvx").string();
    FillRecording(*recording, kEpochs);
    if (recording->SaveDataFile(path) != 0) throw std::runtime_error("save failed");
    const std::string data = (folder / "d").string(), headers = (folder / "h").string();
    if (KvxUnpack(WorkingFile{AT_FDCWD, data}, WorkingFile{AT_FDCWD, headers}, path) != 0) throw std::runtime_error("unpack failed");
    headersPart = ReadAll(headers);
    dataPart = ReadAll(data);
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

  // Raw deflate as a ZIP entry holds it, at the file's level, into fresh memory.
  static std::string Deflate(const std::string& in) {
    z_stream z{};
    deflateInit2(&z, kKvxDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, in.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

std::string CoreCount() { return std::to_string(std::thread::hardware_concurrency()) + " cores"; }

void BM_SaveDataFile(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t zlibSize = 0;
  const Figures figures = Alternate(
      state, [&] { benchmark::DoNotOptimize(f.recording->SaveDataFile(f.path)); },
      [&] { zlibSize = Fixture::Deflate(f.headersPart).size() + Fixture::Deflate(f.dataPart).size(); }, [] {});
  // The same archive with zlib's deflated parts in place of ours.
  const std::string stored = ReadAll(f.path);
  const std::uint64_t ourDeflated = FindEntry(stored, kKvxHeadersEntry).compressedSize +
                                    FindEntry(stored, kKvxDataEntry).compressedSize;
  const double sizeRatio = static_cast<double>(stored.size()) /
                           static_cast<double>(stored.size() - ourDeflated + zlibSize);
  state.counters["size_ratio"] = sizeRatio;
  state.counters["stored_MB"] = static_cast<double>(stored.size()) / 1e6;
  state.counters["raw_MB"] = static_cast<double>(f.headersPart.size() + f.dataPart.size()) / 1e6;
  char more[128];
  std::snprintf(more, sizeof more, "; file %.4f of zlib's size (goal at most 1.02)", sizeRatio);
  Summarize("save", figures, "goal at least 3, " + CoreCount() + ", the save uses one", more);
}

// Argument 0: warm page cache; 1: cold; 2: warm, three opens back to back.
void BM_OpenDataFile(benchmark::State& state) {
  Fixture& f = Shared();
  const bool cold = state.range(0) == 1;
  const int inARow = state.range(0) == 2 ? 3 : 1;
  // Both hold what they read before, as the program holds a recording.
  auto opened = std::make_unique<CKVXDataManager>();
  ReadAll(f.path);
  const Figures figures = Alternate(
      state,
      [&] {
        for (int i = 0; i < inARow; ++i)
          if (opened->OpenDataFile(f.path) != 0) state.SkipWithError("open failed");
      },
      [&] {
        if (inARow == 1) return f.reader->Read();
        std::thread([&] { f.reader->Read(); }).join();
      },
      [&] {
        if (cold) DropFromCache(f.path);
      },
      inARow);
  Summarize(cold ? "open cold" : inARow > 1 ? "open after open" : "open warm", figures, "goal above 1, " + CoreCount());
}

// Argument: the budget in MiB, 0 for the default; negative: the year at the default budget.
void BM_OpenPeak(benchmark::State& state) {
  Fixture& f = Shared();
  SetLocalSettingsFolder(f.folder.string());
  SetLocalSetting(kRecordingBudgetKey, state.range(0) > 0 ? std::to_string(state.range(0)) : "");
  const std::uint64_t budget = RecordingMemoryBudget();
  std::string path = f.path;
  std::uint64_t arrays = std::uint64_t{kEpochs} * kChannels * kRecordingBytesPerEpoch;
  if (state.range(0) >= 0) {
    const auto epochs = static_cast<std::uint32_t>(budget / (kChannels * kRecordingBytesPerEpoch));
    arrays = std::uint64_t{epochs} * kChannels * kRecordingBytesPerEpoch;
    path = (f.folder / "edge.kvx").string();
    auto edge = std::make_unique<CKVXDataManager>();
    FillRecording(*edge, epochs);
    if (edge->SaveDataFile(path) != 0) return state.SkipWithError("save failed");
  }
  std::vector<double> peaks;
  for (auto _ : state) {
    const lt::test::MeasuredInChild m = lt::test::MeasureInChild([&] {
      auto opened = std::make_unique<CKVXDataManager>();
      return opened->OpenDataFile(path);
    });
    if (!m.ran || m.result != 0 || !m.peakMeasured) return state.SkipWithError("open not measured");
    peaks.push_back(static_cast<double>(m.peakGrowthBytes) / kMiB);
  }
  const double peak = bench::Median(peaks), held = static_cast<double>(arrays) / kMiB;
  state.counters["peak_MiB"] = peak;
  state.counters["arrays_MiB"] = held;
  char line[256];
  std::snprintf(line, sizeof line,
                "open peak, %s budget of %llu MiB: median %.1f MiB above the memory before, arrays %.1f MiB, "
                "%.1f MiB beside them",
                state.range(0) < 0 ? "the year at the" : "a file at the edge of the",
                static_cast<unsigned long long>(budget / kMiB), peak, held, peak - held);
  Summary().push_back(line);
  if (path != f.path) std::filesystem::remove(path);
  SetLocalSetting(kRecordingBudgetKey, "");
}

BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(bench::kRounds);
BENCHMARK(BM_OpenDataFile)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(bench::kRounds);
BENCHMARK(BM_OpenPeak)->Arg(0)->Arg(32)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nPeer's time over ours, per round (above 1: ours faster), median and minimum of %d rounds:\n",
              bench::kRounds);
  for (const std::string& line : Summary()) std::printf("%s\n", line.c_str());
  benchmark::Shutdown();
  return 0;
}
