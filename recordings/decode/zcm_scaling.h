#pragma once
// The zero-crossing correction: a raw zero-crossing count mapped to the scaled value
// that recorders with newer firmware get in a second zero-crossing channel.

namespace lt {

// x below 120.0 (or not a number) unchanged; otherwise 0.0008 x² + 0.5 x. The jump at
// 120 (to 71.52) is how the recorders' scale is defined.
float ScaleZcmValue(float x);

// The chart window's correction of a whole recording: the second channel receives the
// scaled values of the first, epoch by epoch, valid flags unchanged; gap marks stay
// (IsGapMark). Both must be zero-crossing channels, else a warning and nothing changes.
void RescaleZcmChannels();

}  // namespace lt
