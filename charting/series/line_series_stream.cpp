// The published properties of the line, point and area series: which of the shared
// settings each kind writes to form resources, with its own defaults.

#include "charting/series/area_series.h"
#include "charting/series/line_series.h"
#include "platform/classes/properties.h"

namespace lt {

// Adds one property for each requested name, in the order of Names. Unknown names add nothing. The
// last argument of each call is that property's default for the series.
void TCustomSeries::PublishSeriesProperties(TPropList& List, std::initializer_list<std::string_view> Names) {
  static const std::vector<std::string> brushStyles{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                                    "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
  for (std::string_view name : Names) {
    if (name == "AreaBrush") {
      // AreaBrush and LineBrush share the same list of style names.
      List.Enumeration<TBrushStyle>("AreaBrush", brushStyles, [this] { return AreaBrush(); },
                                    [this](TBrushStyle v) { SetAreaBrush(v); }, bsSolid);
    } else if (name == "AreaChartBrush") {
      // Object entries expose a sub-object for streaming. The bool argument is ignored.
      List.Object("AreaChartBrush", [this](bool) -> TPersistent* { return FAreaBrush.get(); });
    } else if (name == "AreaColor") {
      List.Color("AreaColor", [this] { return FAreaColor; }, [this](TColor v) { SetAreaColor(v); }, clVodColor);
    } else if (name == "AreaLinesPen") {
      List.Object("AreaLinesPen", [this](bool) -> TPersistent* { return FAreaLinesPen.get(); });
    } else if (name == "ClickableLine") {
      // ClickableLine defaults to true for every series except TPointSeries and any class derived
      // from it, where it defaults to false.
      List.Boolean("ClickableLine", [this] { return FClickableLine; }, [this](bool v) { SetClickableLine(v); },
                   dynamic_cast<const TPointSeries*>(this) == nullptr);
    } else if (name == "ColorEachLine") {
      List.Boolean("ColorEachLine", [this] { return FColorEachLine; }, [this](bool v) { SetColorEachLine(v); }, true);
    } else if (name == "Dark3D") {
      List.Boolean("Dark3D", [this] { return FDark3D; }, [this](bool v) { SetDark3D(v); }, true);
    } else if (name == "DrawArea") {
      List.Boolean("DrawArea", [this] { return FDrawArea; }, [this](bool v) { SetDrawArea(v); }, true);
    } else if (name == "Gradient") {
      List.Object("Gradient", [this](bool) -> TPersistent* { return FGradient.get(); });
    } else if (name == "InvertedStairs") {
      List.Boolean("InvertedStairs", [this] { return FInvertedStairs; }, [this](bool v) { SetInvertedStairs(v); },
                   false);
    } else if (name == "LineBrush") {
      List.Enumeration<TBrushStyle>("LineBrush", brushStyles, [this] { return LineBrush(); },
                                    [this](TBrushStyle v) { SetLineBrush(v); }, bsSolid);
    } else if (name == "LineHeight") {
      List.Integer("LineHeight", [this] { return FLineHeight; }, [this](int v) { SetLineHeight(v); }, 0);
    } else if (name == "LinePen") {
      List.Object("LinePen", [this](bool) -> TPersistent* { return &LinePen(); });
    } else if (name == "OutLine") {
      List.Object("OutLine", [this](bool) -> TPersistent* { return FOutLine.get(); });
    } else if (name == "Pointer") {
      List.Object("Pointer", [this](bool) -> TPersistent* { return FPointer.get(); });
    } else if (name == "Shadow") {
      List.Object("Shadow", [this](bool) -> TPersistent* { return FShadow.get(); });
    } else if (name == "Stacked") {
      List.Enumeration<TCustomSeriesStack>("Stacked", {"cssNone", "cssOverlap", "cssStack", "cssStack100"},
                                           [this] { return FStacked; },
                                           [this](TCustomSeriesStack v) { SetStacked(v); }, cssNone);
    } else if (name == "Stairs") {
      List.Boolean("Stairs", [this] { return FStairs; }, [this](bool v) { SetStairs(v); }, false);
    } else if (name == "TreatNulls") {
      List.Enumeration<TTreatNullsStyle>("TreatNulls", {"tnDontPaint", "tnSkip", "tnIgnore"},
                                         [this] { return TreatNulls(); },
                                         [this](TTreatNullsStyle v) { SetTreatNulls(v); }, tnDontPaint);
    } else if (name == "Transparency") {
      // Transparency is read and written through GetTransparency and SetTransparency, not a field
      // of its own.
      List.Integer("Transparency", [this] { return GetTransparency(); }, [this](int v) { SetTransparency(v); }, 0);
    }
  }
}

// A line series publishes line, stairs and 3D settings. It leaves out the area brush, area colour,
// area pen and DrawArea.
void TLineSeries::GetProperties(TPropList& List) {
  TCustomSeries::GetProperties(List);
  PublishSeriesProperties(List, {"ClickableLine", "ColorEachLine", "Dark3D", "Gradient", "InvertedStairs",
                                 "LineBrush", "LineHeight", "LinePen", "OutLine", "Pointer", "Shadow", "Stacked",
                                 "Stairs", "TreatNulls", "Transparency"});
}

// A point series publishes only what matters without a line: clickability, its pointer and
// stacking.
void TPointSeries::GetProperties(TPropList& List) {
  TCustomSeries::GetProperties(List);
  PublishSeriesProperties(List, {"ClickableLine", "Pointer", "Stacked"});
  // The pointer carries the transparency: it is written with the pointer.
  List.Integer("Transparency", [this] { return GetTransparency(); }, [this](int v) { SetTransparency(v); }, 0);
  // Applies to the Transparency entry just added. That is why it is published here and not through
  // the shared list.
  List.ReadOnly();
}

void TAreaSeries::GetProperties(TPropList& List) {
  TCustomSeries::GetProperties(List);
  // An area series drops LineBrush, LineHeight, OutLine, Shadow and Stacked, and adds its area
  // settings.
  PublishSeriesProperties(List, {"AreaBrush", "AreaChartBrush", "AreaColor", "AreaLinesPen", "ClickableLine",
                                 "ColorEachLine", "Dark3D", "DrawArea", "Gradient", "InvertedStairs", "LinePen",
                                 "Pointer", "Stairs", "TreatNulls", "Transparency"});
  // MultiArea stands for Stacked and is never written itself.
  List.Enumeration<TMultiArea>("MultiArea", {"maNone", "maStacked", "maStacked100"}, [this] { return MultiArea(); },
                               [this](TMultiArea v) { SetMultiArea(v); }, maNone);
  List.ReadOnly();
  // Added after ReadOnly, so these three are written as usual.
  List.Integer("StackGroup", [this] { return FStackGroup; }, [this](int v) { SetStackGroup(v); }, 0);
  List.Boolean("UseYOrigin", [this] { return FUseYOrigin; }, [this](bool v) { SetUseYOrigin(v); }, false);
  List.Float("YOrigin", [this] { return FYOrigin; }, [this](double v) { SetYOrigin(v); }, 0);
}

}  // namespace lt
