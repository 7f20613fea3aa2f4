#pragma once
// The framed box under every framed element of a chart (legend, titles, axis titles
// and labels, walls, marks and callouts): a rectangle, rounded rectangle or ellipse,
// optionally rotated, filled with a colour, gradient or picture, framed with a pen and a
// bevel, with a shadow and partial transparency. TVodCustomShapeBrushPen is the brush,
// pen and visibility part alone (the series pointer).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_font.h"
#include "charting/panel/back_image.h"
#include "platform/controls/control_types.h"

namespace lt {

class TCustomVodPanel;

enum TChartObjectShapeStyle { fosRectangle, fosRoundRectangle, fosEllipse };
enum TTextFormat { ttfNormal, ttfHtml };

// The four corners of Rect turned by Angle degrees about its centre: top-left,
// top-right, bottom-right, bottom-left.
TFourPoints RectToFourPoints(const TRect& Rect, double Angle);

class TVodCustomShapeBrushPen : public TPersistent {
public:
  // Makes the brush of a shape class, with the shape's change handler.
  using TBrushClass = std::function<std::unique_ptr<TChartBrush>(TNotifyEvent OnChange)>;

  explicit TVodCustomShapeBrushPen(TCustomVodPanel* AParent);
  ~TVodCustomShapeBrushPen() override;

  TChartBrush& Brush() { return *FBrush; }
  void SetBrush(const TChartBrush* Value) { FBrush->Assign(Value); }
  TChartPen& Pen() { return *FPen; }
  void SetPen(const TChartPen* Value) { FPen->Assign(Value); }
  // The pen as titles, legend and walls publish it.
  TChartPen& Frame() { return *FPen; }
  TCustomVodPanel* Parent() const { return FParent; }
  virtual void SetParent(TCustomVodPanel* Value) { FParent = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // The parent's Invalidate; nothing without a parent.
  void Repaint();
  // The change handler of the owned drawing objects.
  void CanvasChanged(TObject* Sender);

  // Copies Brush, Pen and Visible of another of its kind.
  void Assign(const TPersistent* Source) override;

protected:
  // A class with a brush of its own kind passes its brush class.
  TVodCustomShapeBrushPen(TCustomVodPanel* AParent, const TBrushClass& BrushClass);

  bool FVisible = true;

private:
  TCustomVodPanel* FParent;
  std::unique_ptr<TChartBrush> FBrush;
  std::unique_ptr<TChartPen> FPen;
};

class TVodCustomShape : public TVodCustomShapeBrushPen {
public:
  explicit TVodCustomShape(TCustomVodPanel* AParent);
  ~TVodCustomShape() override;

  TBevelCut Bevel() const { return FBevel; }
  void SetBevel(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TVodFont& Font() { return *FFont; }
  void SetFont(const TVodFont* Value) { FFont->Assign(Value); }
  // Made on first use; none frees it.
  TCustomVodGradient& Gradient();
  TCustomVodGradient* GradientIfAny() const { return FGradient.get(); }
  void SetGradient(const TCustomVodGradient* Value);
  // Made on first use; none frees it and repaints.
  TBackImage& Picture();
  TBackImage* PictureIfAny() const { return FPicture.get(); }
  void SetPicture(const TBackImage* Value);
  int RoundSize() const { return FRoundSize; }
  void SetRoundSize(int Value);
  // Made again (with InitShadow) on first use after it was freed.
  TVodShadow& Shadow();
  // None frees the shadow (no shadow is drawn then), else the shadow takes a copy.
  void SetShadow(const TVodShadow* Value);
  TVodShadow* ShadowIfAny() const { return FShadow.get(); }
  TColor ShadowColor();
  void SetShadowColor(TColor Value);
  int ShadowSize();
  void SetShadowSize(int Value);
  TChartObjectShapeStyle ShapeStyle() const { return FShapeStyle; }
  void SetShapeStyle(TChartObjectShapeStyle Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Streams write Transparent only when it differs from the class's default.
  bool IsTransparentStored() const { return FTransparent != FDefaultTransparent; }
  TTextFormat TextFormat() const { return FTextFormat; }
  void SetTextFormat(TTextFormat Value);
  TVodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TVodTransparency Value);

  // Where the shape stands; its owner sets it before drawing.
  TRect ShapeBounds{};
  // Right - Left + 1 and Bottom - Top + 1; setting moves Right or Bottom.
  int GetWidth() const { return ShapeBounds.Right - ShapeBounds.Left + 1; }
  void SetWidth(int Value) { ShapeBounds.Right = ShapeBounds.Left + Value - 1; }
  int GetHeight() const { return ShapeBounds.Bottom - ShapeBounds.Top + 1; }
  void SetHeight(int Value) { ShapeBounds.Bottom = ShapeBounds.Top + Value - 1; }

  // Draws the shape into ShapeBounds on the parent panel.
  void Draw();
  void DrawRectRotated(const TRect& Rect, double Angle = 0, int Z = 0);
  void DrawRectRotated(TCustomVodPanel& Panel, const TRect& Rect, double Angle = 0, int Z = 0);

  // Copies the shape's own properties of another shape, then brush, pen and visibility.
  void Assign(const TPersistent* Source) override;
  // The old names "ShadowColor" (a colour identifier or an integer) and "ShadowSize",
  // read only and applied to Shadow.
  void DefineProperties(TFiler& Filer) override;

  // The shadow of a new shape: black, 3 pixels. C++ does not reach an override from the
  // base constructor, so a class with other defaults calls its own in its constructor.
  virtual void InitShadow(TVodShadow& AShadow);

protected:
  TVodCustomShape(TCustomVodPanel* AParent, const TBrushClass& BrushClass);
  // The gradient made on first use.
  virtual std::unique_ptr<TCustomVodGradient> CreateGradient(TNotifyEvent OnChange);
  // Adds the named properties of the shape to List, in the order given: a class
  // publishes the ones it shows. Names: Bevel, BevelWidth, Brush, Color, Font, Frame,
  // Gradient, Pen, Picture, RoundSize, Shadow, ShapeStyle, TextFormat, Transparency,
  // Transparent, Visible.
  void PublishProperties(TPropList& List, std::initializer_list<std::string_view> Names);

  // The transparency a class starts with (and streams compare against).
  bool FDefaultTransparent = false;
  bool FTransparent = false;

private:
  void Init();
  void DrawBody(TCanvas3D& Canvas, const TRect& R, double Angle, int Z);
  void DrawShadow(TCanvas3D& Canvas, const TRect& R, double Angle, int Z);
  void DrawGradient(TCanvas3D& Canvas, const TRect& R, double Angle, int Z);

  TBevelCut FBevel = bvNone;
  int FBevelWidth = 2;
  TColor FColor = clWhite;
  std::unique_ptr<TVodFont> FFont;
  std::unique_ptr<TCustomVodGradient> FGradient;
  std::unique_ptr<TBackImage> FPicture;
  int FRoundSize = 16;
  std::unique_ptr<TVodShadow> FShadow;
  TChartObjectShapeStyle FShapeStyle = fosRectangle;
  TTextFormat FTextFormat = ttfNormal;
  TVodTransparency FTransparency = 0;
};

// The framed shape with every property published.
class TVodShape : public TVodCustomShape {
public:
  using TVodCustomShape::TVodCustomShape;
  void GetProperties(TPropList& List) override;
};

}  // namespace lt
