// The main road to its end: the simulated recorder in its cradle is downloaded by the main
// window, decoded, summarised and saved, and the chart window opens on the new recording
// with the bars of its first channel where the recorder's counts are.
#include <QColor>
#include <QImage>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <memory>

#include "app/graphs/window/graphs_window.h"
#include "charting/chart/custom_chart.h"
#include "charting/series/bar_series.h"
#include "graphs_window_fixture.h"
#include "link/serial/comm_ports.h"
#include "recordings/app_settings.h"
#include "recordings/data_manager.h"
#include "recordings/recorder_header.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

constexpr int kMinutes = 600;
constexpr int kRun = 20;          // minutes of each run of movement or stillness
constexpr std::uint16_t kCounts = 240;  // zero crossings of a minute of movement

bool Moving(int minute) { return (minute / kRun) % 2 == 0; }

// A recorder whose memory holds ten hours of one-minute zero-crossing counts, runs of
// movement and stillness taking turns.
recsim::Recorder AlternatingRecorder() {
  std::vector<std::uint8_t> image;
  for (int minute = 0; minute < kMinutes; ++minute) {
    const std::uint16_t counts = Moving(minute) ? kCounts : 0;
    image.insert(image.end(), {0xA5, 0x01, std::uint8_t(counts >> 8), std::uint8_t(counts)});
  }
  recsim::RecorderSpec spec;
  spec.modeFlags = kModeTaggedRecords | kModeZcm;
  spec.subjectId = "TURNS";
  spec.startTime = test::AppTest::kRecordingStart;
  spec.fullPages = std::uint32_t(image.size() / kMemoryPageSize);
  spec.lastPageBytes = std::uint16_t(image.size() % kMemoryPageSize);
  recsim::Recorder recorder = recsim::GenerateRecorder(spec);
  recorder.memory = image;
  return recorder;
}

class DownloadToChart : public test::GraphsOnScreen {};

TEST_F(DownloadToChart, TheDownloadedRecordingOpensInTheChartWindow) {
  SelectedCommPort = 0;
  ActiveCommPort = 0;
  const recsim::Recorder recorder = AlternatingRecorder();
  recsim::CradleSession session(recorder, {});
  recsim::InProcessLine line(session, 0);
  ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
  ui_.expectModal("Tvigisumary", nullptr);
  ui_.expectFileDialog({true, File("turns"), 1}).expectMessage("File Written");
  main_.TBDnldClick();
  ASSERT_TRUE(ui_.scriptDone());
  ASSERT_EQ(session.state(), recsim::CradleSession::State::Done);

  ASSERT_EQ(GraphsShown, 1);
  ASSERT_EQ(main_.ClientArea->subWindowList().size(), 1);
  TGraphs& graphs = Graphs();
  const GraphsState& state = graphs.Model().State();
  EXPECT_EQ(state.pageStart, 0);
  EXPECT_EQ(state.pageNumber, 1);
  EXPECT_EQ(state.pageCount, (kMinutes + 127) / 128);
  ASSERT_EQ(state.visible.size(), std::size_t(DataManager.channelCount));
  int shownCharts = 0;
  for (int k = 0; k < kChartCount; ++k) shownCharts += graphs.SlotOf(k).chart.chart->isVisible() ? 1 : 0;
  EXPECT_EQ(shownCharts, DataManager.channelCount);

  const TChart& first = *graphs.SlotOf(0).chart.chart;
  EXPECT_EQ(graphs.SlotOf(0).chart.bars->Count(), 128);
  EXPECT_EQ(first.LeftAxis()->Maximum(), DataManager.channels[0].header.displayMax);
  const QImage picture = Picture();
  // The cursor line stands on minute 0; the frame on the last one.
  for (int minute = 2; minute < 127; minute += 5) {
    const QColor at = picture.pixelColor(PointOf(0, minute, kCounts / 2.0));
    const bool blue = at.blue() > 200 && at.red() < 80 && at.green() < 80;
    EXPECT_EQ(blue, Moving(minute)) << "minute " << minute;
  }
}

}  // namespace
}  // namespace lt
