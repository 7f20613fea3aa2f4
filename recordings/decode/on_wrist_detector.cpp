/*
 * Turns epoch readings into one-minute groups and runs a five-state on/off decision over them,
 * tracing each step to OnWristLogger. OnWristInit must come first: it resets the shared detector
 * and opens the log. Each OnWristAddEpoch call sums activity and life-measure counts. When a group
 * fills, its summary is pushed into the 30-group history and RunState reads that history to move
 * the state, so a call can return a decision only on a group's last epoch. The state functions set
 * location, the group where the decided state began.
 */
#include "recordings/decode/on_wrist_detector.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/text_format.h"

namespace lt {

TLogger OnWristLogger;

namespace {

// The newest history slot once the history is full.
constexpr int kLast = static_cast<int>(kOnWristHistory) - 1;

// History reads by index from the oldest entry. Early in a recording the evaluations
// reach for entries that do not exist yet; those read the zeroed start of the history.
std::size_t At(int k) { return static_cast<std::size_t>(std::clamp(k, 0, kLast)); }

// Saturates at 0, so early groups never count back past the first group.
std::uint32_t GroupsBack(std::uint32_t group, std::uint32_t back) { return group > back ? group - back : 0; }

void LogLocation(const char* change, std::uint32_t location) {
  OnWristLogger.Log(FormatText("%s, location %lu", change, static_cast<unsigned long>(location)), 0);
}

// A line of bounded length, made without printf: it is logged for every minute of a
// recording.
class GroupLine {
public:
  // Text past 256 bytes is dropped, keeping the line within text_.
  void add(std::string_view piece) {
    const std::size_t n = std::min(piece.size(), sizeof text_ - size_);
    std::copy_n(piece.data(), n, text_ + size_);
    size_ += n;
  }
  void add(std::uint64_t value) {
    char digits[24];
    // A 64-bit value has at most 20 digits, so 24 bytes always hold them.
    add(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
  }
  // "%f". A float times 10^6 is exact in a double, so rounding it to the nearest whole
  // number (halves to even) gives printf's six decimals.
  void addFixed(float value) {
    const double scaled = static_cast<double>(value) * 1e6;
    // Infinities, NaN and magnitudes whose micro-units would not fit fall back to FormatText's own
    // %f.
    if (!std::isfinite(value) || std::fabs(scaled) >= 9e18) {
      add(FormatText("%f", static_cast<double>(value)));
      return;
    }
    const auto micro = static_cast<std::uint64_t>(std::fabs(std::nearbyint(scaled)));
    // The sign comes from signbit, so -0.0 prints "-0.000000" as printf does; micro holds only the
    // magnitude.
    if (std::signbit(value)) add("-");
    add(micro / 1000000);
    char fraction[8] = {'.'};
    std::uint64_t rest = micro % 1000000;
    // Fills the six fraction digits right to left after the '.'; for 23.5f, micro 23500000 gives
    // "23" then ".500000".
    for (int k = 6; k >= 1; --k, rest /= 10) fraction[k] = static_cast<char>('0' + rest % 10);
    add(std::string_view(fraction, 7));
  }
  std::string_view view() const { return {text_, size_}; }

private:
  char text_[256];
  std::size_t size_ = 0;
};

// " Processing epoch %lu" + text + " Temperature %f, ZCM %u, LM %lu NumLoZCM %lu ".
void LogGroup(const OnWristDetector& d, float temperature, std::string_view text) {
  GroupLine line;
  line.add(" Processing epoch ");
  line.add(d.groupNumber);
  line.add(text);
  line.add(" Temperature ");
  line.addFixed(temperature);
  line.add(", ZCM ");
  line.add(d.activitySum);
  line.add(", LM ");
  line.add(d.lifeSum);
  line.add(" NumLoZCM ");
  line.add(d.NumLoZCM);
  line.add(" ");
  OnWristLogger.Log(line.view(), 0);
}

// Until 30 groups are held, the new group takes the next free slot; after that every entry shifts
// down one and the oldest is dropped, so the newest always sits at historyCount-1.
void PushGroup(OnWristDetector& d, float temperature) {
  if (d.historyCount < kOnWristHistory) {
    const std::size_t k = d.historyCount++;
    d.temperature[k] = temperature;
    d.activity[k] = d.activityValue;
    d.life[k] = d.lifeFlag;
    return;
  }
  std::move(d.temperature.begin() + 1, d.temperature.end(), d.temperature.begin());
  std::move(d.activity.begin() + 1, d.activity.end(), d.activity.begin());
  std::move(d.life.begin() + 1, d.life.end(), d.life.begin());
  d.temperature[kLast] = temperature;
  d.activity[kLast] = d.activityValue;
  d.life[kLast] = d.lifeFlag;
}

void StartState(OnWristDetector& d) {
  // Decides only on the eighth group (groupNumber 7, history of 8); before it the result stays
  // undecided.
  if (d.groupNumber != 7) return;
  int lowFirst = -1, highFirst = -1, highs = 0;
  // Walking downward leaves lowFirst and highFirst at the oldest low and oldest high group.
  for (int k = d.historyCount - 1; k >= 0; --k) {
    if (d.life[At(k)] < 101) {
      lowFirst = k;
    } else {
      highFirst = k;
      ++highs;
    }
  }
  d.previousLocation = d.location;
  // Fewer than 4 high-life groups of the 8 starts Off at the oldest low group, otherwise On at the
  // oldest high group; GroupsBack(7, 7) is 0, so the location is that index itself.
  if (highs < 4) {
    d.state = kOnWristStateOff;
    d.location = GroupsBack(d.groupNumber, 7) + static_cast<std::uint32_t>(std::max(lowFirst, 0));
    LogLocation("State Change to OFF", d.location);
    d.result = kOnWristOff;
  } else {
    d.state = kOnWristStateOn;
    d.location = GroupsBack(d.groupNumber, 7) + static_cast<std::uint32_t>(std::max(highFirst, 0));
    LogLocation("State Change to ON", d.location);
    d.result = kOnWristOn;
  }
}

void EvaluateMaybeOff(OnWristDetector& d) {
  const int count = d.historyCount;
  const int last = count - 1;
  // The first evaluation after entering Maybe Off resets the counters and takes the reference:
  // bLastZCMHi from the two groups before the newest, and a fifth of the temperature change across
  // four groups.
  if (d.maybeCount == 0) {
    d.riseCount = d.fallCount = d.activityHighCount = d.lifeHighCount = 0;
    d.bTempInc = d.bTempDec = d.bZCMhi = d.bLastZCMHi = d.bLMHi = 0;
    if (d.activity[At(count - 2)] > 100 || d.activity[At(count - 3)] > 100) d.bLastZCMHi = 1;
    d.referenceSlope = static_cast<float>(0.2 * (d.temperature[At(count - 2)] - d.temperature[At(count - 6)]));
  }
  // Each call adds the newest group's evidence; a flag needs at least two high groups.
  if (d.temperature[At(last)] < d.temperature[At(last - 1)]) ++d.fallCount;
  if (d.temperature[At(last - 1)] < d.temperature[At(last)]) ++d.riseCount;
  if (d.activity[At(last)] > 10) ++d.activityHighCount;
  if (d.life[At(last)] > 100) ++d.lifeHighCount;
  if (d.activityHighCount > 1) d.bZCMhi = 1;
  if (d.lifeHighCount > 1) d.bLMHi = 1;
  // From the ninth evaluation on, slope is the mean change per group since Maybe Off began; the
  // uint8 counts promote to int, so their difference can go negative without wrapping.
  if (d.maybeCount > 7) {
    const float slope = (d.temperature[At(last)] - d.temperature[At(last - d.maybeCount)]) / d.maybeCount;
    if (d.fallCount - d.riseCount > 3 && slope <= d.referenceSlope) d.bTempDec = 1;
    if (d.riseCount - d.fallCount > 3 && d.referenceSlope <= slope) d.bTempInc = 1;
  }
  ++d.maybeCount;
}

void StillOn(OnWristDetector& d) {
  d.result = kOnWristOn;
  d.state = kOnWristStateOn;
  OnWristLogger.Log("Still ON", 0);
}

void MaybeOffState(OnWristDetector& d) {
  EvaluateMaybeOff(d);
  // For the first 7 evaluations only very high activity (a sum above 100) ends the doubt, as Still
  // On; 61 quiet groups in a row skip this wait.
  if (d.maybeCount < 8 && d.NumLoZCM < 61) {
    if (d.activity[At(d.historyCount - 1)] < 101)
      d.result = kOnWristUndecided;
    else
      StillOn(d);
  } else if ((!d.bZCMhi && !d.bLMHi && d.bTempDec && d.bLastZCMHi) || d.NumLoZCM > 60) {
    // location is the group where Maybe Off began: at groupNumber 100 with maybeCount 9 it is 92.
    // After 61 quiet groups it is 61 groups back, and previousLocation records the present group.
    if (d.NumLoZCM < 61) {
      d.previousLocation = d.location;
      d.location = GroupsBack(d.groupNumber, d.maybeCount - 1u);
    } else {
      d.location = GroupsBack(d.groupNumber, 61);
      d.previousLocation = d.groupNumber;
    }
    LogLocation("State Change to OFF", d.location);
    d.state = kOnWristStateOff;
    d.result = kOnWristOff;
  } else if (d.bZCMhi || d.bLMHi || !d.bLastZCMHi || d.maybeCount > 30) {
    StillOn(d);
  } else {
    d.result = kOnWristUndecided;
  }
}

void MaybeOnState(OnWristDetector& d) {
  ++d.maybeCount;
  // Waits for the 20th group since Maybe On was entered, then judges the fixed slots 10..29, the
  // newest 20 groups once the history is full.
  if (d.maybeCount < 20) {
    d.result = kOnWristUndecided;
    return;
  }
  d.riseCount = d.fallCount = d.activityHighCount = d.lifeHighCount = 0;
  d.bTempInc = d.bTempDec = d.bZCMhi = d.bLastZCMHi = d.bLMHi = d.bPutONWrist = 0;
  const auto& t = d.temperature;
  for (std::size_t k = 0; k < 20; ++k) {
    if (t[k + 10] < t[k + 9]) ++d.fallCount;
    if (t[k + 9] < t[k + 10]) ++d.riseCount;
    if (d.activity[k + 10] > 10) ++d.activityHighCount;
    // activity holds 150 for sums of 101 or more, so a value above 149 marks such a group.
    if (d.activity[k + 10] > 149) d.bPutONWrist = 1;
    if (d.life[k + 10] > 100) ++d.lifeHighCount;
  }
  // Compares the window's first half (slots 10..19) with the ten slots before it (0..9).
  if (d.fallCount - d.riseCount > 2 && t[19] - t[10] <= t[9] - t[0]) d.bTempDec = 1;
  if (d.riseCount - d.fallCount > 2 && t[9] - t[0] <= t[19] - t[10]) d.bTempInc = 1;
  if (d.activityHighCount > 1) d.bZCMhi = 1;
  if (d.lifeHighCount > 1) d.bLMHi = 1;
  if (d.activity[9] > 100 || d.activity[8] > 100) d.bLastZCMHi = 1;

  // No high activity, and either no high life-measure or more than 7 quiet groups in a row, keeps
  // Off.
  if (!d.bZCMhi && (!d.bLMHi || d.NumLoZCM > 7)) {
    d.result = kOnWristOff;
    d.state = kOnWristStateOff;
    OnWristLogger.Log("Still OFF", 0);
    return;
  }
  // A warming window with a put-on burst dates On from the window's first group, 19 back;
  // otherwise On dates from previousLocation.
  if (d.bTempInc && d.bPutONWrist) {
    d.previousLocation = d.location;
    d.location = GroupsBack(d.groupNumber, 19);
  } else {
    d.location = d.previousLocation;
  }
  LogLocation("State Change to ON", d.location);
  d.state = kOnWristStateOn;
  d.result = kOnWristOn;
}

void EnterMaybeState(OnWristDetector& d, OnWristState state, const char* text) {
  d.maybeCount = d.riseCount = d.fallCount = 0;
  d.result = kOnWristUndecided;
  d.state = state;
  OnWristLogger.Log(text, 0);
}

void OnState(OnWristDetector& d) {
  // lifeFlag is only 0 or 150, so > 100 here and < 100 in OffState split groups the same way as <
  // 101 elsewhere.
  if (d.life[At(d.historyCount - 1)] > 100) {
    d.result = kOnWristOn;
    return;
  }
  // The group that leaves On is evaluated at once as the first Maybe Off group.
  EnterMaybeState(d, kOnWristMaybeOff, "Maybe Off");
  MaybeOffState(d);
}

void OffState(OnWristDetector& d) {
  // While activity has been low for over 60 groups, previousLocation follows the present group;
  // MaybeOnState can fall back to it.
  if (d.NumLoZCM > 60) d.previousLocation = d.groupNumber;
  if (d.life[At(d.historyCount - 1)] < 100) {
    d.result = kOnWristOff;
    return;
  }
  EnterMaybeState(d, kOnWristMaybeOn, "Maybe ON");
  MaybeOnState(d);
}

void RunState(OnWristDetector& d) {
  switch (d.state) {
    case kOnWristStart: StartState(d); break;
    case kOnWristStateOn: OnState(d); break;
    case kOnWristStateOff: OffState(d); break;
    case kOnWristMaybeOff: MaybeOffState(d); break;
    case kOnWristMaybeOn: MaybeOnState(d); break;
    // kOnWristIdle and any other value leave the result undecided.
    default: break;  // idle
  }
}

}  // namespace

void OnWristInit(OnWristDetector& detector, std::uint32_t threshold, std::uint8_t groupSize) {
  // History and counters are reset too, so one detector can serve recording after recording.
  detector = OnWristDetector{};
  detector.threshold = threshold;
  detector.groupSize = groupSize;
  OnWristLogger.Open("OnWristLogger", 0);
}

std::uint8_t OnWristAddEpoch(OnWristDetector& d, float temperature, std::uint32_t activity,
                             std::uint32_t lifeMeasure, std::string_view text) {
  // Cleared every epoch, so a decision is returned only for the epoch that completes its group.
  d.result = kOnWristUndecided;
  d.activitySum += activity;
  d.lifeSum += lifeMeasure;
  // With groupSize 0 the test below passes on every epoch, making each epoch its own group.
  ++d.groupFill;
  if (d.groupFill >= d.groupSize) {
    d.groupFill = 0;
    // Sums 0..100 are kept and 101 and above become 150, so the value fits a byte and marks high
    // activity.
    d.activityValue = d.activitySum < 101 ? static_cast<std::uint8_t>(d.activitySum) : 150;
    // Computed in double: with threshold 600, a life sum of 780 or more sets 150.
    d.lifeFlag = d.lifeSum >= 1.3 * d.threshold ? 150 : 0;
    d.NumLoZCM = d.activitySum < 6 ? d.NumLoZCM + 1 : 0;
    // Logged and judged with the zero-based number of this group before it is counted, so
    // StartState's 7 is the eighth group.
    LogGroup(d, temperature, text);
    PushGroup(d, temperature);
    d.activitySum = 0;
    d.lifeSum = 0;
    RunState(d);
    ++d.groupNumber;
  }
  return d.result;
}

}  // namespace lt
