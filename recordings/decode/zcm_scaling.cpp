#include "recordings/decode/zcm_scaling.h"

#include <algorithm>

#include "platform/ui.h"
#include "recordings/data_manager.h"

namespace lt {

float ScaleZcmValue(float x) {
  if (!(x >= 120.0f)) return x;
  const double v = x;
  return static_cast<float>(v * v * 0.0008 + 0.5 * v);
}

void RescaleZcmChannels() {
  if (DataManager.channelCount < 2 || DataManager.channels[0].header.type != kTypeZcm ||
      DataManager.channels[1].header.type != kTypeZcm) {
    MessageDlg("Unable to find the ZCM channels", MessageKind::Warning, MessageButtons::Ok);
    return;
  }
  const ChannelRecord& raw = DataManager.channels[0];
  ChannelRecord& scaled = DataManager.channels[1];
  const std::size_t n = std::min<std::size_t>({raw.HeldEpochs(), scaled.values.size()});
  // A gap stays a gap: an epoch without a value in the scaled channel keeps what it holds,
  // and a gap of the raw channel carries over unscaled.
  for (std::size_t i = 0; i < n; ++i) {
    if (scaled.valid[i] == 0) continue;
    scaled.values[i] = raw.IsGapMark(i) ? raw.values[i] : ScaleZcmValue(raw.values[i]);
  }
}

}  // namespace lt
