/*
 * Turns epoch numbers and lengths of the open recording into the times and texts the exports
 * print.
 */
#include "app/exports/epoch_texts.h"

#include "platform/text_format.h"
#include "recordings/data_manager.h"
#include "recordings/recorder_time.h"

namespace lt {

std::string EpochLengthText(std::uint32_t seconds) {
  // Hours are not capped at 24: 3725 gives "01:02:05" and 90000 gives "25:00:00".
  return FormatText("%02i:%02i:%02i", int(seconds / 3600), int(seconds % 3600 / 60), int(seconds % 60));
}

std::uint32_t EpochTimeSeconds(std::uint32_t epoch) {
  const ChannelHeader& first = DataManager.channels[0].header;
  switch (first.type) {
    // Integer division drops the part of a second. At 16 samples a second, sample 160 is start +
    // 10, and so is sample 175.
    case 100: return DataManager.start + epoch / 16;
    case 101: return DataManager.start + epoch / 10;
    case 102: return DataManager.start + epoch / 50;
    // For example, epoch 3 of 60-second epochs is start + 180.
    default: return DataManager.start + epoch * first.epochLength;
  }
}

std::string EpochTimeText(std::uint32_t epoch) {
  return SecondsToDateTimeString(EpochTimeSeconds(epoch));
}

}  // namespace lt
