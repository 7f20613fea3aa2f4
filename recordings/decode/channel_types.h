#pragma once
// Type codes of the channels that decoding makes and reads (the model's own in
// recordings/channel_header.h).

#include <cstdint>

#include "recordings/channel_header.h"

namespace lt {

inline constexpr std::uint16_t kTypeEvent = 6;
inline constexpr std::uint16_t kTypeUserInput = 11;
inline constexpr std::uint16_t kTypeSleepMarker = 12;
inline constexpr std::uint16_t kTypeLight = 15;
inline constexpr std::uint16_t kTypeStepMarker = 21;
inline constexpr std::uint16_t kTypeBattery = 42;
inline constexpr std::uint16_t kTypeTemperature = 43;
inline constexpr std::uint16_t kTypeLifeMeasure = 50;          // on-wrist indicator after decoding
inline constexpr std::uint16_t kTypeFirmwareLifeMeasure = 55;
inline constexpr std::uint16_t kTypeLifeCounts = 58;
inline constexpr std::uint16_t kTypeHpim = 114;                // 32-bit PIM counts
inline constexpr std::uint16_t kTypeSteps = 115;
inline constexpr std::uint16_t kTypeRawLifeMeasure = 150;      // earlier life-measure form
inline constexpr std::uint16_t kTypeRawLifeMeasureLater = 154;
inline constexpr std::uint16_t kTypeAnalog = 202;

}  // namespace lt
