/*
 * The filter base, its region, the row-address and block-copy helpers every filter shares, and the
 * filter list. Apply(Bitmap) turns the optional region into an inclusive rectangle cut to the
 * bitmap and dispatches to the virtual Apply(Bitmap, R). The base version of that fills Lines so
 * subclasses reach pixels through Pixel. TFilterItems applies its enabled filters in list order,
 * and copies another list by recreating each filter from its class and assigning into it.
 */
#include "charting/filters/vod_filter.h"

#include <algorithm>
#include <typeinfo>

#include "platform/classes/properties.h"

namespace lt {

// ---- TFilterRegion ----

void TFilterRegion::SetRectangle(const TRect& R) {
  FLeft = R.Left;
  FTop = R.Top;
  // Stored as corner differences, so Rectangle gives R back unchanged.
  FWidth = R.Right - R.Left;
  FHeight = R.Bottom - R.Top;
}

void TFilterRegion::Assign(const TPersistent* Source) {
  if (const auto* region = dynamic_cast<const TFilterRegion*>(Source)) {
    FLeft = region->FLeft;
    FTop = region->FTop;
    FWidth = region->FWidth;
    FHeight = region->FHeight;
    return;
  }
  TPersistent::Assign(Source);
}

void TFilterRegion::GetProperties(TPropList& List) {
  List.Integer("Height", [this] { return FHeight; }, [this](int v) { SetHeight(v); }, 0);
  List.Integer("Left", [this] { return FLeft; }, [this](int v) { SetLeft(v); }, 0);
  List.Integer("Top", [this] { return FTop; }, [this](int v) { SetTop(v); }, 0);
  List.Integer("Width", [this] { return FWidth; }, [this](int v) { SetWidth(v); }, 0);
}

void VodCalcLines(TRowLines& Lines, TBitmap& Bitmap) {
  Lines.clear();
  const int height = Bitmap.Height();
  if (Bitmap.Width() <= 0 || height <= 0) return;
  // Forces 24 bits so every pixel is three bytes. Rows are then addressed from the first row and
  // its distance to the second, whatever its sign.
  Bitmap.SetPixelFormat(pf24bit);
  std::uint8_t* first = Bitmap.ScanLine(0);
  const std::ptrdiff_t step = height > 1 ? Bitmap.ScanLine(1) - first : 0;
  Lines.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) Lines[static_cast<std::size_t>(y)] = first + y * step;
}

void CopyPixels(TBitmap& Source, int SourceX, int SourceY, int Width, int Height, TBitmap& Dest, int X, int Y) {
  // Cut the block so that it starts inside both bitmaps and ends inside both.
  const int skipX = std::max({0, -SourceX, -X});
  const int skipY = std::max({0, -SourceY, -Y});
  SourceX += skipX;
  X += skipX;
  SourceY += skipY;
  Y += skipY;
  Width = std::min({Width - skipX, Source.Width() - SourceX, Dest.Width() - X});
  Height = std::min({Height - skipY, Source.Height() - SourceY, Dest.Height() - Y});
  if (Width <= 0 || Height <= 0) return;
  // Source and destination are the same bitmap: copying from a snapshot keeps an overlapping block
  // from reading pixels it has already overwritten.
  if (&Source == &Dest) {
    TBitmap copy;
    copy.Assign(&Source);
    CopyPixels(copy, SourceX, SourceY, Width, Height, Dest, X, Y);
    return;
  }
  for (int row = 0; row < Height; ++row)
    std::copy_n(Source.ScanLine(SourceY + row) + 3 * SourceX, 3 * Width, Dest.ScanLine(Y + row) + 3 * X);
}

// ---- TVodFilter ----

TVodFilter::TVodFilter(TCollection* Collection) : TCollectionItem(Collection) {}

TVodFilter::~TVodFilter() = default;

TFilterRegion* TVodFilter::Region() {
  // Made on demand, so Apply can tell a filter with no region apart through FRegion being empty.
  if (!FRegion) FRegion = std::make_unique<TFilterRegion>();
  return FRegion.get();
}

