#pragma once
// "Graphs": the chart window, an MDI child of the main window. Under a header panel with
// the recording's identification and the cursor time it holds ToolBar2 and ScrollBox1
// with Chart1 .. Chart20, their scale buttons and value labels and the two event-search
// buttons. It is the view of a GraphsModel, which decides everything it shows; the form
// maps the model's calls onto its widgets and hands it the toolbar, buttons, chart
// clicks, axis labels, keys and size changes.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/graphs/graphs_model.h"
#include "app/graphs/window/graphs_chart.h"

class QAction;
class QFrame;
class QLabel;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace lt {

class CKVXDataManager;

// The header labels' font.
inline constexpr const char* kHeaderFontFamily = "Arial";
inline constexpr int kHeaderFontPixels = 15;
inline constexpr int kScrollBoxTop = 120;

class TGraphs : public QWidget, public GraphsView {
  Q_OBJECT
public:
  explicit TGraphs(CKVXDataManager& recording, QWidget* parent = nullptr);
  ~TGraphs() override;

  // Builds the charts of the recording for the window's present size: page 1, every
  // channel shown, bar mode, no markers.
  void BuildGraphs();
  GraphsModel& Model() { return *model_; }
  const GraphsModel& Model() const { return *model_; }
  // The sizes the chart layout works from, as the widgets measure now.
  ViewGeometry Geometry() const;

  // Told when the window closes (FormClose).
  std::function<void(TGraphs&)> OnClose;

  // One chart slot's controls: the chart and its series, the scale buttons beside it and
  // its value label.
  struct Slot {
    GraphsChart chart;
    QToolButton* scaleUp = nullptr;
    QToolButton* scaleDown = nullptr;
    QLabel* valueLabel = nullptr;
  };
  const Slot& SlotOf(int chart) const { return slots_[std::size_t(chart)]; }
  // A toolbar button by name ("ToolButton1" ...).
  QAction* ToolButton(const char* name) const;

  QFrame* Panel1;
  // Header values, each beside its caption.
  QLabel* Label5;    // "Title"
  QLabel* Label4;    // "Description"
  QLabel* sLabel10;  // "Epoch Length"
  QLabel* Label12;   // "Start Time"
  QLabel* Label18;   // "End Time"
  QLabel* sLabel4;   // "Cursor Time"
  QLabel* sLabel2;   // "Serial #"
  QLabel* sLabel6;   // "FW Version"
  QLabel* ChannelNotice;  // more channels than charts
  QToolBar* ToolBar2;
  QScrollArea* ScrollBox1;
  QToolButton* SpeedButton11;  // "Search Back for Event"
  QToolButton* SpeedButton12;  // "Search Forward for Event"
  QToolButton* FFT;            // hidden
  QToolButton* SpeedButton23;  // hidden

  // GraphsView.
  int HeaderTextWidth(const std::string& text) override;
  void ResetChart(int chart) override;
  void PlaceCharts(const ChartLayout& layout) override;
  void SetHeader(const HeaderTexts& texts, const HeaderLayout& layout) override;
  void SetAxes(int chart, const AxesSetup& axes) override;
  void ClearSeries(int chart, const std::string& title) override;
  void SetSeriesPoints(int chart, const SeriesPoints& points) override;
  void SetCursorTime(const std::string& text) override;
  void SetCursorShape(int chart, const ShapeLine& line) override;
  void SetFoot(int chart, const std::string& text) override;
  void SetValueLabel(int chart, const std::string& text) override;
  void SetMarkerShape(int chart, int marker, const MarkerShape& shape) override;
  void SetBarModeImage(int imageIndex) override;
  void OpenHelp(const std::string& file, int context) override;

protected:
  void resizeEvent(QResizeEvent* event) override;  // FormResize
  void keyPressEvent(QKeyEvent* event) override;   // FormKeyDown
  void closeEvent(QCloseEvent* event) override;    // FormClose
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildHeader();
  void BuildScrollBox();
  void BindChart(int chart);
  // The point at (x, y) of the series that holds the chart's points; -1 for none.
  int PointAt(int chart, int x, int y) const;
  // Panel1 and ScrollBox1 for the form's client size.
  void PlaceAreas();
  // Whether the window keeps this key press (it previews every key of the window).
  static bool TakesKey(QKeyEvent& key);
  // GraphsShown goes to 0 and OnClose hears of it, once.
  void FormClose();

  std::unique_ptr<GraphsModel> model_;
  std::array<Slot, kChartCount> slots_{};
  std::array<QLabel*, 8> captions_{};
  QWidget* scrollContent_ = nullptr;
  bool built_ = false;
  bool closed_ = false;
};

}  // namespace lt
