#pragma once
// An image control that shows its picture through a list of filters.

#include <memory>

#include "charting/filters/vod_filter.h"
#include "platform/controls/image.h"

namespace lt {

class TImageFiltered : public TImage {
public:
  explicit TImageFiltered(TComponent* AOwner);
  ~TImageFiltered() override;

  TFilterItems& Filters() { return *FFilters; }
  void SetFilters(const TFilterItems* Value) { FFilters->Assign(Value); }

  // A bitmap of the picture at the size it takes in the control (smoothly resampled
  // when that differs), filtered.
  std::unique_ptr<TBitmap> Filtered();

  void DefineProperties(TFiler& Filer) override;

protected:
  void Paint(TCanvas& Canvas) override;

private:
  std::unique_ptr<TFilterItems> FFilters;
};

}  // namespace lt
