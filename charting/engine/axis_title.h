#pragma once
// The title of an axis: a caption drawn at an angle in a framed shape (transparent
// unless asked for).

#include <string>

#include "charting/panel/vod_custom_shape.h"

namespace lt {

class TChartAxisTitle : public TVodCustomShape {
public:
  explicit TChartAxisTitle(TCustomVodPanel* Panel);

  int Angle() const { return FAngle; }
  // Stored modulo 360, keeping the sign.
  void SetAngle(int Value);
  int DefaultAngle() const { return FDefaultAngle; }
  // The chart gives upright titles their angle as the default (90 or 270).
  void SetDefaultAngle(int Value) { FDefaultAngle = Value; }
  bool IsAngleStored() const { return FAngle != FDefaultAngle; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);

  // Whether (X, Y) lies on the drawn title (turned with it).
  bool Clicked(int X, int Y) const;

  // Angle and caption of another title, then the shape.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  int FAngle = 0;
  int FDefaultAngle = 0;
  std::string FCaption;
};

}  // namespace lt
