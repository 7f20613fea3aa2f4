/*
 * Decodes RecorderHeader and RecorderImage into a fresh recording. Unpack snapshots the globals a
 * decode changes, plans the decode, lets RefuseRecording reject it, builds the recording apart
 * through Decode and only then hands it to DataManager. Decode makes the channels from the plan
 * and streams records through RecordingSink, which appends epochs up to the planned capacity,
 * collects life-measure marks and writes reaction-test trials to the PVT file; it then sets epoch
 * counts, converts raw values and sets scales. A bad_alloc anywhere on that path restores the
 * snapshot.
 */
#include "recordings/decode/image_decoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/pump.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/decode_plan.h"
#include "recordings/decode/decoder_channels.h"
#include "recordings/decode/image_files.h"
#include "recordings/decode/image_refusals.h"
#include "recordings/decode/kept_recorder_image.h"
#include "recordings/decode/life_measure_marks.h"
#include "recordings/decode/off_wrist_marking.h"
#include "recordings/decode/post_processing.h"
#include "recordings/decode/pvt_file.h"
#include "recordings/decode/raw_conversions.h"
#include "recordings/decode/record_stream.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/demographics.h"
#include "recordings/logger.h"

namespace lt {

namespace {

constexpr const char* kRecordingTitle = "Zidiravez Data File";
constexpr const char* kHardwareText = "KR main board, 16-bit low-power microcontroller";
constexpr const char* kCorruptionMessage =
    "A possible corruption in the data download was discovered.\n"
    "You will be prompted to save the binary file. Please do this\n"
    "and the following KVX file so we can attempt to repair it.";
constexpr const char* kOutOfMemoryMessage =
    "There is not enough memory to decode this recorder image. The recording in use is unchanged.";
constexpr const char* kNoEpochMessage =
    "This file decodes to a recording without epochs. The recording in use is unchanged.";
constexpr const char* kEpochLengthZeroMessage =
    "This file decodes to epochs of length 0, whose times cannot be worked out. The recording in use is unchanged.";
constexpr float kLifeMeasureOn = 10000.0f;

// The span covers only the epochs held, not the channel's capacity.
std::span<float> Values(CKVXDataManager& recording, int channel) {
  ChannelRecord& ch = recording.channels[channel];
  return {ch.values.data(), ch.HeldEpochs()};
}

// Feeds what the record stream yields into the channels of the recording being decoded.
class RecordingSink : public RecordStreamSink {
public:
  RecordingSink(CKVXDataManager& recording, const DecoderChannelPlan& plan, std::uint32_t capacity, bool tagged)
      : recording_(recording), channels_(static_cast<int>(plan.channels.size())), capacity_(capacity),
        lifeMeasure_(plan.lifeMeasure), tagged_(tagged) {}

  void AppendEpoch(const float* values, const std::uint8_t* valid) override {
    // Epochs past capacity are dropped, but the stream keeps being read, so later trial records
    // still arrive.
    if (stored_ >= capacity_) return;  // the channels are full; the stream goes on
    for (int c = 0; c < channels_; ++c) {
      recording_.AppendChannelData(c, 1, &values[c]);
      if (!valid[c]) recording_.ClearLastValidFlag(c);
    }
    ++stored_;
  }

  void AppendZeroEpochs(std::uint64_t count) override {
    // Clamped to the room left, so stored_ never passes capacity_ and the subtraction cannot wrap;
    // capacity 100, stored 95, count 10 gives 5 zeros.
    const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, capacity_ - stored_));
    if (n == 0) return;
    // One zero buffer grows to the largest run seen and is reused for every channel.
    if (zeros_.size() < n) zeros_.resize(n, 0.0f);
    for (int c = 0; c < channels_; ++c) recording_.AppendChannelData(c, n, zeros_.data());
    stored_ += n;
  }

