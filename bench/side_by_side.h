#pragma once
// Timing of our drawing beside another drawing of the same thing, in a way that cannot
// flatter either side: both run in one process, alternating round by round (each side
// once per round, always in the same order), and every run is timed by Google Benchmark
// on the CPU time of the whole process (painters may work on threads of their own). The
// ratio of two sides' times per iteration is taken round by round; a comparison prints
// the minimum and the median of those ratios, and the median time of each side.
//
//   bench::RegisterRounds("PageStep", {{"ours", RunOurs}, {"floor", RunFloor}});
//   bench::RoundsReporter reporter;
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   reporter.PrintRatio("page step / floor", "PageStep/ours", "PageStep/floor", 2.0);
//
// A bench that alternates its sides within one run of its own takes kRounds and Median from here.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Rounds of every comparison: at least ten, an odd count so that the median is a round's.
inline constexpr int kRounds = 11;

inline double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t n = Values.size();
  return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

// One side of a comparison: its name and the benchmark body (the loop over the state).
struct Side {
  std::string name;
  std::function<void(benchmark::State&)> run;
};

// Registers kRounds rounds of Sides: in round r each side runs once, in the order given,
// as "Group/side/round:r". A run lasts at least MinTime seconds.
inline void RegisterRounds(const std::string& Group, const std::vector<Side>& Sides, double MinTime = 0.2,
                           benchmark::TimeUnit Unit = benchmark::kMillisecond) {
  for (int round = 1; round <= kRounds; ++round)
    for (const Side& side : Sides)
      benchmark::RegisterBenchmark((Group + "/" + side.name + "/round:" + std::to_string(round)).c_str(), side.run)
          ->MeasureProcessCPUTime()
          ->MinTime(MinTime)
          ->Unit(Unit);
}

// The console report; keeps each side's CPU time per iteration, round by round, for the
// ratios printed at the end.
class RoundsReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& run : Runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const std::size_t round = name.rfind("/round:");
      if (round == std::string::npos) continue;
      const std::string group = name.substr(0, round);
      Times[group].push_back(run.GetAdjustedCPUTime());
      Units[group] = benchmark::GetTimeUnitString(run.time_unit);
    }
  }

  // Prints the ratio of Over's times to Under's (times Scale), round by round: its
  // minimum and median, and whether the median stays at or below Goal (none: no goal,
  // only the figure). False when the goal is missed; true also when a side did not run.
  bool PrintRatio(const char* What, const std::string& Over, const std::string& Under, std::optional<double> Goal,
                  double Scale = 1.0) const {
    const auto over = Times.find(Over), under = Times.find(Under);
    if (over == Times.end() || under == Times.end()) return true;
    const std::size_t rounds = std::min(over->second.size(), under->second.size());
    std::vector<double> ratios;
    for (std::size_t r = 0; r < rounds; ++r)
      if (under->second[r] > 0) ratios.push_back(over->second[r] / under->second[r] * Scale);
    if (ratios.empty()) return true;
    const double low = *std::min_element(ratios.begin(), ratios.end());
    const double median = Median(ratios);
    std::printf("%-62s min %5.2f  median %5.2f  (%zu rounds; %.3g / %.3g %s)", What, low, median, ratios.size(),
                Median(over->second), Median(under->second), Unit(Over).c_str());
    if (!Goal) {
      std::printf("\n");
      return true;
    }
    const bool met = median <= *Goal;
    std::printf("  goal at most %.2f: %s\n", *Goal, met ? "met" : "MISSED");
    return met;
  }

private:
  std::string Unit(const std::string& Group) const {
    const auto unit = Units.find(Group);
    return unit == Units.end() ? std::string() : unit->second;
  }

  std::map<std::string, std::vector<double>> Times;
  std::map<std::string, std::string> Units;
};

}  // namespace bench
