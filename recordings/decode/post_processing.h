#pragma once
// Post-processing of a decoded recording: the temperature hold of the temperature
// command, the firmware-generation flag and the life-measure channel derived from the
// recorder's raw life-measure counts.

#include <cstdint>

namespace lt {

class CKVXDataManager;

// 1 when the firmware computes its life measures in the later form (set by
// SetFirmwareGenerationFlag from RecorderHeader; read by the decoders).
extern std::uint8_t FirmwareGenerationFlag;
void SetFirmwareGenerationFlag();

// Holds temperatures above 130.0 at the value before them in the last temperature
// channel and settles the display scales again. 0, or -1 without a temperature channel.
int ClampTemperatureChannel();

// Fills the life-measure channel (type 50) from the raw life-measure counts (type 150)
// against the header's baseline; does nothing when either channel is missing.
void DeriveLifeMeasureChannel(CKVXDataManager& recording);

}  // namespace lt