  void LifeMeasureState(std::uint8_t state, std::uint32_t epochIndex) override {
    // Read only for the trace line below.
    const std::uint32_t firstCount = channels_ > 0 ? recording_.channels[0].header.epochCount : 0;
    DebugLog.Log(FormatText("offset %lu, Start %lu, mode %i", static_cast<unsigned long>(firstCount),
                            static_cast<unsigned long>(epochIndex), state),
                 2);
    if (lifeMeasure_ < 0) return;
    // Only the low two bits count: 1 marks off-wrist (0), 2 marks on-wrist (10000), anything else
    // is ignored; both the stream's epoch index and the epochs stored so far are recorded.
    if ((state & 3) == 1) marks_.Add(epochIndex, stored_, 0.0f);
    if ((state & 3) == 2) marks_.Add(epochIndex, stored_, kLifeMeasureOn);
  }

  void TrialStart(std::uint32_t offsetSeconds) override {
    // In the tagged stream a trial belongs to the epoch that follows it. The epochs stored
    // so far count, not the header's epoch count, which holds the capacity until the first
    // epoch arrives.
    if (tagged_ && channels_ > 0) {
      // Epoch length 60, 10 epochs stored, StartTime 1000 and a 5-minute delay give 600 + 1000 +
      // 300 = 1900.
      ReactionTest.trialStart = recording_.channels[0].header.epochLength * stored_ + RecorderHeader.StartTime +
                                RecorderHeader.StartDelayMinutes * 60u;
    } else {
      // Untagged streams give the trial's own offset, to which only StartTime is added, not the
      // start delay.
      ReactionTest.trialStart = offsetSeconds + RecorderHeader.StartTime;
    }
    PvtFileWriteTrialHeader();
  }

  void TrialResponse(std::uint16_t index, std::uint16_t count) override {
    ReactionTest.responseIndex = index;
    ReactionTest.responseCount = count;
    PvtFileWriteReaction();
  }

  void TrialEnd() override { PvtFileWriteTrialEnd(); }

  void Trace(int level, const char* text) override { DebugLog.Log(text, level); }

  // Writes the life-measure state records into the designated channel.
  void ApplyLifeMeasureMarks() {
    if (lifeMeasure_ < 0) return;
    // Each range [first, end) is written epoch by epoch; Decode calls this after the stream is
    // read, so the epochs it writes already exist.
    marks_.Apply([&](std::uint32_t first, std::uint32_t end, float value) {
      for (std::uint32_t k = first; k < end; ++k) recording_.SetChannelData(lifeMeasure_, k, 1, &value);
    });
  }

private:
  CKVXDataManager& recording_;
  int channels_;
  std::uint32_t capacity_;
  int lifeMeasure_;
  bool tagged_;
  std::uint32_t stored_ = 0;
  std::vector<float> zeros_;
  LifeMeasureMarks marks_;
};

// Must run before InitDataManager, because it strips the layout code from RecorderHeader's subject
// ID, which names the recording; without a layout code the demographics stay cleared.
void SetUpDemographics() {
  DemogClear(DemogRecord);
  const SubjectIdParts parts = SplitSubjectId(RecorderHeader);
  if (parts.layoutCode == 0) return;
  if (!parts.patientName.empty()) CopyFixedText(DemogRecord.pname, parts.patientName);
  if (!parts.patientCode.empty()) CopyFixedText(DemogRecord.pcode, parts.patientCode);
  RemoveSubjectIdLayoutCode(RecorderHeader);
}

// Fields shared by every channel; the device text reads little-endian values at bytes 4 to 13 of
// RecorderSerialText, and epochCount takes the sample count as Decode has repaired it.
ChannelHeader ScratchHeader() {
  ChannelHeader h;
  CopyFixedText(h.maker, "KVX");
  CopyFixedText(h.serial, SerialNumberText(RecorderHeader.SerialNumber));
  CopyFixedText(h.firmware, FirmwareVersionText(RecorderHeader.FirmwareVersion));
  CopyFixedText(h.hardware, kHardwareText);
  const std::uint8_t* serialText = RecorderSerialText.data();
  CopyFixedText(h.device, FormatText(" Amp = 0, X:%i, Y:%i, Z:%i, LM:%i", GetU16LE(serialText + 4),
                                     GetU16LE(serialText + 6), GetU16LE(serialText + 8),
                                     static_cast<int>(GetU32LE(serialText + 10))));
  h.auxCode = 1;
  h.epochCount = RecorderHeader.SampleCount;
  return h;
}

