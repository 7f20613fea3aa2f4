/*
 * Extends the picture with an optional filter list that is made on first access. Filtered copies
 * the graphic into a cached bitmap and runs the list over that copy on every call. The list is
 * streamed under a custom property whose reader builds each filter from its stored class name.
 */
#include "charting/filters/vod_picture.h"

#include "charting/filters/vod_filters.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/streaming.h"
#include "platform/graphics/canvas.h"

namespace lt {

void AssignGraphic(TBitmap& Bitmap, const TGraphic& Graphic) {
  // A bitmap is copied as it is; any other graphic is drawn at the origin onto a bitmap resized to
  // the graphic's own width and height.
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&Graphic)) {
    Bitmap.Assign(bitmap);
    return;
  }
  Bitmap.SetSize(Graphic.Width(), Graphic.Height());
  Graphic.Draw(Bitmap.Canvas(), {0, 0, Graphic.Width(), Graphic.Height()});
}

TVodPicture::TVodPicture() = default;

TVodPicture::~TVodPicture() = default;

TFilterItems* TVodPicture::Filters() {
  if (!FFilters) FFilters = std::make_unique<TFilterItems>(this);
  return FFilters.get();
}

void TVodPicture::SetFilters(const TFilterItems* Value) {
  if (Value)
    Filters()->Assign(Value);
  else
    FFilters.reset();
}

const TGraphic* TVodPicture::Filtered() const {
  if (!FiltersStored() || !Graphic()) return Graphic();
  if (!FFiltered) FFiltered = std::make_unique<TBitmap>();
  // The copy is refreshed before filtering on every call, so the filters never run over an earlier
  // filtered result.
  AssignGraphic(*FFiltered, *Graphic());
  FFilters->ApplyTo(*FFiltered);
  return FFiltered.get();
}

void TVodPicture::Assign(const TPersistent* Source) {
  if (const auto* picture = dynamic_cast<const TVodPicture*>(Source)) {
    if (picture == this) return;
    // The filters are copied first. A source with no list frees this one, because FiltersIfAny
    // gives null and SetFilters(nullptr) resets the list.
    SetFilters(picture->FiltersIfAny());
  }
  TPicture::Assign(Source);
}

void TVodPicture::DefineProperties(TFiler& Filer) {
  TPicture::DefineProperties(Filer);
  // The property is written only while FiltersStored is true; reading always goes through
  // Filters(), which makes the list if needed.
  Filer.DefineProperty(
      "FilterItems", [this](TReader& Reader) { ReadFilters(Reader, *Filters()); },
      [this](TWriter& Writer) { WriteFilters(Writer, *FFilters); }, FiltersStored());
}

void TVodPicture::WriteFilters(TWriter& Writer, const TFilterItems& Filters) {
  Writer.WriteValue(TValueType::vaCollection);
  for (int i = 0; i < Filters.Count(); ++i) {
    TVodFilter* filter = Filters.Items(i);
    Writer.WriteListBegin();
    Writer.WriteStr("ItemClass");
    Writer.WriteString(filter->ClassName());
    Writer.WriteItemProperties(*filter);
    Writer.WriteListEnd();
  }
  Writer.WriteListEnd();
}

void TVodPicture::ReadFilters(TReader& Reader, TFilterItems& Filters) {
  Filters.BeginUpdate();
  try {
    // Existing filters are cleared unless the reader already stands on an end-of-list marker.
    if (!Reader.EndOfList()) Filters.Clear();
    Reader.CheckValue(TValueType::vaCollection);
    while (!Reader.EndOfList()) {
      const TValueType next = Reader.NextValue();
      // An integer that may come before an item is read and discarded.
      if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32)
        Reader.ReadInteger();
      Reader.ReadListBegin();
      if (Reader.ReadStr() != "ItemClass") throw EReadError("Invalid property value");
      // This throws for a class name that is unknown or is not a filter; the catch below still
      // ends the update before rethrowing.
      TVodFilter* filter = VodCreateFilter(Reader.ReadString(), Filters);
      Reader.ReadProperties(*filter);
      Reader.ReadListEnd();
    }
    Reader.ReadListEnd();
  } catch (...) {
    Filters.EndUpdate();
    throw;
  }
  Filters.EndUpdate();
}

}  // namespace lt
