#include "recordings/decode/decode_plan.h"

#include <algorithm>
#include <vector>

#include "recordings/logger.h"

namespace lt {

ImageDecodePlan PlanImageDecode(const RecorderHeaderRecord& given, std::span<const std::uint8_t> image,
                                ImageDecoder decoder) {
  RecorderHeaderRecord header = given;
  RepairSampleCount(header);
  const std::uint32_t mode = header.ModeFlags;
  const bool newer = decoder == ImageDecoder::Newer;

  ImageDecodePlan plan;
  plan.channels = PlanDecoderChannels(header, FirmwareHasLaterLifeMeasures(header.FirmwareVersion));
  std::vector<std::uint16_t> types;
  for (const DecoderChannel& c : plan.channels.channels) types.push_back(c.type);
  RecordStreamLayout& layout = plan.layout;
  layout.tagged = newer || ((mode & kModeTaggedRecords) && !FirmwareReadsTaggedAsUntagged(header.FirmwareVersion));
  layout.syncEachEpoch = !layout.tagged && (mode & kModeTaggedRecords);
  layout.reactionTest = !newer && (mode & kModeReactionTest);
  layout.wholeEventWord = mode & kModeLightSensor;
  layout.traceLevel = DebugLog.Level();
  layout.fields = layout.tagged ? TaggedEpochFields(types, FirmwareHasScaledZcm(header.FirmwareVersion))
                                : UntaggedEpochFields(types);
  layout.epochLimit = header.SampleCount;

  plan.imageBytes = std::min<std::size_t>(ImageSizeBytes(header), image.size());
  // Without a channel no epoch is held: the stream is not counted (a reaction test's
  // trials are still read from it, as far as its bytes go).
  if (plan.channels.channels.empty()) return plan;
  // The header's count costs a file nothing, the channels' arrays cost memory: they get
  // room for what the stream really yields, never more than the count allows.
  const std::uint64_t yielded = CountStreamEpochs(image.first(plan.imageBytes), layout);
  plan.epochs = static_cast<std::uint32_t>(std::min<std::uint64_t>(header.SampleCount, yielded));
  layout.epochLimit = plan.epochs;
  return plan;
}

}  // namespace lt