void AddChannels(CKVXDataManager& recording, const DecoderChannelPlan& plan, std::uint32_t capacity) {
  ChannelHeader h = ScratchHeader();
  for (const DecoderChannel& c : plan.channels) {
    CopyFixedText(h.tag, c.tag);
    CopyFixedText(h.description, c.description);
    h.type = c.type;
    h.channelClass = c.channelClass;
    h.epochLength = c.epochLength;
    h.displayMax = c.displayMax;
    recording.AddChannel(h, capacity);
  }

  DebugLog.Log(FormatText("epoch samples %u", static_cast<unsigned>(RecorderHeader.EpochTicks)), 2);
  recording.duration = 0;
  // Analog first channel: 6400 samples over a 32-second epoch give 200; otherwise 1440 samples
  // times a 60-second last epoch give 86400. An analog epoch of 0 falls to the second branch.
  if (!plan.channels.empty()) {
    const DecoderChannel& first = plan.channels.front();
    if (first.type == kTypeAnalog && first.epochLength)
      recording.duration = RecorderHeader.SampleCount / first.epochLength;
    else
      recording.duration = RecorderHeader.SampleCount * plan.channels.back().epochLength;
  }
  DebugLog.Log(FormatText("channels %u", static_cast<unsigned>(plan.channels.size())), 2);
  DebugLog.Log(FormatText("total seconds %lu", static_cast<unsigned long>(recording.duration)), 2);
  for (int c = 0; c < recording.channelCount; ++c)
    DebugLog.Log(FormatText("Channel Name #%i: %s", c, FieldText(recording.channels[c].header.tag).c_str()), 2);
}

// Every channel ends with the epochs read (within its capacity), also when the image
// gave none; the duration follows the last channel as appending makes it, so an image
// without epochs keeps the duration the channels were made with.
void SetEpochCounts(CKVXDataManager& recording, std::uint64_t epochs) {
  for (int c = 0; c < recording.channelCount; ++c) {
    ChannelRecord& ch = recording.channels[c];
    // With 500 epochs read and a capacity of 480, the count is 480.
    ch.header.epochCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(epochs, ch.capacity));
  }
  if (epochs > 0 && recording.channelCount > 0) {
    const ChannelHeader& last = recording.channels[recording.channelCount - 1].header;
    recording.duration = last.epochCount * last.epochLength;
  }
}

void ConvertRawValues(CKVXDataManager& recording, const DecoderChannelPlan& plan) {
  const std::uint16_t fw = RecorderHeader.FirmwareVersion;
  if (plan.temperature >= 0) ConvertTemperatures(Values(recording, plan.temperature));
  if (plan.light >= 0) ConvertLight(Values(recording, plan.light), fw);
  if (plan.battery >= 0) ConvertBattery(Values(recording, plan.battery));
  if (plan.pim32 >= 0 && plan.pim32 + 1 < recording.channelCount)
    ConvertPim(Values(recording, plan.pim32), Values(recording, plan.pim32 + 1), fw);
  if (!(RecorderHeader.ModeFlags & kModeFirmwareLifeMeasures)) {
    // Off-wrist marking runs only when the firmware recorded no life measures; when it returns a
    // negative value and EpochTicks is 1920, a life-measure channel is derived instead.
    if (MarkOffWristEpochs(recording) < 0 && RecorderHeader.EpochTicks == 1920) DeriveLifeMeasureChannel(recording);
  }
}

