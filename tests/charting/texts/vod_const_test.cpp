/*
 * Checks the table of message texts: that every entry is filled at start-up, that a chosen set of
 * entries has fixed wording, that setting the texts again restores them, and that start-up and
 * shut-down calls nest. The list of entries comes from an include file through the VOD_TEXT macro,
 * which the first test defines for itself so that including the list counts the entries and the
 * empty ones.
 */
#include <gtest/gtest.h>

#include "charting/texts/vod_const.h"

namespace lt {
namespace {

TEST(VodConst, EveryTextIsSetAtStartUp) {
  int count = 0, empty = 0;
// Each VOD_TEXT line of the include file expands to one count step and one emptiness check, so the
// two counters cover every entry of the list.
#define VOD_TEXT(name, text) \
  ++count;                   \
  if (name.empty()) ++empty;
#include "charting/texts/vod_const_texts.inc"
#undef VOD_TEXT
  // VodConstCount and the include file must agree, so a text added to only one of them fails here.
  EXPECT_EQ(count, VodConstCount);
  EXPECT_EQ(empty, 0);
}

TEST(VodConst, TextsTheEngineRaisesAndUsesAreVerbatim) {
  const struct {
    const std::string& variable;
    const char* text;
  } cases[] = {
      {VodMsg_AxisLogDateTime, "DateTime Axis cannot be Logarithmic"},
      {VodMsg_AxisLogNotPositive, "Logarithmic Axis Min and Max values should be >= 0"},
      {VodMsg_AxisLabelSep, "Labels Separation % must be greater than 0"},
      {VodMsg_AxisIncrementNeg, "Axis increment must be >= 0"},
      {VodMsg_AxisMinMax, "Axis Minimum Value must be <= Maximum"},
      {VodMsg_AxisMaxMin, "Axis Maximum Value must be >= Minimum"},
      {VodMsg_AxisLogBase, "Axis Logarithmic Base should be <> 1 and > 0"},
      {VodMsg_FunctionPeriod, "Function Period should be >= 0"},
      {VodMsg_SeriesSetDataSource, "No ParentChart to validate DataSource"},
      {VodMsg_SeriesInvDataSource, "No valid DataSource: %s"},
      {VodMsg_FillSample, "FillSampleValues NumValues must be > 0"},
      {VodMsg_SeriesDelete, "Series Delete: ValueIndex %d out of bounds (0 to %d)."},
      {VodMsg_MaxPointsPerPage, "MaxPointsPerPage must be >= 0"},
      {VodMsg_CircularSeries, "Circular Series dependences are not allowed"},
      {VodMsg_CheckPointerSize, "Pointer size must be greater than zero"},
      {VodMsg_3dPercent, "3D effect percent must be between %d and %d"},
      {VodMsg_LegendFirstValue, "First Legend Value must be > 0"},
      {VodMsg_DefValueFormat, "#,##0.###"},
      {VodMsg_DefPercentFormat, "##0.## %"},
      {VodMsg_DefLogValueFormat, "#.0 \"x10\" E+0"},
      {VodMsg_DefaultPercentOf, "%s of %s"},
      {VodMsg_DefaultPercentOf2, "%s\rof %s"},
      {VodMsg_GalleryHorizBar, "Horizontal\rBar"},
      {VodMsg_DepthAxis, "Depth Right"},
      {VodMsg_DepthTopAxis, "Depth Top"},
      {VodMsg_DefaultFontName, "Arial"},
      {VodMsg_DefaultFontSize, "8"},
      {VodMsg_Stack100, "Stack 100%"},
      {VodMsg_DownTri, "Down Tri."},
      {VodMsg_ThemeWinXP, "Win. XP"},
      {VodMsg_HueLumSat, "Hue,Lum,Sat"},
      {VodMsg_About, "Abo&ut Velmora..."},
      {VodMsg_CanNotEmailChart, "Can not email Velmora. Mapi Error: %d"},
      {VodMsg_InvalidVodFile, "Invalid Chart in *.vlm file"},
      {VodMsg_WrongVodFileFormat, "Wrong *.vlm file format"},
      {VodMsg_EmptyVodFile, "Empty *.vlm file"},
  };
  // Each variable is compared with its exact wording, including the placeholders and the CR
  // characters used as line breaks.
  for (const auto& c : cases) EXPECT_EQ(c.variable, c.text);
}

TEST(VodConst, SettingTheTextsAgainUndoesATranslation) {
  // Any text assigned before VodSetConstants runs is replaced by the default wording.
  VodMsg_AxisMinMax = "Minimum zu groß";
  VodSetConstants();
  EXPECT_EQ(VodMsg_AxisMinMax, "Axis Minimum Value must be <= Maximum");
}

TEST(VodConst, NestedStartUpsShareOneSetUntilTheLastShutDown) {
  // The start-ups are counted: one more start-up followed by one shut-down leaves the texts set,
  // because the start-up that ran before main has not been shut down.
  VodConstInitialization();  // a second user of the texts
  VodConstFinalization();
  EXPECT_EQ(VodMsg_ValuesX, "X");  // the start-up before main still holds them
}

}  // namespace
}  // namespace lt