void TVodFilter::SetRegion(const TFilterRegion* Value) {
  if (Value)
    Region()->Assign(Value);
  else
    FRegion.reset();
}

void TVodFilter::Apply(TBitmap& Bitmap) {
  const int width = Bitmap.Width(), height = Bitmap.Height();
  TRect r{0, 0, width - 1, height - 1};
  if (FRegion) {
    const TFilterRegion& region = *FRegion;
    r.Left = region.Left();
    r.Top = region.Top();
    // A zero width runs to the right edge. Otherwise Left + Width is inclusive, so a region 10
    // wide from 0 covers columns 0 to 10.
    r.Right = region.Width() != 0 ? std::min(width - 1, region.Left() + region.Width()) : std::max(r.Left, width - 1);
    r.Bottom =
        region.Height() != 0 ? std::min(height - 1, region.Top() + region.Height()) : std::max(r.Top, height - 1);
    // A region reaching outside the bitmap is cut to it, so no filter reads or writes
    // beyond the pixels.
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, width - 1);
    r.Bottom = std::min(r.Bottom, height - 1);
  }
  Apply(Bitmap, r);
}

void TVodFilter::Apply(TBitmap& Bitmap, const TRect&) {
  // Subclasses call this first. While LinesReady is false, the rows are recomputed on every call
  // from the bitmap being filtered.
  if (!LinesReady) CalcLines(Bitmap);
}

void TVodFilter::ApplyTo(TFilterClass FilterClass, TBitmap& Bitmap) {
  // A free filter with default settings and no region, so it covers the whole bitmap; unique_ptr
  // frees it even if Apply throws.
  std::unique_ptr<TVodFilter> filter(FilterClass->Create(nullptr));
  filter->Apply(Bitmap);
}

TFilterClass TVodFilter::FilterClass() const { return FilterClassOf<TVodFilter>(); }

void TVodFilter::CreateEditor(IFormCreator&, TNotifyEvent Changed) { FChanged = std::move(Changed); }

void TVodFilter::Assign(const TPersistent* Source) {
  if (const auto* filter = dynamic_cast<const TVodFilter*>(Source)) {
    FEnabled = filter->FEnabled;
    SetRegion(filter->FRegion.get());
    // A copy of the same class takes the class's own settings too, so a copied filter
    // list filters as the original does.
    if (filter != this && typeid(*filter) == typeid(*this))
      AssignProperties(*const_cast<TVodFilter*>(filter), *this);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TVodFilter::GetProperties(TPropList& List) {
  List.Boolean("Enabled", [this] { return FEnabled; }, [this](bool v) { SetEnabled(v); }, true);
  List.Object("Region", [this](bool Create) -> TPersistent* { return Create ? Region() : FRegion.get(); });
}

// ---- TFilterItems ----

TFilterItems::TFilterItems(TPersistent* Owner, TFilterClass ItemClass)
    : TOwnedCollection(Owner, [ItemClass](TCollection* Collection) { return ItemClass->Create(Collection); }) {}

TVodFilter* TFilterItems::Add(TFilterClass FilterClass) {
  TVodFilter* filter = FilterClass->Create(this);
  Changed();
  return filter;
}

void TFilterItems::ApplyTo(TBitmap& Bitmap) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Enabled()) Items(i)->Apply(Bitmap);
}

void TFilterItems::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TFilterItems*>(Source);
  if (!source) {
    TOwnedCollection::Assign(Source);
    return;
  }
  // Assigning a list to itself is skipped, because Clear would destroy the items being copied.
  if (source == this) return;
  BeginUpdate();
  // The catch keeps BeginUpdate and EndUpdate paired when a copy throws.
  try {
    Clear();
    // Each copy is made with the source item's own class before Assign, so its class-specific
    // settings carry over through AssignProperties.
    for (int i = 0; i < source->Count(); ++i) Add(source->Items(i)->FilterClass())->Assign(source->Items(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace lt
