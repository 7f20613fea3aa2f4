#pragma once
// The chart window without its widgets: builds and lays out the charts of the
// recording, computes each page (bins, axes, series), keeps the cursor read-out and the
// markers, and runs every command of the toolbar, the scale buttons, the mouse and the
// keys, telling its view what to show. The recording is changed only in memory (scale
// buttons, channel commands); nothing here writes a file.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/graphs/graphs_commands.h"
#include "app/graphs/graphs_keys.h"
#include "app/graphs/graphs_navigation.h"
#include "app/graphs/graphs_state.h"
#include "app/graphs/graphs_view.h"
#include "app/graphs/scale_buttons.h"

namespace lt {

class CKVXDataManager;

// The help the F1 key opens.
inline constexpr const char* kGraphsHelpFile = "quipu.hlp";
inline constexpr int kGraphsHelpContext = 100;

class GraphsModel {
public:
  GraphsModel(CKVXDataManager& recording, GraphsView& view);

  // Whether the recording can be charted. Shows "Zidiravez is empty" when it has no
  // epochs, and a refusal when its epoch length is 0 (its times cannot be worked out).
  static bool CanChart(const CKVXDataManager& recording);

  // A fresh window: page 1 of up to 128 epochs (600 or 3000 for the sample-counting
  // types 281 and 282), every channel shown, bar mode, no markers.
  void Build(const ViewGeometry& geometry);
  // A new window size lays the charts out again; the same size changes nothing.
  void Resize(const ViewGeometry& geometry);
  void LayoutCharts();
  void RecountPages();
  void UpdateChartCursor();
  void PositionMarkerShapes();

  void Run(GraphsCommand command);
  // Runs the key's command; true when the window keeps the key.
  bool KeyDown(GraphsKey key, bool shift, bool ctrl);
  // A click on a point of the series holding the chart's points (-1: none under the
  // mouse): the cursor goes to that bin; the right button also inserts a marker.
  // Only Chart1 .. Chart10 take point clicks.
  void ClickSeries(int chart, int pointIndex, bool rightButton);
  // A click on the background of Chart1, Chart15 or Chart20 moves the cursor the same
  // way, without a marker.
  void ClickBackground(int chart, int pointIndex);
  void Scale(int chart, ScaleDirection direction);
  // The text a left-axis label of the chart shows: blanked on a logarithmic axis unless
  // it is one of the labels kept for the axis's maximum.
  std::string LeftAxisLabel(int chart, const std::string& text, char decimalSeparator) const;

  const GraphsState& State() const { return state_; }
  std::int32_t PageStart() const { return state_.pageStart; }
  std::int32_t PageLength() const { return state_.pageLength; }

  // The offset subtraction of the channel commands, reached by Ctrl+Left; the page is
  // recomputed after it. Nothing happens until it is installed.
  std::function<void(CKVXDataManager&)> subtractTypeOffsets;

  // Printing: the channels chosen for printing take the place of the shown ones, and
  // each printed page is laid out in turn, until EndPrinting brings back the shown
  // channels and the page (the cursor at its start, the markers cleared).
  void BeginPrinting(const std::array<std::uint8_t, kChartCount>& printFlags);
  void LayoutPrintPage(std::int32_t start, std::int32_t length);
  void EndPrinting();

private:
  void Apply(Refresh refresh);
  enum class AxesPass { Layout, Page };
  void SetChartAxes(AxesPass pass);
  void ClearChartSeries();
  void FillSeries();
  void ShowHeaderPanel();
  Refresh SearchForEvent(SearchDirection direction);
  Refresh ToggleBarLine();
  const ChannelRecord& ChannelOf(const ChartSlot& slot) const;
  std::string CursorTimeText() const;

  CKVXDataManager& recording_;
  GraphsView& view_;
  ViewGeometry geometry_;
  GraphsState state_;
  std::vector<std::string> binLabels_;  // the page's bin labels, viewed by the series points
  // The page on screen while the printed pages are laid out.
  std::int32_t savedPageStart_ = 0;
  std::int32_t savedPageLength_ = 0;
};

}  // namespace lt
