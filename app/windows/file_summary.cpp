/*
 * Builds the "File Summary" window once as a shared form and fills it each time ShowFileSummary
 * runs. The constructor lays out one value row per field and per channel slot, each starting as
 * "N/A". ShowFileSummary then writes texts taken from DataManager's first channel, its start and
 * duration, and RecorderHeader's battery and status fields, and shows the window modally.
 */
#include "app/windows/file_summary.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/exports/epoch_texts.h"
#include "app/windows/main_window.h"
#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"
#include "recordings/windows/form_rows.h"
#include "recordings/windows/patient_demog_labels.h"

namespace lt {

namespace {

// A channel description longer than this is cut to its first 30 characters.
constexpr std::size_t kChannelTextLength = 30;

void SetText(QLabel* label, const std::string& text) { label->setText(FromStoredText(text)); }

}  // namespace

Tvigisumary::Tvigisumary(QWidget* parent) : Form("Tvigisumary", parent) {
  setWindowTitle(QStringLiteral("File Summary"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  SerialNumber = AddValueRow(grid, row++, "Serial Number", "SerialNumber");
  FirmwareVersion = AddValueRow(grid, row++, "Firmware Version", "FirmwareVersion");
  Title = AddValueRow(grid, row++, "Title", "Title");
  Description = AddValueRow(grid, row++, "Description", "Description");
  StartTime = AddValueRow(grid, row++, "Start Time", "StartTime");
  EndTime = AddValueRow(grid, row++, "End Time", "EndTime");
  EpochTime = AddValueRow(grid, row++, "Epoch Time", "EpochTime");
  MemoryStatus = AddValueRow(grid, row++, "Memory Status", "MemoryStatus");
  BatteryStatus = AddValueRow(grid, row++, "Battery Status", "BatteryStatus");
  BatteryStart = AddValueRow(grid, row++, "Battery Votage Start", "BatteryStart");
  BatteryCurrent = AddValueRow(grid, row++, "Battery Voltage Current", "BatteryCurrent");
  RunHours = AddValueRow(grid, row++, "Battery Run Hours", "RunHours");
  Samples = AddValueRow(grid, row++, "Samples", "Samples");
  for (int i = 0; i < kSummaryChannelRows; ++i) {
    const std::string caption = FormatText("Channel %i", i);
    const std::string name = FormatText("Channel%i", i);
    // Rows are numbered from 0, so the captions run from "Channel 0" to "Channel 11".
    Channels[std::size_t(i)] = AddValueRow(grid, row++, caption.c_str(), name.c_str());
  }
  // Every label with an object name starts as "N/A" until ShowFileSummary fills it; labels with an
  // empty object name keep their text.
  for (QLabel* value : findChildren<QLabel*>())
    if (!value->objectName().isEmpty()) value->setText(QStringLiteral("N/A"));

  Button1 = MakeButton("&OK", "Button1");
  sButton1 = MakeButton("Pt. Demogr.", "sButton1");
  Button2 = MakeButton("Show History", "Button2");
  // The history button is hidden, and its handler does nothing.
  Button2->hide();
  // The buttons go in the row after the last channel row.
  grid->addWidget(Button1, row, 0);
  grid->addWidget(sButton1, row, 1);
  grid->addWidget(Button2, row + 1, 0);
  connect(Button1, &QPushButton::clicked, this, &Tvigisumary::Button1Click);
  connect(sButton1, &QPushButton::clicked, this, &Tvigisumary::sButton1Click);
  connect(Button2, &QPushButton::clicked, this, &Tvigisumary::Button2Click);
}

void Tvigisumary::Button1Click() { setModalResult(mrOk); }

void Tvigisumary::sButton1Click() { PatientDemogLabels().ShowModal(); }

void Tvigisumary::Button2Click() {}

int ShowFileSummary() {
  // When LTMain does not exist, the summary is still filled and shown.
  if (LTMain) LTMain->ShowSummary1->setVisible(true);
  Tvigisumary& window = vigisumary();
  // Epoch length, sample count, serial number and firmware all come from channel 0's header.
  const ChannelHeader& first = DataManager.channels[0].header;
  const RecorderHeaderRecord& header = RecorderHeader;

  SetText(window.EpochTime, EpochLengthText(first.epochLength));
  SetText(window.BatteryStart, BatteryVoltsText(header.StartBatteryRaw));
  SetText(window.BatteryCurrent, BatteryVoltsText(header.BatteryRaw));
  SetText(window.RunHours, FormatText("%i", int(header.BatteryHours)));
  SetText(window.StartTime, SecondsToDateTimeString(DataManager.start));
  // End time is start plus duration: a start of 1000 and a duration of 3600 give 4600 seconds.
  SetText(window.EndTime, SecondsToDateTimeString(DataManager.start + DataManager.duration));
  SetText(window.Samples, FormatText("%lu", static_cast<unsigned long>(first.epochCount)));
  // A set memory-full bit shows "Full"; a clear battery-good bit shows "Low".
  SetText(window.MemoryStatus, (header.StatusBits & kStatusMemoryFull) ? "Full" : "OK");
  SetText(window.BatteryStatus, (header.StatusBits & kStatusBatteryGood) ? "OK" : "Low");

  // All twelve rows are reset first, so a row not filled below reads "Empty" rather than the
  // previous recording's text.
  for (QLabel* row : window.Channels) row->setText(QStringLiteral("Empty"));
  // Hidden channels leave no gap: the rows below move up.
  std::size_t row = 0;
  // Only the first twelve channels are looked at. When some of them are hidden, fewer than twelve
  // rows get a description.
  for (int i = 0; i < DataManager.channelCount && i < kSummaryChannelRows; ++i) {
    const ChannelHeader& channel = DataManager.channels[std::size_t(i)].header;
    if (channel.type == kTypeHidden && !HiddenTypesUnlocked) continue;
    SetText(window.Channels[row++], FieldText(channel.description).substr(0, kChannelTextLength));
  }

  SetText(window.Description, FieldText(DataManager.identification));
  SetText(window.Title, FieldText(DataManager.title));
  SetText(window.SerialNumber, FieldText(first.serial));
  SetText(window.FirmwareVersion, FieldText(first.firmware));
  // The form is shared, so its labels keep these texts until the next call.
  return window.ShowModal();
}

}  // namespace lt