// What a decode changes besides the recording it builds, kept to be put back when it runs
// out of memory or its recording is refused.
struct DecodeInputs {
  // Every member copies its global when Unpack constructs this, before the plan is made.
  KeptRecorderImage recorder{KeptRecorderImage::Image::Read};
  DemographicsRecord demographics = DemogRecord;
  LastFilePathRecord lastFile = LastFilePath;
  PvtSettingsRecord pvtSettings = PvtSettings;
  std::uint8_t firmwareGeneration = FirmwareGenerationFlag;

  void Restore() {
    recorder.PutBack();
    DemogRecord = demographics;
    LastFilePath = lastFile;
    PvtSettings = pvtSettings;
    FirmwareGenerationFlag = firmwareGeneration;
  }
};

// Decodes RecorderImage into recording, which is apart from the recording in use.
void Decode(ImageDecoder decoder, const ImageDecodePlan& plan, CKVXDataManager& recording) {
  // The header as it came, for the save offer after a corrupt stream: the steps below
  // shift the subject ID and repair the sample count.
  const auto received = EncodeRecorderHeader(RecorderHeader);
  const bool newer = decoder == ImageDecoder::Newer;

  CopyFixedText(LastFilePath.fullPath, "Downloaded");
  CopyFixedText(LastFilePath.fileName, "Downloaded");
  appServices().ShowPleaseWait();
  // Pending UI messages are handled once here, after the wait indicator is shown.
  pump().processMessages();
  DebugLog.Log("Unpack:Start", 1);
  DebugLog.Log(FormatText("Current time %lu, Delay Time %lu", static_cast<unsigned long>(RecorderHeader.StartTime),
                          static_cast<unsigned long>(RecorderHeader.StartDelayMinutes)),
               3);
  SetUpDemographics();
  recording.InitDataManager(kRecordingTitle, FieldText(RecorderHeader.SubjectId),
                            RecordingStartSeconds(RecorderHeader));
  DebugLog.Log(FormatText("Mode Flags %08lX", static_cast<unsigned long>(RecorderHeader.ModeFlags)), 3);
  DebugLog.Log(FormatText("Samples %lu", static_cast<unsigned long>(RecorderHeader.SampleCount)), 2);

  const std::uint32_t mode = RecorderHeader.ModeFlags;
  if (plan.layout.reactionTest) {
    DebugLog.Log("PVT mode", 2);
    // The PVT settings and file must exist before ReadRecordStream, whose trial callbacks write to
    // the file.
    PvtSettings = RecorderHeader.PvtSettings;
    PvtFileCreate();
  }
  // Repairs the global now, as the plan did on its copy, so the header epoch count and the
  // duration use the same count the plan used.
  RepairSampleCount(RecorderHeader);
  SetFirmwareGenerationFlag();
  // plan.epochs is each channel's capacity: room for exactly the epochs the plan counted.
  AddChannels(recording, plan.channels, plan.epochs);

  RecordingSink sink(recording, plan.channels, plan.epochs, plan.layout.tagged);
  const RecordStreamResult read = ReadRecordStream({RecorderImage.data(), plan.imageBytes}, plan.layout, sink);
  // Only the newer decoder warns and offers the save; the older one logs a missing tag and goes on
  // with the epochs read.
  if (read.end == StreamEnd::SyncMissing && plan.layout.tagged) {
    DebugLog.Log("Invalid Tag", 1);
    if (newer) {
      MessageDlg(kCorruptionMessage, MessageKind::Error, MessageButtons::Ok);
      SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize>(received.data(), kHeaderBlockSize), recording);
    }
  }
  DebugLog.Log("Finished", 3);
  sink.ApplyLifeMeasureMarks();
  SetEpochCounts(recording, read.epochs);

  ConvertRawValues(recording, plan.channels);

  DebugLog.Log("Unpack finished", 3);
  // Final type fix: when the firmware supplied no life measures, the life-measure target is
  // retyped to kTypeLifeMeasure after the conversions have marked or derived it.
  if (!(mode & kModeFirmwareLifeMeasures) && plan.channels.lifeMeasure >= 0)
    recording.channels[plan.channels.lifeMeasure].header.type = kTypeLifeMeasure;
  appServices().HidePleaseWait();
  recording.SetChannelScales();
  CopyFixedText(LastFilePath.fullPath, "Download");
}

