/*
 * Shared steps of the importers, in the order they use them: RefuseOversizedImport before anything
 * changes, StartImportedRecording to replace the recording, then AddImportChannels with one header
 * per table row built by MakeImportChannelHeader.
 */
#include "recordings/import/import_channels.h"

#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/recording_budget.h"

namespace lt {

ChannelHeader MakeImportChannelHeader(const ImportChannelSpec& spec, const ImportDeviceTexts& texts,
                                      std::uint32_t epochLength, std::uint32_t epochCount) {
  ChannelHeader h;
  CopyFixedText(h.tag, spec.tag);
  CopyFixedText(h.description, spec.description);
  CopyFixedText(h.maker, texts.maker);
  CopyFixedText(h.device, texts.device);
  CopyFixedText(h.serial, texts.serial);
  CopyFixedText(h.firmware, texts.firmware);
  CopyFixedText(h.hardware, texts.hardware);
  h.type = spec.type;
  h.channelClass = spec.channelClass;
  h.auxCode = spec.auxCode;
  h.epochLength = epochLength;
  h.epochCount = epochCount;
  h.displayMax = spec.displayMax;
  h.rangeFlag = 1;
  return h;
}

bool RefuseOversizedImport(int channels, std::uint32_t epochs) {
  // Starts from what the current recording carries over and adds the new channels of epochs each,
  // so the budget check sees the recording as it would be after the import.
  RecordingSize size = CarriedRecordingSize(DataManager);
  size.Add(epochs, channels);
  return RefuseOversizedRecording(size, RecordingRoad::Import);
}

void StartImportedRecording(const char* title, const char* identification, std::uint32_t start) {
  DemogClear(DemogRecord);
  DataManager.InitDataManager(title, identification, start);
}

void AddImportChannels(std::span<const ImportChannelSpec> specs, const ImportDeviceTexts& texts,
                       std::uint32_t epochLength, std::uint32_t epochCount) {
  // Rows are added in table order, each with the same epoch length and count; the importers then
  // fill channel c with the values of row c.
  for (const ImportChannelSpec& spec : specs)
    DataManager.AddChannel(MakeImportChannelHeader(spec, texts, epochLength, epochCount), epochCount);
}

}  // namespace lt
