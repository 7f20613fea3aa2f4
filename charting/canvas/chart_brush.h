#pragma once
// The chart library's brush: colour clDefault (the owner's colour), a background colour
// for hatches and an optional picture made on first use.

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_objects.h"

namespace lt {

class TChartBrush : public TBrush {
public:
  explicit TChartBrush(TNotifyEvent OnChangeEvent);
  ~TChartBrush() override;

  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value);
  // The picture, made empty on first use (it then reports to the brush's change event).
  TPicture* GetImage();
  TPicture* Image() { return GetImage(); }
  // The picture if one was made, without making it.
  TPicture* ImageIfAny() const { return FImage.get(); }
  // Null frees the picture, else the picture takes a copy of Value.
  void SetImage(const TPicture* Value);
  // Style bsClear and no picture.
  void Clear();

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  TColor FBackColor = clNone;
  std::unique_ptr<TPicture> FImage;
};

}  // namespace lt
