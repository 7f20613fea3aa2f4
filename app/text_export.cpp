/*
 * Writes the loaded recording as delimited text and runs the window that picks its options. The
 * options window adds a delimiter choice and an averaging factor. OK stores the delimiter in
 * ExportOptions, and after the modal run the factor becomes GroupSize. SaveTextFile either fills
 * fixed batch options or runs that window. It then asks for the span and hands WriteTextFile to
 * WriteExportFile. The file gets an optional header and one line per group of epochs, holding each
 * selected channel's mean.
 */
#include "app/text_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "app/epoch_texts.h"
#include "app/export_file.h"
#include "link/windows/prompt_controls.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace lt {

namespace {

constexpr int kGroupSizes[] = {1, 2, 5, 10, 15, 30, 60};
constexpr char kDelimiters[] = {' ', ',', ';'};

// The mean of the group's epochs that lie inside the span and the channel; a group with
// none of them reads as a missing epoch.
float GroupMean(const ChannelRecord& channel, std::uint64_t from, std::uint64_t spanEnd, int groupSize) {
  // The group stops at the earliest of its own size, the span's end and the channel's held epochs;
  // from 118 with size 5 and span end 120, only epochs 118 and 119 are averaged.
  const std::uint64_t end = std::min<std::uint64_t>({from + std::uint64_t(groupSize), spanEnd, channel.HeldEpochs()});
  float sum = 0.0f;
  int count = 0;
  for (std::uint64_t e = from; e < end; ++e, ++count) sum += channel.values[std::size_t(e)];
  // A channel holding fewer epochs than the span gives count 0 past its end, so those groups read
  // as missing.
  return count > 0 ? sum / float(count) : kMissingEpochValue;
}

void WriteTextFile(std::FILE* f, const ExportSpan& span) {
  const ExportOptionsRecord& o = ExportOptions;
  // Only the first kExportChannelLimit channels can ever be written.
  const int channels = std::min<int>(DataManager.channelCount, kExportChannelLimit);
  if (o.ShowHeader) {
    std::fprintf(f, "%s\n", kTextExportTitle);
    std::fprintf(f, "Start: %s\n", EpochTimeText(span.first).c_str());
    // The end time is that of the epoch just after the span's last one.
    std::fprintf(f, "End: %s\n", EpochTimeText(span.first + span.length).c_str());
    std::fprintf(f, "Epoch Time:  %s\n", EpochLengthText(DataManager.channels[0].header.epochLength).c_str());
    bool firstColumn = true;
    if (o.ShowTime) {
      std::fputs("Sample Time", f);
      firstColumn = false;
    }
    for (int c = 0; c < channels; ++c) {
      if (!o.ChannelSelected[c]) continue;
      if (!firstColumn) std::fputc(o.Delimiter, f);
      std::fprintf(f, "%s", FieldText(DataManager.channels[std::size_t(c)].header.tag).c_str());
      firstColumn = false;
    }
    std::fputs("\n", f);
  }
  // A GroupSize of zero or less counts as 1, so the loop below always advances.
  const int groupSize = std::max(o.GroupSize, 1);
  const std::uint64_t spanEnd = std::uint64_t(span.first) + span.length;
  // Lines start at multiples of groupSize from span.first; length 7 with size 5 gives lines at
  // offsets 0 and 5, the last averaging two epochs.
  for (std::uint64_t i = 0; i < span.length; i += std::uint64_t(groupSize)) {
    bool firstColumn = true;
    if (o.ShowTime) {
      std::fputs(EpochTimeText(std::uint32_t(span.first + i)).c_str(), f);
      firstColumn = false;
    }
    for (int c = 0; c < channels; ++c) {
      if (!o.ChannelSelected[c]) continue;
      if (!firstColumn) std::fputc(o.Delimiter, f);
      std::fprintf(f, "%f", GroupMean(DataManager.channels[std::size_t(c)], span.first + i, spanEnd, groupSize));
      firstColumn = false;
    }
    std::fputs("\n", f);
  }
}

}  // namespace

Ttxtselect::Ttxtselect(QWidget* parent)
    : ExportSelectForm("Ttxtselect", "Text Format Saving Options", kExportChannelLimit, parent) {
  RadioGroup1 = new RadioGroup(nullptr, "RadioGroup1", "Delimiter", {"Space", "Comma", "Semicolon"});
  Options()->addWidget(RadioGroup1);
  auto* average = new QGroupBox(QStringLiteral("Average Data"));
  auto* column = new QVBoxLayout(average);
  ComboBox1 = new QComboBox;
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const char* item : {"1 X", "2 X", "5 X", "10 X", "15 X", "30 X", "60 X"}) ComboBox1->addItem(item);
  column->addWidget(ComboBox1);
  Options()->addWidget(average);
}

void Ttxtselect::FormShow() { ComboBox1->setCurrentIndex(0); }

void Ttxtselect::Button1Click() {
  const int delimiter = RadioGroup1->ItemIndex();
  // No selection, or an index outside the three choices, falls back to a comma.
  ExportOptions.Delimiter = delimiter >= 0 && delimiter < 3 ? kDelimiters[delimiter] : ',';
  ExportSelectForm::Button1Click();
}

void Ttxtselect::Run() {
  Prepare();
  // Comma is preselected at the start of each run.
  RadioGroup1->setItemIndex(1);
  FormShow();
  RunModal();
  const int index = ComboBox1->currentIndex();
  // Index 0 and any index outside the list give 1; index 3 gives 10.
  ExportOptions.GroupSize = index >= 1 && index <= 6 ? kGroupSizes[index] : 1;
}

void RunTextSelect() { txtselect().Run(); }

bool SaveTextFile(const std::string& path, int batch) {
  ExportOptions.Aborted = 0;
  if (batch) {
    SelectEveryChannel();
    ExportOptions.ShowHeader = 1;
    ExportOptions.ShowTime = 1;
    ExportOptions.Delimiter = ',';
    ExportOptions.GroupSize = 1;
    // Batch mode writes every channel, comma-separated and unaveraged, with header and times, and
    // clears DisplayedWindow before the span is chosen.
    ExportOptions.DisplayedWindow = 0;
  } else {
    RunTextSelect();
    // Aborted was cleared at entry, so a set flag here comes from this run of the options window.
    if (ExportOptions.Aborted) return ExportAborted();
  }
  const std::optional<ExportSpan> span = ChosenExportSpan();
  if (!span) return NoDisplayedWindow();
  return WriteExportFile(path, [&](std::FILE* f) { WriteTextFile(f, *span); });
}

}  // namespace lt
