#pragma once
// "File Summary": what the recording now open and its recorder header say about the
// recording, and the first twelve channels.

#include <array>

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QPushButton;

namespace lt {

inline constexpr int kSummaryChannelRows = 12;

class Tvigisumary : public Form {
  Q_OBJECT
public:
  explicit Tvigisumary(QWidget* parent = nullptr);

  void Button1Click();   // "&OK"
  void sButton1Click();  // "Pt. Demogr.": the patient demographics
  void Button2Click();   // "Show History": nothing

  QLabel* SerialNumber;
  QLabel* FirmwareVersion;
  QLabel* Title;
  QLabel* Description;
  QLabel* StartTime;
  QLabel* EndTime;
  QLabel* EpochTime;
  QLabel* MemoryStatus;
  QLabel* BatteryStatus;
  QLabel* BatteryStart;
  QLabel* BatteryCurrent;
  QLabel* RunHours;
  QLabel* Samples;
  std::array<QLabel*, kSummaryChannelRows> Channels{};
  QPushButton* Button1;
  QPushButton* sButton1;
  QPushButton* Button2;
};

inline Tvigisumary& vigisumary() { return GlobalForm<Tvigisumary>::instance(); }

// Fills the window from the recording, reveals the main window's "Show Summary" and shows
// the window modally. Returns its modal result.
int ShowFileSummary();

}  // namespace lt
