/*
 * Writes the chosen channels as delimited text: an optional header of title, span times, epoch
 * length and column tags, then one row per group of epochs. Each row holds an optional time and,
 * for each ticked channel, the mean of the group.
 */
#include "app/exports/text_export.h"

#include <algorithm>

#include "app/exports/epoch_texts.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace lt {

namespace {

// The mean of the group's epochs that lie inside the span and the channel; a group with
// none of them reads as a missing epoch.
float GroupMean(const ChannelRecord& channel, std::uint64_t from, std::uint64_t spanEnd, int groupSize) {
  // The group ends at the first of three bounds. With groupSize 4, from 8 and spanEnd 10, the mean
  // is of epochs 8 and 9. A group that starts past the channel's values gets kMissingEpochValue.
  const std::uint64_t end = std::min<std::uint64_t>({from + std::uint64_t(groupSize), spanEnd, channel.HeldEpochs()});
  float sum = 0.0f;
  int count = 0;
  for (std::uint64_t e = from; e < end; ++e, ++count) sum += channel.values[std::size_t(e)];
  return count > 0 ? sum / float(count) : kMissingEpochValue;
}

}  // namespace

void WriteTextFile(std::FILE* f, const ExportSpan& span) {
  const ExportOptionsRecord& o = ExportOptions;
  // Only the first 20 channels can have a column, the size of ChannelSelected.
  const int channels = std::min<int>(DataManager.channelCount, kExportChannelLimit);
  if (o.ShowHeader) {
    std::fprintf(f, "%s\n", kTextExportTitle);
    std::fprintf(f, "Start: %s\n", EpochTimeText(span.first).c_str());
    std::fprintf(f, "End: %s\n", EpochTimeText(span.first + span.length).c_str());
    std::fprintf(f, "Epoch Time:  %s\n", EpochLengthText(DataManager.channels[0].header.epochLength).c_str());
    bool firstColumn = true;
    if (o.ShowTime) {
      std::fputs("Sample Time", f);
      firstColumn = false;
    }
    for (int c = 0; c < channels; ++c) {
      if (!o.ChannelSelected[c]) continue;
      // A delimiter goes between columns only, never before the first or after the last.
      if (!firstColumn) std::fputc(o.Delimiter, f);
      std::fprintf(f, "%s", FieldText(DataManager.channels[std::size_t(c)].header.tag).c_str());
      firstColumn = false;
    }
    std::fputs("\n", f);
  }
  // A group size below 1 is taken as 1, so the row loop always moves forward.
  const int groupSize = std::max(o.GroupSize, 1);
  // Summed in 64 bits so that first + length cannot wrap.
  const std::uint64_t spanEnd = std::uint64_t(span.first) + span.length;
  // The last row may cover fewer epochs than groupSize when the span does not divide evenly.
  for (std::uint64_t i = 0; i < span.length; i += std::uint64_t(groupSize)) {
    bool firstColumn = true;
    if (o.ShowTime) {
      // The time of a row is that of its group's first epoch.
      std::fputs(EpochTimeText(std::uint32_t(span.first + i)).c_str(), f);
      firstColumn = false;
    }
    for (int c = 0; c < channels; ++c) {
      if (!o.ChannelSelected[c]) continue;
      if (!firstColumn) std::fputc(o.Delimiter, f);
      // Each mean is printed with "%f", so six decimals.
      std::fprintf(f, "%f", GroupMean(DataManager.channels[std::size_t(c)], span.first + i, spanEnd, groupSize));
      firstColumn = false;
    }
    std::fputs("\n", f);
  }
}

}  // namespace lt
