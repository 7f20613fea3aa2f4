#pragma once
// The header panel above the charts: the recording's identification in three columns
// (title, description and epoch length; start, end and cursor time; serial number and
// firmware), and where each column goes for the widths of its texts.

#include <functional>
#include <string>

namespace lt {

class CKVXDataManager;

// The captions beside the values.
inline constexpr const char* kTitleCaption = "Title";
inline constexpr const char* kDescriptionCaption = "Description";
inline constexpr const char* kEpochLengthCaption = "Epoch Length";
inline constexpr const char* kStartTimeCaption = "Start Time";
inline constexpr const char* kEndTimeCaption = "End Time";
inline constexpr const char* kCursorTimeCaption = "Cursor Time";
inline constexpr const char* kSerialCaption = "Serial #";
inline constexpr const char* kFirmwareCaption = "FW Version";

struct HeaderTexts {
  std::string title;
  std::string description;  // at most 40 characters
  std::string epochLength;  // "mm:ss"
  std::string startTime;
  std::string endTime;
  std::string serial;
  std::string firmware;
  std::string cursorTime;
  std::string channelNotice;  // empty unless the recording has more channels than charts
};

HeaderTexts MakeHeaderTexts(const CKVXDataManager& recording, const std::string& cursorTime);

// Left x of each caption and value. The three rows of a column share its x; the notice
// sits right-aligned under the right column.
struct HeaderLayout {
  int leftCaptionX = 0;
  int leftValueX = 0;
  int middleCaptionX = 0;
  int middleValueX = 0;
  int rightCaptionX = 0;
  int rightValueX = 0;
  int noticeX = 0;
  int clientWidth = 0;  // the form's client width, widened when the columns do not fit
  bool widened = false;
};

// Width in pixels of a text in the header font.
using TextWidthFunction = std::function<int(const std::string&)>;

HeaderLayout LayoutHeaderPanel(const HeaderTexts& texts, int clientWidth, const TextWidthFunction& width);

}  // namespace lt
