/*
 * Fills the header panel's texts from the recording and its first channel. It works out each
 * column's x from text widths that the view supplies. The middle column is centred in the client
 * width, and the width is enlarged when the middle column would overlap the left one.
 */
#include "app/graphs/header_panel.h"

#include <algorithm>

#include "app/graphs/chart_times.h"
#include "app/graphs/graphs_state.h"
#include "platform/text_format.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

constexpr std::size_t kDescriptionShown = 40;
constexpr int kMargin = 5;

}  // namespace

HeaderTexts MakeHeaderTexts(const CKVXDataManager& recording, const std::string& cursorTime) {
  const ChartTimeBase base = TimeBaseOf(recording);
  // Reads channel 0, so the recording must have at least one channel.
  const ChannelHeader& first = recording.channels[0].header;
  HeaderTexts texts;
  texts.title = FieldText(recording.title);
  texts.description = FieldText(recording.identification).substr(0, kDescriptionShown);
  // 90 s gives "01:30"; minutes are not wrapped, so 3600 s gives "60:00".
  texts.epochLength = FormatText("%02i:%02i", int(first.epochLength / 60), int(first.epochLength % 60));
  texts.startTime = EpochTimeText(base, 0);
  texts.endTime = EndTimeText(base);
  texts.serial = FieldText(first.serial);
  texts.firmware = FieldText(first.firmware);
  texts.cursorTime = cursorTime;
  if (recording.channelCount > kChartCount)
    texts.channelNotice = FormatText("First %i of %i channels charted", kChartCount, int(recording.channelCount));
  return texts;
}

HeaderLayout LayoutHeaderPanel(const HeaderTexts& texts, int clientWidth, const TextWidthFunction& width) {
  HeaderLayout layout;
  layout.clientWidth = clientWidth;
  const int epochCaption = width(kEpochLengthCaption);
  const int firmwareCaption = width(kFirmwareCaption);
  layout.leftCaptionX = kMargin;
  // Left values start 10 pixels past the width of the Epoch Length caption.
  layout.leftValueX = epochCaption + 10;

  const int widestLeftValue = std::max({width(texts.title), width(texts.description), width(texts.epochLength)});
  const int middleSum = width(texts.cursorTime) + firmwareCaption + kMargin;
  const int leftEnd = epochCaption + widestLeftValue + kMargin + 10;
  layout.middleCaptionX = clientWidth / 2 - middleSum / 2;
  // E.g. client 600, caption 70, widest value 300 and middleSum 200: leftEnd 385 exceeds 200, so
  // the column starts at 385 and the width becomes 970, which keeps it centred at 485.
  if (layout.middleCaptionX < leftEnd) {
    layout.middleCaptionX = leftEnd;
    layout.clientWidth = 2 * (leftEnd + middleSum / 2);
    layout.widened = true;
  }
  layout.middleValueX = layout.middleCaptionX + width(kCursorTimeCaption) + kMargin;

  // The right column and the notice are right-aligned to the possibly widened width.
  layout.rightCaptionX = layout.clientWidth - kMargin - (firmwareCaption + width(texts.serial) + kMargin);
  layout.rightValueX = layout.rightCaptionX + firmwareCaption + kMargin;
  layout.noticeX = layout.clientWidth - kMargin - width(texts.channelNotice);
  return layout;
}

}  // namespace lt
