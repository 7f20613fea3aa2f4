/*
 * Keeps a chart's tool list and each tool's chart pointer in step. A tool joins and leaves a list
 * only through SetParentChart and its destructor. The list's destructor detaches the tools still
 * pointing at its chart, so a tool outliving the chart does not reach into it. Series tools follow
 * their series with free notifications and drop it when it is removed. Axis tools stream their
 * axis as an index into the chart's axes.
 */
#include "charting/chart/chart_tools.h"

#include <algorithm>

#include "charting/chart/custom_axis_panel.h"

namespace lt {

// ---- the list ----

TChartTools::~TChartTools() {
  // Tools are components of their owners and may outlive the chart: they let go of it.
  for (TVodCustomTool* tool : FItems)
    if (tool->ParentPanel() == FPanel) tool->ForgetPanel();
}

// Returns the first match, or -1 when the tool is absent.
int TChartTools::IndexOf(const TVodCustomTool* Tool) const {
  const auto found = std::find(FItems.begin(), FItems.end(), Tool);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

// With a chart, SetParentChart appends the tool through the chart's Tools(). A tool already on
// that chart returns early and is not listed twice. Without a chart, the plain append does not
// check for duplicates.
TVodCustomTool* TChartTools::Add(TVodCustomTool* Tool) {
  if (FPanel)
    Tool->SetParentChart(FPanel);
  else
    Append(Tool);
  return Tool;
}

// Each tool is popped before it is deleted. Its destructor then calls Remove on a list that no
// longer holds it (index -1), so the loop stays consistent.
void TChartTools::Clear() {
  while (!FItems.empty()) {
    TVodCustomTool* tool = FItems.back();
    FItems.pop_back();
    delete tool;
  }
}

void TChartTools::SetActive(bool Value) {
  for (TVodCustomTool* tool : FItems) tool->SetActive(Value);
}

void TChartTools::Remove(const TVodCustomTool* Tool) {
  const int index = IndexOf(Tool);
  // Only the first occurrence is erased, and an absent tool is ignored.
  if (index >= 0) FItems.erase(FItems.begin() + index);
}

TComponent* TChartTools::PanelComponent() const { return FPanel; }

// ---- tools ----

TVodCustomTool::~TVodCustomTool() {
  // After ForgetPanel, FPanel is null, so a tool outliving its chart makes no call here.
  if (FPanel) FPanel->Tools().Remove(this);
}

void TVodCustomTool::SetParentChart(TCustomAxisPanel* Value) {
  if (FPanel == Value) return;
  // The tool leaves the old list before FPanel changes, since the list is reached through the old
  // chart. Leaving for no chart invalidates the old one.
  if (FPanel) {
    FPanel->Tools().Remove(this);
    if (!Value) FPanel->Invalidate();
  }
  FPanel = Value;
  FParentChart = Value;
  if (FPanel) FPanel->Tools().Append(this);
}

void TVodCustomToolSeries::SetSeries(TChartSeries* Value) {
  // The early return keeps the same series from being registered twice. Registration then moves
  // from the old series to the new one.
  if (FSeries == Value) return;
  if (FSeries) FSeries->RemoveFreeNotification(this);
  FSeries = Value;
  if (FSeries) FSeries->FreeNotification(this);
}

void TVodCustomToolSeries::Notification(TComponent* AComponent, TOperation Operation) {
  TVodCustomTool::Notification(AComponent, Operation);
  // Clearing the reference keeps GetHorizAxis and GetVertAxis from using a removed series.
  if (Operation == TOperation::opRemove && AComponent == FSeries) SetSeries(nullptr);
}

namespace {

// Without a series a tool works on the usual axis unless only the other one has series.
TChartAxis* AxisInUse(const TCustomAxisPanel* Panel, TChartAxis* Usual, TChartAxis* Other) {
  // Usual is returned with no chart or when Usual has active series. Other is returned only when
  // it has active series and Usual does not.
  if (!Panel || Panel->HasActiveSeries(Usual, false)) return Usual;
  return Panel->HasActiveSeries(Other, false) ? Other : Usual;
}

}  // namespace

TChartAxis* TVodCustomToolSeries::GetHorizAxis() const {
  if (FSeries) return FSeries->GetHorizAxis();
  const TCustomAxisPanel* panel = ParentPanel();
  return panel ? AxisInUse(panel, panel->BottomAxis(), panel->TopAxis()) : nullptr;
}

TChartAxis* TVodCustomToolSeries::GetVertAxis() const {
  if (FSeries) return FSeries->GetVertAxis();
  const TCustomAxisPanel* panel = ParentPanel();
  return panel ? AxisInUse(panel, panel->LeftAxis(), panel->RightAxis()) : nullptr;
}

void TVodCustomToolSeries::Assign(const TPersistent* Source) {
  // Goes through SetSeries so that the free notification follows the copied series.
  if (const auto* tool = dynamic_cast<const TVodCustomToolSeries*>(Source)) SetSeries(tool->FSeries);
  TVodCustomTool::Assign(Source);
}

void TVodCustomToolAxis::SetAxis(TChartAxis* Value) {
  // There is no change check, so the setter always repaints. A null axis keeps the current chart.
  // An axis whose chart is not a TCustomAxisPanel leaves the tool with no chart.
  FAxis = Value;
  if (FAxis) SetParentChart(dynamic_cast<TCustomAxisPanel*>(FAxis->ParentChart()));
  Repaint();
}

void TVodCustomToolAxis::Assign(const TPersistent* Source) {
  // Copies only the pointer: the tool does not move to the axis' chart and does not repaint.
  if (const auto* tool = dynamic_cast<const TVodCustomToolAxis*>(Source)) FAxis = tool->FAxis;
  TVodCustomTool::Assign(Source);
}

int TVodCustomToolAxis::WriteAxisID() const {
  const TCustomAxisPanel* panel = ParentPanel();
  return panel && FAxis ? panel->Axes().IndexOf(FAxis) : -1;
}

void TVodCustomToolAxis::ReadAxisID(int Value) {
  TCustomAxisPanel* panel = ParentPanel();
  // The tool must already be on a chart when AxisID is read. A negative or out-of-range index is
  // ignored.
  if (panel && Value >= 0 && Value < panel->Axes().Count()) SetAxis(panel->Axes().Get(Value));
}

}  // namespace lt
