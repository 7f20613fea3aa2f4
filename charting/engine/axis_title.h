#pragma once
// The title of an axis: a caption drawn at an angle in a framed shape.

#include <memory>
#include <string>

#include "charting/canvas/vod_font.h"

namespace lt {

class TChartAxisTitle {
public:
  explicit TChartAxisTitle(TNotifyEvent OnChangeEvent);

  int Angle() const { return FAngle; }
  // Stored modulo 360, keeping the sign.
  void SetAngle(int Value);
  int DefaultAngle() const { return FDefaultAngle; }
  // The chart gives upright titles their angle as the default (90 or 270).
  void SetDefaultAngle(int Value) { FDefaultAngle = Value; }
  bool IsAngleStored() const { return FAngle != FDefaultAngle; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);

  // (shape properties until the framed shape lands)
  TVodFont* Font() { return &FFont; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value) { FTransparent = Value; }

  void Assign(const TChartAxisTitle& Source);

private:
  void Changed();

  TNotifyEvent FOnChange;
  int FAngle = 0;
  int FDefaultAngle = 0;
  std::string FCaption;
  TVodFont FFont;
  bool FVisible = true;
  bool FTransparent = true;
};

}  // namespace lt
