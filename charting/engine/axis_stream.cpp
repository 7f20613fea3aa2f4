// How an axis and its title are written to and read from form resources: their
// published properties with their defaults and storage rules.

#include "charting/engine/axis.h"
#include "charting/engine/axis_title.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/properties.h"

namespace lt {

// The Angle default is this title's own FDefaultAngle rather than a constant, so an upright title
// that still has the angle the chart gave it counts as default. PublishProperties then exposes the
// inherited shape properties by name.
void TChartAxisTitle::GetProperties(TPropList& List) {
  List.Integer("Angle", [this] { return FAngle; }, [this](int v) { SetAngle(v); }, FDefaultAngle);
  List.String("Caption", [this] { return FCaption; }, [this](const std::string& v) { SetCaption(v); }, "");
  PublishProperties(List, {"Bevel", "BevelWidth", "Brush", "Color", "Font", "Gradient", "Pen", "Picture",
                           "RoundSize", "Shadow", "ShapeStyle", "Transparency", "Transparent", "Visible"});
}

// Every scalar property is written back through its Set method rather than straight into the
// field, so a value read from a form takes the same path as one set in code.
void TChartAxis::GetProperties(TPropList& List) {
  // Names of the label styles, built once and shared by every axis.
  static const std::vector<std::string> labelStyles{"talAuto", "talNone", "talValue", "talMark", "talText"};
  List.Boolean("Automatic", [this] { return FAutomatic; }, [this](bool v) { SetAutomatic(v); }, true);
  List.Boolean("AutomaticMaximum", [this] { return FAutomaticMaximum; }, [this](bool v) { SetAutomaticMaximum(v); },
               true);
  List.Boolean("AutomaticMinimum", [this] { return FAutomaticMinimum; }, [this](bool v) { SetAutomaticMinimum(v); },
               true);
  // Sub-object properties have only a getter; the bool it receives is ignored, and the returned
  // object streams its own properties.
  List.Object("Axis", [this](bool) -> TPersistent* { return FAxisPen.get(); });
  // The default is the message constant VodMsg_DefValueFormat, so a format equal to it counts as
  // default.
  List.String("AxisValuesFormat", [this] { return FAxisValuesFormat; },
              [this](const std::string& v) { SetAxisValuesFormat(v); }, VodMsg_DefValueFormat);
  List.String("DateTimeFormat", [this] { return FDateTimeFormat; },
              [this](const std::string& v) { SetDateTimeFormat(v); }, "");
  List.Boolean("ExactDateTime", [this] { return FExactDateTime; }, [this](bool v) { SetExactDateTime(v); }, true);
  List.Object("Grid", [this](bool) -> TPersistent* { return FGrid.get(); });
  // GridCentered and Labels are read through accessors rather than fields, unlike most properties
  // here.
  List.Boolean("GridCentered", [this] { return GridCentered(); }, [this](bool v) { SetGridCentered(v); }, false);
  // The published name Increment maps to the desired increment, with a default of 0.
  List.Float("Increment", [this] { return FDesiredIncrement; }, [this](double v) { SetDesiredIncrement(v); }, 0);
  List.Boolean("Inverted", [this] { return FInverted; }, [this](bool v) { SetInverted(v); }, false);
  // The StoredWhen call that follows this property ties its storage to IsCustom(). OtherSide gets
  // the same rule.
  List.Boolean("Horizontal", [this] { return FHorizontal; }, [this](bool v) { SetHorizontal(v); }, false);
  List.StoredWhen([this] { return IsCustom(); });
  List.Boolean("OtherSide", [this] { return FOtherSide; }, [this](bool v) { SetOtherSide(v); }, false);
  List.StoredWhen([this] { return IsCustom(); });
  List.Boolean("Labels", [this] { return Labels(); }, [this](bool v) { SetLabels(v); }, true);
  List.Enumeration<TAxisLabelAlign>("LabelsAlign", {"alDefault", "alOpposite"}, [this] { return FLabelsAlign; },
                                    [this](TAxisLabelAlign v) { SetLabelsAlign(v); }, alDefault);
  List.Boolean("LabelsAlternate", [this] { return FLabelsAlternate; }, [this](bool v) { SetLabelsAlternate(v); },
               false);
  List.Integer("LabelsAngle", [this] { return FLabelsAngle; }, [this](int v) { SetLabelsAngle(v); }, 0);
  List.Boolean("LabelsExponent", [this] { return FLabelsExponent; }, [this](bool v) { SetLabelsExponent(v); },
               false);
  // The labels font comes from the LabelsFont() accessor, not a member pointer.
  List.Object("LabelsFont", [this](bool) -> TPersistent* { return LabelsFont(); });
  List.Boolean("LabelsMultiLine", [this] { return FLabelsMultiLine; }, [this](bool v) { SetLabelsMultiLine(v); },
               false);
  List.Boolean("LabelsOnAxis", [this] { return FLabelsOnAxis; }, [this](bool v) { SetLabelsOnAxis(v); }, true);
  List.Integer("LabelsSeparation", [this] { return FLabelsSeparation; }, [this](int v) { SetLabelsSeparation(v); },
               10);
  List.Integer("LabelsSize", [this] { return FLabelsSize; }, [this](int v) { SetLabelsSize(v); }, 0);
  List.Enumeration<TAxisLabelStyle>("LabelStyle", labelStyles, [this] { return FLabelStyle; },
                                    [this](TAxisLabelStyle v) { SetLabelStyle(v); }, talAuto);
  List.Boolean("Logarithmic", [this] { return FLogarithmic; }, [this](bool v) { SetLogarithmic(v); }, false);
  // The logarithm base defaults to 10, independently of whether Logarithmic is on.
  List.Float("LogarithmicBase", [this] { return FLogarithmicBase; }, [this](double v) { SetLogarithmicBase(v); },
             10);
  // Maximum and Minimum both default to 0. Their storage is decided by IsMaximumStored and
  // IsMinimumStored, not by the default alone.
  List.Float("Maximum", [this] { return FMaximum; }, [this](double v) { SetMaximum(v); }, 0);
  List.StoredWhen([this] { return IsMaximumStored(); });
  List.Integer("MaximumOffset", [this] { return FMaximumOffset; }, [this](int v) { SetMaximumOffset(v); }, 0);
  List.Boolean("MaximumRound", [this] { return FMaximumRound; }, [this](bool v) { SetMaximumRound(v); }, false);
  List.Float("Minimum", [this] { return FMinimum; }, [this](double v) { SetMinimum(v); }, 0);
  List.StoredWhen([this] { return IsMinimumStored(); });
  List.Integer("MinimumOffset", [this] { return FMinimumOffset; }, [this](int v) { SetMinimumOffset(v); }, 0);
  List.Boolean("MinimumRound", [this] { return FMinimumRound; }, [this](bool v) { SetMinimumRound(v); }, false);
  List.Object("MinorGrid", [this](bool) -> TPersistent* { return FMinorGrid.get(); });
  List.Integer("MinorTickCount", [this] { return FMinorTickCount; }, [this](int v) { SetMinorTickCount(v); }, 3);
  List.Integer("MinorTickLength", [this] { return FMinorTickLength; }, [this](int v) { SetMinorTickLength(v); }, 2);
  List.Object("MinorTicks", [this](bool) -> TPersistent* { return FMinorTicks.get(); });
  List.Float("StartPosition", [this] { return FStartPosition; }, [this](double v) { SetStartPosition(v); }, 0);
  // StartPosition 0 and EndPosition 100 are the defaults, so an axis left at these values keeps
  // neither.
  List.Float("EndPosition", [this] { return FEndPosition; }, [this](double v) { SetEndPosition(v); }, 100);
  List.Float("PositionPercent", [this] { return FPositionPercent; }, [this](double v) { SetPositionPercent(v); }, 0);
  List.Enumeration<TVodUnits>("PositionUnits", {"muPercent", "muPixels"}, [this] { return FPositionUnits; },
                              [this](TVodUnits v) { SetPositionUnits(v); }, muPercent);
  List.Boolean("RoundFirstLabel", [this] { return FRoundFirstLabel; }, [this](bool v) { SetRoundFirstLabel(v); },
               true);
  List.Integer("TickInnerLength", [this] { return FTickInnerLength; }, [this](int v) { SetTickInnerLength(v); }, 0);
  List.Integer("TickLength", [this] { return FTickLength; }, [this](int v) { SetTickLength(v); }, 4);
  List.Object("Ticks", [this](bool) -> TPersistent* { return FTicks.get(); });
  List.Object("TicksInner", [this](bool) -> TPersistent* { return FTicksInner.get(); });
  List.Boolean("TickOnLabelsOnly", [this] { return FTickOnLabelsOnly; }, [this](bool v) { SetTickOnLabelsOnly(v); },
               true);
  List.Object("Title", [this](bool) -> TPersistent* { return FTitle.get(); });
  List.Integer("TitleSize", [this] { return FTitleSize; }, [this](int v) { SetTitleSize(v); }, 0);
  // The default is worked out when GetProperties runs. A depth axis defaults to hidden (false) and
  // every other axis to visible (true).
  List.Boolean("Visible", [this] { return FVisible; }, [this](bool v) { SetVisible(v); }, !IsDepthAxis);
  // ZPosition defaults to 0, and IsZStored decides whether it is written.
  List.Float("ZPosition", [this] { return FZPosition; }, [this](double v) { SetZPosition(v); }, 0);
  List.StoredWhen([this] { return IsZStored(); });
}

}  // namespace lt
