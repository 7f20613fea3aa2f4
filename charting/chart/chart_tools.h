#pragma once
// Tools: objects placed on a chart that hear of its paint steps and mouse events, and
// the list of them a chart keeps. The base classes do nothing on their own; a tool kind
// overrides the events it handles.

#include <string>
#include <vector>

#include "charting/engine/axis_panel.h"
#include "charting/engine/series.h"
#include "platform/controls/control_types.h"

namespace lt {

class TChartAxis;
class TCustomAxisPanel;
class TVodCustomTool;

enum TChartMouseEvent { cmeDown, cmeMove, cmeUp };
enum TWheelMouseEvent { wmeDown, wmeMove, wmeUp };

class TChartTools {
public:
  explicit TChartTools(TCustomAxisPanel* Panel) : FPanel(Panel) {}
  ~TChartTools();
  TChartTools(const TChartTools&) = delete;
  TChartTools& operator=(const TChartTools&) = delete;

  TCustomAxisPanel* Panel() const { return FPanel; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TVodCustomTool* Get(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
  int IndexOf(const TVodCustomTool* Tool) const;
  // Places Tool on the list's chart (or only appends it when the list has none).
  TVodCustomTool* Add(TVodCustomTool* Tool);
  // A new tool of type T owned by the chart's panel, on this list.
  template <class T>
  T* Add();
  // Frees every tool.
  void Clear();
  void SetActive(bool Value);
  // Raw list upkeep, used as tools join and leave.
  void Append(TVodCustomTool* Tool) { FItems.push_back(Tool); }
  void Remove(const TVodCustomTool* Tool);

private:
  TComponent* PanelComponent() const;

  TCustomAxisPanel* FPanel;
  std::vector<TVodCustomTool*> FItems;
};

class TVodCustomTool : public TCustomChartElement {
public:
  explicit TVodCustomTool(TComponent* AOwner) : TCustomChartElement(AOwner) {}
  ~TVodCustomTool() override;

  TCustomAxisPanel* ParentPanel() const { return FPanel; }
  // Leaves the old chart's tools (which repaints when the tool leaves for no chart) and
  // joins the new one's.
  virtual void SetParentChart(TCustomAxisPanel* Value);

  virtual void ChartEvent(TChartToolEvent) {}
  virtual void ChartMouseEvent(TChartMouseEvent, TMouseButton, TShiftState, int, int) {}
  virtual void SeriesEvent(TChartSeriesEvent) {}
  virtual void WheelMouseEvent(TWheelMouseEvent, int, int, int) {}
  virtual std::string Description() const { return {}; }
  virtual std::string LongDescription() const { return {}; }

  // A streamed tool sits in its chart.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

private:
  friend class TChartTools;
  // The chart goes away before the tool.
  void ForgetPanel() {
    FPanel = nullptr;
    FParentChart = nullptr;
  }

  TCustomAxisPanel* FPanel = nullptr;
};

// A tool bound to one series (or to the axes of every series when none is set).
class TVodCustomToolSeries : public TVodCustomTool {
public:
  using TVodCustomTool::TVodCustomTool;

  TChartSeries* Series() const { return FSeries; }
  virtual void SetSeries(TChartSeries* Value);
  std::string GetEditorClass() const override { return "TSeriesToolEditor"; }
  // The series' axes; without a series the bottom (left) axis when an active series uses
  // it, else the top (right) axis when one uses that, else the bottom (left) axis.
  TChartAxis* GetHorizAxis() const;
  TChartAxis* GetVertAxis() const;
  // Copies the series reference.
  void Assign(const TPersistent* Source) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TChartSeries* FSeries = nullptr;
};

// A tool bound to one axis.
class TVodCustomToolAxis : public TVodCustomTool {
public:
  using TVodCustomTool::TVodCustomTool;

  TChartAxis* Axis() const { return FAxis; }
  // Takes the axis' chart as its own and repaints.
  virtual void SetAxis(TChartAxis* Value);
  std::string GetEditorClass() const override { return "TAxisToolEditor"; }
  // Copies the axis reference.
  void Assign(const TPersistent* Source) override;
  // The stream property "AxisID": the axis' index in its chart's axes list, written
  // only when an axis is set; read back through the chart's list.
  bool IsAxisIDStored() const { return FAxis != nullptr; }
  int WriteAxisID() const;
  void ReadAxisID(int Value);

private:
  TChartAxis* FAxis = nullptr;
};

// An editor attached to a chart, which series ask to refresh.
class TVodCustomDesigner {
public:
  virtual ~TVodCustomDesigner() = default;
  virtual void Refresh() {}
  virtual void Repaint() {}
};

}  // namespace lt

namespace lt {

template <class T>
T* TChartTools::Add() {
  T* tool = new T(PanelComponent());
  Add(tool);
  return tool;
}

}  // namespace lt
