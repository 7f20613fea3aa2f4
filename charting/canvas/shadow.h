#pragma once
// The drop shadow of a chart element: flat (a filled offset shape), stepped (lines
// fading to white, for canvases without pixel access) or smooth (a blurred mask
// multiplied into the pixels of the canvas's buffer bitmap).

#include <memory>
#include <span>

#include "charting/core/vod_types.h"
#include "platform/classes/persistent.h"

namespace lt {

class TVodCanvas;
class TVodBlend;
class TBitmap;

class TVodShadow : public TPersistent {
public:
  explicit TVodShadow(TNotifyEvent ChangedEvent);
  ~TVodShadow() override;

  bool Clip() const { return FClip; }
  void SetClip(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int HorizSize() const { return FHorizSize; }
  void SetHorizSize(int Value);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  int SmoothBlur() const { return FSmoothBlur; }
  void SetSmoothBlur(int Value);
  TVodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TVodTransparency Value);
  int VertSize() const { return FVertSize; }
  void SetVertSize(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The larger of |HorizSize| and |VertSize|; setting it sets both.
  int GetSize() const;
  void SetSize(int Value);
  int Size() const { return GetSize(); }
  // When set the whole mask is blurred, not only its bottom and right edges.
  bool FullSmoothing = false;

  // Other defaults for an owner's shadow (a series shadow in grey, for example).
  void InitValues(TColor AColor, int ASize);
  // Hidden (or shown) from the start, which is then also the stored default.
  void InitVisible(bool Value) { FVisible = FDefaultVisible = Value; }
  TColor DefaultColor() const { return FDefaultColor; }
  int DefaultSize() const { return FDefaultSize; }
  bool DefaultVisible() const { return FDefaultVisible; }

  // Copies colour, sizes, Smooth, SmoothBlur, Transparency and Visible (not Clip).
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

  // A 3D canvas, not monochrome, with a buffer bitmap: the smooth shadow is possible.
  static bool ValidCanvas(TVodCanvas& Canvas);
  // False when there is nothing to draw. Otherwise sets the canvas up for a flat shadow
  // (unless a smooth one follows) and begins the blend of a transparent shadow.
  bool PrepareCanvas(TVodCanvas& Canvas, const TRect& Rect, int Z);
  void FinishBlending(TVodCanvas& Canvas);

  void Draw(TVodCanvas& Canvas, const TRect& Rect, int Z, int RoundSize, double Angle);
  void Draw(TVodCanvas& Canvas, const TRect& Rect) { Draw(Canvas, Rect, 0, 0, 0); }
  // Shadow of the polygon of the first High + 1 points.
  void Draw(TVodCanvas& Canvas, std::span<const TPoint> Points, int High);
  void DrawEllipse(TVodCanvas& Canvas, const TRect& Rect, int Z);

  TNotifyEvent OnChange;

private:
  enum class Shape { Rectangle, RoundRectangle, Ellipse, Polygon };
  void Changed();
  void DrawFlat(TVodCanvas& Canvas, const TRect& Rect, int Z, int RoundSize, double Angle);
  void DrawStepped(TVodCanvas& Canvas, const TRect& Rect, int Z, int RoundSize);
  void DrawSmooth(TVodCanvas& Canvas, const TRect& Rect, Shape Kind, int RoundSize, std::span<const TPoint> Points);

  bool FClip = false;
  TColor FColor = clSilver;
  int FHorizSize = 0;
  bool FSmooth = true;
  int FSmoothBlur = 0;
  TVodTransparency FTransparency = 0;
  int FVertSize = 0;
  bool FVisible = true;
  std::unique_ptr<TVodBlend> FBlend;
  TColor FDefaultColor = clSilver;
  int FDefaultSize = 0;
  bool FDefaultVisible = true;
};

// The separable weighted blur of the 24-bit mask Bitmap (Width x Height) written into
// Back at (Left, Top) as a multiplicative darkening (into Bitmap itself without Back).
void VodShadowSmooth(TBitmap& Bitmap, TBitmap* Back, int Left, int Top, int Width, int Height, int HorizRadius,
                     int VertRadius, double Base, bool Full, TVodCanvas* Canvas, bool Clip);

}  // namespace lt
