#pragma once
// Colour gradient fills of rectangles and polygons: direction, rotation angle, balance,
// two or three colours, radial offsets and an optional sub-gradient blended on top.

#include <memory>
#include <span>

#include "charting/core/vod_types.h"
#include "platform/classes/persistent.h"

namespace lt {

class TVodCanvas;
class TCanvas3D;
class TSubGradient;

class TCustomVodGradient : public TPersistent {
public:
  explicit TCustomVodGradient(TNotifyEvent ChangedEvent);
  ~TCustomVodGradient() override;

  int Angle() const { return FAngle; }
  void SetAngle(int Value);
  int Balance() const { return FBalance; }
  void SetBalance(int Value);
  TGradientDirection Direction() const { return FDirection; }
  void SetDirection(TGradientDirection Value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor Value);
  // clNone while no middle colour is used.
  TColor MidColor() const { return FUseMiddle ? FMidColor : clNone; }
  void SetMidColor(TColor Value);
  bool UsesMiddleColor() const { return FUseMiddle; }
  void UseMiddleColor();
  int RadialX() const { return FRadialX; }
  void SetRadialX(int Value);
  int RadialY() const { return FRadialY; }
  void SetRadialY(int Value);
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColor Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // The sub-gradient, made on first use (transparency 50, the owner's change event).
  TSubGradient* GetSub();
  TSubGradient* SubGradient() { return GetSub(); }
  TSubGradient* SubGradientIfAny() const { return FSub.get(); }
  void SetSub(const TSubGradient* Value);

  void Assign(const TPersistent* Source) override;
  // Every property but EndColor and Visible, which the kinds of gradient publish.
  void GetProperties(TPropList& List) override;

  // Fills Rect (rounded by RoundSize when above 0).
  void Draw(TVodCanvas& Canvas, const TRect& Rect, int RoundSize = 0);
  void DrawRadial(TVodCanvas& Canvas, const TRect& Rect);
  // Fills four corner points.
  void Draw(TVodCanvas& Canvas, std::span<const TPoint> Points);
  // Fills four corner points at depth Z.
  void Draw(TCanvas3D& Canvas, std::span<const TPoint> Points, int Z);
  // Fills any polygon, projected at depth Z when Is3D.
  void Draw(TCanvas3D& Canvas, std::span<const TPoint> Points, int Z, bool Is3D);

  TNotifyEvent OnChange;

protected:
  void DoChanged();
  // The direction and colours the gradient has now are its class's stored defaults.
  void KeepDefaults() {
    FDefaultDirection = FDirection;
    FDefaultStart = FStartColor;
    FDefaultEnd = FEndColor;
  }
  TGradientDirection FDefaultDirection = gdTopBottom;
  TColor FDefaultStart = clWhite;
  TColor FDefaultEnd = clYellow;

private:
  // Every value Assign copies is equal, the sub-gradients' included.
  bool SameAs(const TCustomVodGradient& Other) const;
  // The change event of this gradient and of its sub-gradients.
  void SetHandler(const TNotifyEvent& Event);
  void DrawUnrotated(TVodCanvas& Canvas, const TRect& Rect, int RoundSize);
  void DrawRotated(TVodCanvas& Canvas, const TRect& Rect);
  void DrawSubGradient(TVodCanvas& Canvas, const TRect& Rect, int RoundSize);

  int FAngle = 0;
  int FBalance = 50;
  TGradientDirection FDirection = gdTopBottom;
  TColor FEndColor = clYellow;
  TColor FMidColor = clNone;
  int FRadialX = 0;
  int FRadialY = 0;
  TColor FStartColor = clWhite;
  std::unique_ptr<TSubGradient> FSub;
  bool FVisible = false;
  bool FUseMiddle = false;
};

class TVodGradient : public TCustomVodGradient {
public:
  using TCustomVodGradient::TCustomVodGradient;
  void GetProperties(TPropList& List) override;
};

// A gradient drawn over its owner's with its own transparency (default 50).
class TSubGradient : public TCustomVodGradient {
public:
  using TCustomVodGradient::TCustomVodGradient;
  TVodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TVodTransparency Value);
  void GetProperties(TPropList& List) override;

private:
  TVodTransparency FTransparency = 50;
};

// The gradient of a font; Outline fills the text's outline instead of its glyphs.
class TVodFontGradient : public TVodGradient {
public:
  using TVodGradient::TVodGradient;
  bool Outline() const { return FOutline; }
  void SetOutline(bool Value);
  void GetProperties(TPropList& List) override;

private:
  bool FOutline = false;
};

}  // namespace lt