// Why a decoded recording has nothing to show, or empty when it has: no epoch (nor, with
// trials, a reaction test's), or epochs of length 0, whose times cannot be worked out.
std::string NothingToShowText(const CKVXDataManager& recording, bool trials) {
  // With no channel or no epoch, a reaction test with trials makes the recording acceptable, so
  // the text is empty.
  if (recording.channelCount < 1 || recording.channels[0].header.epochCount == 0)
    return trials ? "" : kNoEpochMessage;
  if (recording.channels[0].header.epochLength == 0) return kEpochLengthZeroMessage;
  return {};
}

enum class NothingToShow { Taken, Refused };

int Unpack(ImageDecoder decoder, NothingToShow nothing) {
  DecodeInputs inputs;
  try {
    const ImageDecodePlan plan = PlanImageDecode(RecorderHeader, RecorderImage, decoder);
    // RefuseRecording is asked while the plan alone exists, before Decode makes anything.
    if (RefuseRecording(RecorderHeader, plan)) return -1;
    // Built apart: the recording in use, and the chart window drawing it, stay whole until
    // the new one is complete and taken.
    const std::unique_ptr<CKVXDataManager> decoded = DataManager.NewRecordingApart();
    Decode(decoder, plan, *decoded);
    // Only file loads refuse an empty recording; downloads take it as it is.
    if (nothing == NothingToShow::Refused) {
      const bool trials = plan.layout.reactionTest && ReactionTest.trialCounter > 0;
      if (const std::string why = NothingToShowText(*decoded, trials); !why.empty()) {
        inputs.Restore();
        DebugLog.Log(why, 1);
        MessageDlg(why, MessageKind::Error, MessageButtons::Ok);
        return -1;
      }
    }
    // The chart window closes only when graphs are shown, just before the new recording replaces
    // the one it draws.
    if (GraphsShown == 1) appServices().CloseGraphs();
    DataManager.TakeRecording(std::move(*decoded));
  } catch (const std::bad_alloc&) {
    inputs.Restore();
    // Decode may have thrown before hiding the wait indicator.
    appServices().HidePleaseWait();
    DebugLog.Log("Unpack: out of memory, the recording before is kept", 1);
    MessageDlg(kOutOfMemoryMessage, MessageKind::Error, MessageButtons::Ok);
    return -1;
  }
  return 0;
}

}  // namespace

int UnpackImageV1() { return Unpack(ImageDecoder::Older, NothingToShow::Taken); }

int UnpackImageV2() { return Unpack(ImageDecoder::Newer, NothingToShow::Taken); }

ImageDecoder ChooseImageDecoder(const RecorderHeaderRecord& header) {
  // Newer only for a tagged image, outside reaction-test mode, on firmware not bound to the older
  // decoder.
  if ((header.ModeFlags & kModeReactionTest) || FirmwareUsesOlderDecoder(header.FirmwareVersion) ||
      !(header.ModeFlags & kModeTaggedRecords))
    return ImageDecoder::Older;
  return ImageDecoder::Newer;
}

int UnpackImage() {
  return ChooseImageDecoder(RecorderHeader) == ImageDecoder::Older ? UnpackImageV1() : UnpackImageV2();
}

int UnpackImageFile(const RecorderHeaderRecord& header, std::vector<std::uint8_t> image) {
  // Kept so the image in use can be put back when the decode fails or is refused; the globals are
  // set first because Unpack reads them.
  KeptRecorderImage before(KeptRecorderImage::Image::Replaced);
  RecorderHeader = header;
  RecorderImage = std::move(image);
  // Refused: a file whose recording has nothing to show leaves the recording in use in place.
  const int result = Unpack(ChooseImageDecoder(header), NothingToShow::Refused);
  if (result != 0) before.PutBack();
  return result;
}

}  // namespace lt
