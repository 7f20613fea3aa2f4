#pragma once
// The process-wide registries of the chart unit: the series types (which series and
// function classes exist, under which description and gallery page), the tool classes
// and the named colour palettes a chart can apply to its series. Also the base chart
// theme, the drag object of chart parts and the routines that create, clone, paint the
// legend symbol of and change the type of series.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "charting/chart/custom_chart.h"
#include "charting/engine/vod_function.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/string_list.h"

namespace lt {

// A class as the registries know it: its class name, how to make one, and how to make
// it known to the platform's class registry (so streams can name it).
template <class Base>
struct TVodClass {
  std::string Name;
  Base* (*Create)(TComponent* Owner);
  void (*RegisterClass)();
};

// The one descriptor of class T; equal classes give the same pointer.
template <class T, class Base>
const TVodClass<Base>* VodClassOf() {
  static const TVodClass<Base> descriptor{ClassNameOf(typeid(T)),
                                          [](TComponent* Owner) -> Base* { return new T(Owner); },
                                          [] { lt::RegisterClass<T>(); }};
  return &descriptor;
}

using TChartSeriesClass = const TVodClass<TChartSeries>*;
// Functions compute a series from other series; they are components of their own.
using TVodFunctionClass = const TVodClass<TComponent>*;
using TVodToolClass = const TVodClass<TVodCustomTool>*;

template <class T>
TChartSeriesClass SeriesClassOf() {
  return VodClassOf<T, TChartSeries>();
}
template <class T>
TVodToolClass ToolClassOf() {
  return VodClassOf<T, TVodCustomTool>();
}

// One entry of the series registry.
class TVodSeriesType {
public:
  TChartSeriesClass SeriesClass = nullptr;
  TVodFunctionClass FunctionClass = nullptr;
  std::string Description;
  std::string GalleryPage;
  int NumGallery = 0;
  int SubIndex = 0;
};

class TVodSeriesTypes {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TVodSeriesType* Get(int Index) const { return FItems[static_cast<std::size_t>(Index)].get(); }
  // The first entry of SeriesClass without a function, or none.
  TVodSeriesType* Find(TChartSeriesClass SeriesClass) const;
  // The first entry whose series class has the name of Series' class, without a function.
  TVodSeriesType* Find(const TChartSeries* Series) const;
  TVodSeriesType* Add(std::unique_ptr<TVodSeriesType> Entry);
  void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TVodSeriesType>> FItems;
};

class TVodToolTypes {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TVodToolClass Get(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
  int IndexOf(TVodToolClass Tool) const;
  void Add(TVodToolClass Tool) { FItems.push_back(Tool); }
  void Delete(int Index) { FItems.erase(FItems.begin() + Index); }

private:
  std::vector<TVodToolClass> FItems;
};

// The palette names, one a line, in registry order (index 0 first).
class TColorPalettes : public TStringList {
public:
  // Adds "Default" first when AddDefault, then each palette name carrying its index.
  static void AddTo(TStringList& Items, bool AddDefault);
  // Gives Chart the colours of palette Index (1 to 15; any other index gives the chart's
  // own default palette) and, for a chart control, the index as its ColorPaletteIndex.
  static void ApplyPalette(TCustomAxisPanel* Chart, int Index);
  // Gives Chart the colours Colors[0..High] (none for High -1).
  static void ApplyPalette(TCustomAxisPanel* Chart, const TColor* Colors, int High);
  // The colours of palette Index; empty for index 0 and for an unknown index.
  static std::vector<TColor> Colors(int Index);
};

// The registries, made on first use.
TVodSeriesTypes& VodSeriesTypes();
TVodToolTypes& VodToolTypes();
TColorPalettes& ColorPalettes();

// ---- the series registry ----
// Registers the classes with the platform; with SubIndex 0 an existing entry of the same
// two classes is returned and nothing is added.
TVodSeriesType* RegisterVodSeriesFunction(TChartSeriesClass SeriesClass, TVodFunctionClass FunctionClass,
                                          const std::string& Description, const std::string& GalleryPage,
                                          int NumGallery, int SubIndex);
void RegisterVodSeries(TChartSeriesClass SeriesClass, const std::string& Description, const std::string& GalleryPage,
                       int NumGallery);
// On the "Standard" page, second gallery row.
void RegisterVodSeries(TChartSeriesClass SeriesClass, const std::string& Description);
void RegisterVodFunction(TVodFunctionClass FunctionClass, const std::string& Description,
                         const std::string& GalleryPage, int NumGallery);
void RegisterVodBasicFunction(TVodFunctionClass FunctionClass, const std::string& Description);
// Removes every entry of one of the classes.
void UnRegisterVodSeries(const std::vector<TChartSeriesClass>& Classes);
void UnRegisterVodFunctions(const std::vector<TVodFunctionClass>& Classes);
// The registered description of the series' class, else its class name.
std::string GetGallerySeriesName(const TChartSeries* Series);

// ---- the tool registry ----
void RegisterVodTools(const std::vector<TVodToolClass>& Classes);
void UnRegisterVodTools(const std::vector<TVodToolClass>& Classes);

// ---- series utilities ----
// "Series" and the first number no component of Owner is named with.
std::string GetNewSeriesName(const TComponent* Owner);
// A new series of SeriesClass on Chart, owned by Owner (none: by Chart; also by Chart
// when the chart owns one of its series already), named uniquely.
TChartSeries* CreateNewSeries(TComponent* Owner, TCustomAxisPanel* Chart, TChartSeriesClass SeriesClass,
                              TVodFunctionClass FunctionClass = nullptr);
// A new function of FunctionClass owned by the series' owner, named uniquely from
// "VodFunction", computing Series' points.
TVodFunction* CreateNewVodFunction(TChartSeries* Series, TVodFunctionClass FunctionClass);
// A copy of Series of the same class (registered with the platform), owned by Owner and
// on Chart (by default the series' own).
TChartSeries* CloneChartSeries(TChartSeries* Series);
TChartSeries* CloneChartSeries(TChartSeries* Series, TCustomAxisPanel* Chart);
TChartSeries* CloneChartSeries(TChartSeries* Series, TComponent* Owner, TCustomAxisPanel* Chart);
TVodCustomTool* CloneChartTool(TVodCustomTool* Tool, TComponent* Owner);
// New takes Old's place: its properties, events, linked series, tools and place in the
// chart's list, then its name; Old is freed and set to none.
void AssignSeries(TChartSeries*& Old, TChartSeries*& New);
// Replaces Series by a new series of NewClass carrying everything over.
void ChangeSeriesType(TChartSeries*& Series, TChartSeriesClass NewClass);
void ChangeAllSeriesType(TCustomAxisPanel* Chart, TChartSeriesClass NewClass);
// Paints the legend symbol of the whole series into Rect of any canvas.
void PaintSeriesLegend(TChartSeries* Series, TCanvas* ACanvas, const TRect& Rect, TCustomChart* Chart);

// The base chart theme: changes nothing.
class TChartTheme : public TPersistent {
public:
  explicit TChartTheme(TCustomAxisPanel* AChart) : FChart(AChart) {}
  virtual void ChangeAxis(TChartAxis*) {}
  // ChangeAxis of every axis of the chart, then of every custom axis.
  virtual void Apply();
  virtual std::string Description() const;

protected:
  TCustomAxisPanel* FChart;
};

// Dragging a part of a chart.
class TVodDragObject {
public:
  explicit TVodDragObject(const TChartClickedPart& APart) : Part(APart) {}
  virtual ~TVodDragObject() = default;
  TChartClickedPart Part;
  // The drag cursor (VodDragCursor) where the drop is accepted, else no-drop.
  virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
  virtual void Finished() {}
};

// The cursor shown while a chart part is dragged over a place that accepts it.
constexpr TCursor VodDragCursor = 2020;

}  // namespace lt
