#pragma once
// The text blocks of a chart: Title and SubTitle at the top, Foot and SubFoot at the
// bottom. Each is a framed shape holding lines of text that takes a band of rows from
// the chart rectangle, or floats where the user placed it (custom position) and then
// takes no room. TVodCustomShapePosition is the shape with the optional custom position
// that the legend shares.

#include <memory>
#include <string>

#include "charting/panel/vod_custom_shape.h"
#include "platform/classes/string_list.h"

namespace lt {

class TVodCanvas;

// The first line of Lines, "" without lines.
std::string TextCaption(const TStringList& Lines);
// Leaves Value as the only line of Lines, or no line for an empty Value.
void SetTextCaption(TStringList& Lines, const std::string& Value);
// The lines as one text, each line after the first on a new line (HTML drawing).
std::string JoinedText(const TStringList& Lines);
// Where a line of text starts in Bounds: half the width of "W" (HalfW) inside the left
// or right edge, or centred.
int AlignedTextX(TVodCanvas& Canvas, const TRect& Bounds, TAlignment Alignment, const std::string& Line, int HalfW);

class TVodCustomShapePosition : public TVodCustomShape {
public:
  explicit TVodCustomShapePosition(TCustomVodPanel* AParent);

  bool CustomPosition() const { return FCustomPosition; }
  void SetCustomPosition(bool Value);
  bool IsCustomPositionStored() const { return FCustomPosition != FDefaultCustomPosition; }
  // The top-left corner of ShapeBounds. Setting either places the shape by hand.
  int Left() const { return ShapeBounds.Left; }
  void SetLeft(int Value);
  int Top() const { return ShapeBounds.Top; }
  void SetTop(int Value);
  bool IsLeftStored() const { return IsCustomPositionStored(); }
  bool IsTopStored() const { return IsCustomPositionStored(); }

  // From another positioned shape: CustomPosition and, when set, Left and Top; then the
  // shape's own properties.
  void Assign(const TPersistent* Source) override;
  // CustomPosition, and Left and Top with it.
  void GetProperties(TPropList& List) override;

protected:
  void SetCorner(int& Field, int Value);

  bool FCustomPosition = false;
  bool FDefaultCustomPosition = false;
};

class TChartTitle : public TVodCustomShapePosition {
public:
  void GetProperties(TPropList& List) override;
  explicit TChartTitle(TCustomVodPanel* AParent);
  ~TChartTitle() override;

  // The frame is as wide as the text and placed by Alignment; off: it spans the chart.
  bool AdjustFrame() const { return FAdjustFrame; }
  void SetAdjustFrame(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStringList& Text() { return *FText; }
  const TStringList& Text() const { return *FText; }
  void SetText(const TStringList* Value) { FText->Assign(Value); }
  // Pixels between the block and the chart rectangle.
  int VertMargin() const { return FVertMargin; }
  void SetVertMargin(int Value);
  // The block takes its rows from the top (Title, SubTitle) or the bottom (Foot, SubFoot).
  bool TopSide() const { return FTop; }

  // The first line ("" without lines); setting leaves Value as the only line, or no
  // line for an empty Value.
  std::string Caption() const { return TextCaption(*FText); }
  void SetCaption(const std::string& Value) { SetTextCaption(*FText, Value); }
  void Clear() { SetCaption({}); }

  // Visible and (X, Y) inside ShapeBounds, edges included.
  bool Clicked(int X, int Y) const;
  const TRect& GetShapeBounds() const { return ShapeBounds; }

  // Draws the block; a block without custom position first takes its rows from the
  // chart rectangle. Nothing when hidden or without lines.
  void DrawTitle();

  // From another title: AdjustFrame, Alignment, Text, VertMargin, then the position
  // and shape.
  void Assign(const TPersistent* Source) override;

protected:
  bool FTop = true;

private:
  int FrameWidth();
  void DrawLines(int H, int F, int W);

  bool FAdjustFrame = true;
  TAlignment FAlignment = taCenter;
  std::unique_ptr<TStringList> FText;
  int FVertMargin = 5;
};

// A title at the bottom of the chart, in red italics.
class TChartFootTitle : public TChartTitle {
public:
  explicit TChartFootTitle(TCustomVodPanel* AParent);
};

}  // namespace lt
