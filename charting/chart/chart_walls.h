#pragma once
// The walls that frame a chart's plotting area: the back wall behind the series, the
// bottom wall under them and the left and right walls at the sides. A 2D chart draws
// only the back wall; a 3D chart draws each as a plane, or as a box when it has a
// thickness (Size). The chart control decides when each one is drawn.

#include <memory>

#include "charting/panel/vod_custom_shape.h"

namespace lt {

class TCustomAxisPanel;
class TCustomChart;
class TVodBlend;

class TCustomChartWall : public TVodCustomShape {
public:
  explicit TCustomChartWall(TCustomVodPanel* AParent);

  // Hide the wall when the view turns it toward the viewer.
  bool AutoHide() const { return FAutoHide; }
  void SetAutoHide(bool Value);
  // Darker side faces of a wall drawn as a box.
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value);
  // Where the wall ends and starts along its length, in percent.
  int EndPosition() const { return FEndPosition; }
  void SetEndPosition(int Value);
  int StartPosition() const { return FStartPosition; }
  void SetStartPosition(int Value);
  // Thickness in pixels; 0 draws a plane.
  int Size() const { return FSize; }
  void SetSize(int Value);
  // Streams write Color only when it differs from the wall's own default colour.
  TColor DefaultColor() const { return FDefaultColor; }
  bool IsColorStored() const { return Color() != FDefaultColor; }

  // Dark3D set, the brush not clear and without an image.
  bool ApplyDark3D();
  // The wall has a gradient and it is visible.
  bool HasGradient() const;
  // The chart draws walls (View3DWalls), the wall is visible and does not hide itself.
  bool ShouldDraw() const;
  // The vertical extent of a side or back wall, from the chart rectangle.
  void CalcPositions(int& Start, int& End) const;
  // Transparency and gradient of a side wall in the plane x = X; the blend to end
  // afterwards, or none.
  std::unique_ptr<TVodBlend> TryDrawWall(int X);
  // Ends Blend (none: nothing), applying the picture's filters to it first when the
  // picture has filters and no graphic.
  void DoEndBlending(std::unique_ptr<TVodBlend> Blend);

  // From another wall: AutoHide, Dark3D, EndPosition, Size, StartPosition, then the shape.
  void Assign(const TPersistent* Source) override;

protected:
  // The wall's colour, also as the default streams compare against.
  void InitColor(TColor Value);
  // The chart the wall belongs to (none for a wall of another panel).
  TCustomAxisPanel* Chart() const;

private:
  void SetProperty(int& Field, int Value);

  bool FAutoHide = false;
  bool FDark3D = true;
  int FEndPosition = 100;
  int FSize = 0;
  int FStartPosition = 0;
  TColor FDefaultColor = clDefault;
};

class TChartWall : public TCustomChartWall {
public:
  using TCustomChartWall::TCustomChartWall;
  void GetProperties(TPropList& List) override;
};

// Silver and transparent, with an invisible grey shadow.
class TChartBackWall : public TChartWall {
public:
  explicit TChartBackWall(TCustomVodPanel* AParent);
  void InitShadow(TVodShadow& AShadow) override;
};

// Light yellow.
class TChartLeftWall : public TChartWall {
public:
  explicit TChartLeftWall(TCustomVodPanel* AParent);
};

// White.
class TChartBottomWall : public TChartWall {
public:
  explicit TChartBottomWall(TCustomVodPanel* AParent);
};

// Silver, hidden.
class TChartRightWall : public TChartWall {
public:
  explicit TChartRightWall(TCustomVodPanel* AParent);
};

class TChartWalls : public TPersistent {
public:
  explicit TChartWalls(TCustomChart* AChart);
  ~TChartWalls() override;

  TChartBackWall& Back() { return *FBack; }
  TChartBottomWall& Bottom() { return *FBottom; }
  TChartLeftWall& Left() { return *FLeft; }
  TChartRightWall& Right() { return *FRight; }
  void SetBack(const TChartBackWall* Value) { FBack->Assign(Value); }
  void SetBottom(const TChartBottomWall* Value) { FBottom->Assign(Value); }
  void SetLeft(const TChartLeftWall* Value) { FLeft->Assign(Value); }
  void SetRight(const TChartRightWall* Value) { FRight->Assign(Value); }
  TCustomChart* Chart() const { return FChart; }
  // The chart's View3DWalls.
  bool Visible() const;
  void SetVisible(bool Value);
  // Sets the thickness of all four walls.
  void SetSize(int Value);

  // From other walls: all four.
  void Assign(const TPersistent* Source) override;

private:
  std::unique_ptr<TChartBackWall> FBack;
  std::unique_ptr<TChartBottomWall> FBottom;
  TCustomChart* FChart;
  std::unique_ptr<TChartLeftWall> FLeft;
  std::unique_ptr<TChartRightWall> FRight;
};

}  // namespace lt
