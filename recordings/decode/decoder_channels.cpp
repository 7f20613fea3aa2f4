/*
 * Builds the list of channels a decoded image gets from the header's mode flags and firmware
 * version, appending them in a fixed order through one lambda that skips any channel whose
 * condition is false. The order of the add calls therefore fixes both the order of fields in each
 * epoch and the indices that the plan keeps for the channels later conversions and life-measure
 * records address. The laterLifeMeasures flag switches between two different sets of life-measure
 * channels.
 */
#include "recordings/decode/decoder_channels.h"

namespace lt {

namespace {

constexpr std::uint32_t kAnalogEpochSeconds = 32;

}  // namespace

DecoderChannelPlan PlanDecoderChannels(const RecorderHeaderRecord& h, bool laterLifeMeasures) {
  DecoderChannelPlan plan;
  const std::uint32_t mode = h.ModeFlags;
  const std::uint16_t fw = h.FirmwareVersion;
  const std::uint32_t epoch = EpochSeconds(h);
  const auto ticks = static_cast<float>(h.EpochTicks);
  // Unsigned 32-bit arithmetic, so the product wraps before the float conversion for counts above
  // 1,048,575; 1000 samples give 4,096,000.
  const auto countMax = static_cast<float>(h.SampleCount * 4096u);  // 32-bit product, as recorded
  // With analog X on, the battery and micro-light channels take the 32-second analog epoch instead
  // of the header's epoch.
  const std::uint32_t analogOrEpoch = (mode & kModeAnalogX) ? kAnalogEpochSeconds : epoch;
  // Returns the new channel's index, or -1 when skipped; the plan's index fields keep that -1 as
  // "absent".
  auto add = [&](bool when, const char* tag, const char* description, std::uint16_t type, std::uint16_t cls,
                 std::uint32_t epochLength, float displayMax) {
    if (!when) return -1;
    plan.channels.push_back({tag, description, type, cls, epochLength, displayMax});
    return static_cast<int>(plan.channels.size()) - 1;
  };

  add(mode & kModeAnalogX, "ANGx", "Analog X Axis", 202, 1, kAnalogEpochSeconds, 4096);
  add(mode & kModeAnalogXWideBand, "ANWx", "Analog Wide Band X Axis", 202, 1, kAnalogEpochSeconds, 4096);
  add(mode & kModeAnalogZ, "ANGz", "Analog Z Axis", 202, 1, kAnalogEpochSeconds, 4096);
  add(mode & kModeZcm, "ZCM", "Zero Crossing Mode", 8, 1, epoch, ticks);
  add((mode & kModeZcm) && FirmwareHasScaledZcm(fw), "ZCMs", "Zero Crossing Scaled", 8, 1, epoch, ticks);
  // HPIM and PIM share the kModePim condition and are added back to back, which is what lets pim32
  // + 1 name the PIM channel.
  plan.pim32 = add(mode & kModePim, "HPIM", "32 Bit PIM", 114, 1, epoch, countMax);
  add(mode & kModePim, "PIM", "PIM", 14, 1, epoch, ticks);
  add(mode & kModeSteps, "STEP", "Step Count", 115, 1, epoch, countMax);
  const bool firmwareLm = mode & kModeFirmwareLifeMeasures;
  if (!laterLifeMeasures) {
    plan.lifeMeasure = add(firmwareLm, "FWLM", "Firmware LM", 55, 1, epoch, 2500);
    // LIFE is typed 58 when firmware life measures are recorded too, otherwise 50.
    add(mode & kModeLifeMeasures, "LIFE", "KVX Life Measures", firmwareLm ? 58 : 50, 1, epoch, 2500);
    add((mode & kModeLifeMeasures) && !firmwareLm && FirmwareMayHaveRawLifeMeasure(fw), "LIFR",
        "RAW Life Measure", 150, 1, epoch, ticks);
  } else {
    // In the later generation the life-measure target is this type-55 LIFE channel, and LIFR
    // follows the firmware-LM flag with type 154.
    plan.lifeMeasure = add(mode & kModeLifeMeasures, "LIFE", "Firmware LM", 55, 1, epoch, 2500);
    add(firmwareLm, "LIFR", "RAW Life Measure", 154, 1, epoch, 100000);
  }
  add(mode & kModeEvents, "Event", "Events", 6, 1, epoch, 8);
  plan.light = add((mode & kModeOldLightSensor) && FirmwareMayHaveOldLight(fw), "Light ", "Light", 15, 1, epoch, 4096);
  const bool lightSensor = mode & kModeLightSensor;
  // Battery needs firmware on the older decoder and micro light needs the opposite, so a recording
  // never gets both.
  plan.battery = add(lightSensor && FirmwareMayHaveBatteryLightTemperature(fw) && FirmwareUsesOlderDecoder(fw),
                     "Battery", "Battery Value", 42, 2, analogOrEpoch, 4096);
  const int microLight =
      add(lightSensor && !FirmwareUsesOlderDecoder(fw), "Light", "Micro Light", 15, 2, analogOrEpoch, 4096);
  // When both an old light and a micro light channel exist, the micro light one is the one
  // converted.
  if (microLight >= 0) plan.light = microLight;
  plan.temperature = add((mode & kModeCaseTemperature) && FirmwareMayHaveBatteryLightTemperature(fw), "Temp",
                         "Case Temperature (Delta)", 43, 1, epoch, 4096);
  add(mode & kModeUserEntry, "USER", "User Input", 11, 1, epoch, 10);
  add(mode & kModeSleepMarker, "SLMK", "Sleep Marker", 12, 1, epoch, 1000);
  add(mode & kModeSleepMarker, "STMK", "Steps Marker", 21, 1, epoch, 1000);
  return plan;
}

}  // namespace lt
