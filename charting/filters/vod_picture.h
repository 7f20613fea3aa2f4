#pragma once
// A picture that carries a list of image filters: it is drawn as Filtered, a 24-bit copy
// of its graphic with every enabled filter applied in order. The list streams under the
// property "FilterItems", naming the filter classes the filters unit registers (which
// links that unit, and its start-up, into every program that has pictures).

#include <memory>

#include "charting/filters/vod_filter.h"
#include "platform/graphics/bitmap.h"

namespace lt {

class TReader;
class TWriter;

class TVodPicture : public TPicture {
public:
  TVodPicture();
  ~TVodPicture() override;

  // Made on first read.
  TFilterItems* Filters();
  TFilterItems* FiltersIfAny() const { return FFilters.get(); }
  // None frees the list; anything else is copied into it.
  void SetFilters(const TFilterItems* Value);
  // The list exists and holds at least one filter.
  bool FiltersStored() const { return FFilters && FFilters->Count() > 0; }

  // The graphic itself without filters or without a graphic; else the filtered copy,
  // made again on every call and owned by the picture.
  const TGraphic* Filtered() const;
  // Tells the picture's owner that it changed.
  void Repaint() { Changed(); }

  // The filters first, then the graphic.
  void Assign(const TPersistent* Source) override;
  void DefineProperties(TFiler& Filer) override;

  // The "FilterItems" value: the collection marker, then per filter a list of its
  // "ItemClass" and its published properties, then the end of the list.
  static void ReadFilters(TReader& Reader, TFilterItems& Filters);
  static void WriteFilters(TWriter& Writer, const TFilterItems& Filters);

private:
  std::unique_ptr<TFilterItems> FFilters;
  mutable std::unique_ptr<TBitmap> FFiltered;
};

// The bitmap of a graphic of any class: a copy of a bitmap, else the graphic drawn on
// a bitmap of its size.
void AssignGraphic(TBitmap& Bitmap, const TGraphic& Graphic);

}  // namespace lt
