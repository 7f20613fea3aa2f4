#include "app/exports/json_export.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "app/exports/epoch_texts.h"
#include "recordings/byte_fields.h"
#include "recordings/channel_header.h"
#include "recordings/data_manager.h"

namespace lt {

namespace {

// A text as a JSON string, quotes included. Recorder texts are single bytes; bytes that
// are no UTF-8 become the replacement character rather than breaking the file.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The tags of the chosen channels of one kind, one per line, separated by ",\n".
std::string TagList(bool intervals) {
  std::vector<std::string> tags;
  const int channels = std::min<int>(DataManager.channelCount, kExportChannelLimit);
  for (int c = 0; c < channels; ++c) {
    const ChannelHeader& h = DataManager.channels[std::size_t(c)].header;
    if (ExportOptions.ChannelSelected[c] && (h.type == kTypeSleepBlocks) == intervals)
      tags.push_back(Quoted(FieldText(h.tag)));
  }
  std::string list;
  for (std::size_t i = 0; i < tags.size(); ++i) list += (i ? ",\n" : "") + tags[i];
  return list;
}

}  // namespace

void WriteJson(std::FILE* f, const ExportSpan& span) {
  std::fputs("{\n", f);
  if (ExportOptions.ShowHeader) {
    const ChannelHeader& first = DataManager.channels[0].header;
    std::fputs("\"Header\":{\n", f);
    std::fprintf(f, "\"Source\":%s,\n", Quoted(kJsonExportSource).c_str());
    std::fprintf(f, "\"Device\":%s,\n", first.firmware[1] >= '6' ? "\"Micro Kinerecorder Watch\"" : "\"Kinerecorder Watch\"");
    std::fprintf(f, "\"SerialNumber\": %s,\n", Quoted(FieldText(first.serial)).c_str());
    std::fprintf(f, "\"Start\": \"%s\",\n", EpochTimeText(span.first).c_str());
    std::fprintf(f, "\"End\": \"%s\",\n", EpochTimeText(span.first + span.length).c_str());
    std::fprintf(f, "\"EpochTime\":  \"%s\",\n", EpochLengthText(first.epochLength).c_str());
    std::fprintf(f, "\"DataChannels\":[\n%s\n],\n", TagList(false).c_str());
    std::fprintf(f, "\"IntervalChannels\":[\n%s\n]\n", TagList(true).c_str());
    std::fputs("\n}\n", f);
  }
  std::fputs("}\n", f);
}

}  // namespace lt
