#pragma once
// "Scale x 2" and "Scale / 2" beside a measured chart: they double or halve the
// channel's display maximum within limits that depend on the chart's visible position,
// and for type 202 some positions scale the display range about its centre. The change
// is made to the channel header in memory; it reaches a file only when the user saves.

namespace lt {

struct ChannelHeader;

enum class ScaleDirection { Up, Down };

// The display maximum at or above which "Scale x 2" does nothing, by visible position
// (0 for the first chart).
float ScaleUpLimit(int visiblePosition);
// Whether a type-202 channel at this position is scaled about its centre.
bool ScalesAboutCentre(int visiblePosition, ScaleDirection direction);

// Applies one press; false when the display range stays as it was.
bool ApplyScaleButton(ChannelHeader& header, int visiblePosition, ScaleDirection direction);

}  // namespace lt
