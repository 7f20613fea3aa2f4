#include "recordings/decode/image_refusals.h"

#include "platform/text_format.h"
#include "recordings/data_manager.h"
#include "recordings/import/import_messages.h"

namespace lt {

namespace {

// Empty when the image of header and plan may be decoded; otherwise why not.
std::string RefusalText(const RecorderHeaderRecord& header, const ImageDecodePlan& plan) {
  // Without a channel only a reaction test's trials are left to decode.
  if (plan.channels.channels.empty() && !plan.layout.reactionTest)
    return FormatText(
        "This recorder image has no channel to decode: its mode flags %08lX turn on none with firmware %s. "
        "Nothing was decoded.",
        static_cast<unsigned long>(header.ModeFlags), FirmwareVersionText(header.FirmwareVersion).c_str());
  // The decoded recording carries over the application areas of the one in use.
  return OversizedRecordingText(PlannedRecordingSize(plan, CarriedRecordingSize(DataManager)), RecordingRoad::Image);
}

// Logs and shows why, when there is a why: true when there is one.
bool Refused(const std::string& why) {
  if (why.empty()) return false;
  RefuseImport(why);
  return true;
}

}  // namespace

RecordingSize PlannedRecordingSize(const ImageDecodePlan& plan, RecordingSize carried) {
  carried.Add(plan.epochs, static_cast<int>(plan.channels.channels.size()));
  return carried;
}

bool RefuseRecording(const RecorderHeaderRecord& header, const ImageDecodePlan& plan) {
  return Refused(RefusalText(header, plan));
}

std::string ImageRefusalText(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image) {
  return RefusalText(header, PlanImageDecode(header, image, ChooseImageDecoder(header)));
}

bool RefuseImage(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image) {
  return Refused(ImageRefusalText(header, image));
}

}  // namespace lt
