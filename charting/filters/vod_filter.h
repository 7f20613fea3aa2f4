#pragma once
// The image filter base: a filter is an item of a filter list that changes the pixels
// of a 24-bit bitmap, all of it or a region. Apply(Bitmap) works out the inclusive
// pixel rectangle and calls the filter's own Apply(Bitmap, R), which reads and writes
// the pixels through Lines, one row address per pixel row (blue, green, red bytes).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charting/filters/form_creator.h"
#include "platform/classes/collection.h"
#include "platform/graphics/bitmap.h"

namespace lt {

class TVodFilter;

// A filter class: its name, how to make one inside a filter list (none: a free
// filter), its display name.
struct TFilterClassInfo {
  std::string Name;
  std::function<TVodFilter*(TCollection* Collection)> Create;
  std::function<std::string()> Description;
};
using TFilterClass = const TFilterClassInfo*;

// The class of T. A class without a description of its own is described by its name.
template <class T>
TFilterClass FilterClassOf();

// The rectangle a filter works on; all four values 0 stand for the whole bitmap.
class TFilterRegion : public TPersistent {
public:
  int Left() const { return FLeft; }
  void SetLeft(int Value) { FLeft = Value; }
  int Top() const { return FTop; }
  void SetTop(int Value) { FTop = Value; }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  // (Left, Top, Left + Width, Top + Height); setting it takes the corners of R.
  TRect Rectangle() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetRectangle(const TRect& R);

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
};

// Row addresses of a 24-bit bitmap, from the distance of its first two rows; none for
// a bitmap without pixels.
using TRowLines = std::vector<std::uint8_t*>;
void VodCalcLines(TRowLines& Lines, TBitmap& Bitmap);

// Copies Width x Height pixels of Source at (SourceX, SourceY) to (X, Y) of Dest, the
// part that lies inside both bitmaps.
void CopyPixels(TBitmap& Source, int SourceX, int SourceY, int Width, int Height, TBitmap& Dest, int X, int Y);

class TVodFilter : public TCollectionItem {
public:
  explicit TVodFilter(TCollection* Collection);
  ~TVodFilter() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // Made on first read.
  TFilterRegion* Region();
  TFilterRegion* RegionIfAny() const { return FRegion.get(); }
  // None frees the region; anything else is copied into it.
  void SetRegion(const TFilterRegion* Value);

  // Filters the whole bitmap, or the region cut to the bitmap (right and bottom inclusive).
  void Apply(TBitmap& Bitmap);
  // The filter's own work on the pixels of R. The base fills Lines (unless LinesReady).
  virtual void Apply(TBitmap& Bitmap, const TRect& R);
  // Makes a filter of the class, applies it to the whole bitmap and frees it.
  static void ApplyTo(TFilterClass FilterClass, TBitmap& Bitmap);

  virtual TFilterClass FilterClass() const;
  // The display name of the class.
  static std::string Description() { return "TVodFilter"; }
  // Describes the editor's controls; the base remembers Changed and asks for none.
  virtual void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed);

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

protected:
  void CalcLines(TBitmap& Bitmap) { VodCalcLines(Lines, Bitmap); }
  // The pixel at (X, Y): blue, green, red.
  std::uint8_t* Pixel(int X, int Y) const { return Lines[static_cast<std::size_t>(Y)] + 3 * X; }

  bool LinesReady = false;
  TRowLines Lines;
  TNotifyEvent FChanged;

private:
  bool FEnabled = true;
  std::unique_ptr<TFilterRegion> FRegion;
};

template <class T>
TFilterClass FilterClassOf() {
  static const TFilterClassInfo info{
      ClassNameOf(typeid(T)),
      [](TCollection* Collection) -> TVodFilter* { return new T(Collection); },
      [] { return &T::Description == &TVodFilter::Description ? ClassNameOf(typeid(T)) : T::Description(); },
  };
  return &info;
}

// An owned list of filters, applied in order.
class TFilterItems : public TOwnedCollection {
public:
  explicit TFilterItems(TPersistent* Owner, TFilterClass ItemClass = FilterClassOf<TVodFilter>());

  TVodFilter* Items(int Index) const { return static_cast<TVodFilter*>(TCollection::Items(Index)); }
  // Copies Value into the item at Index.
  void SetItem(int Index, const TVodFilter* Value) { Items(Index)->Assign(Value); }
  // A new filter of that class at the end of the list.
  TVodFilter* Add(TFilterClass FilterClass);
  // Every enabled filter, in order.
  void ApplyTo(TBitmap& Bitmap) const;
  // Copies of Source's filters, each of its own class.
  void Assign(const TPersistent* Source) override;
};

}  // namespace lt
