/*
 * Keeps a process-wide list of image filter classes and registers each one by name with the
 * collection item registry, so a stream can create a filter from its class name. VodCreateFilter
 * builds such an item and checks that it is a filter. A counted start-up and shut-down pair fills
 * the list and installs the gradient rotation hook. A file-scope object runs that pair when the
 * program loads and when it ends.
 */
#include "charting/filters/vod_filters.h"

#include <algorithm>

#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_globals.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/exceptions.h"

namespace lt {

namespace {

std::unique_ptr<std::vector<TFilterClass>> TheFilterClasses;

}  // namespace

std::vector<TFilterClass>* FilterClasses() { return TheFilterClasses.get(); }

void VodRegisterFilters(std::span<const TFilterClass> Classes) {
  // The list is made on the first registration, so FilterClasses() returns null before then and
  // again after shut-down.
  if (!TheFilterClasses) TheFilterClasses = std::make_unique<std::vector<TFilterClass>>();
  for (TFilterClass filterClass : Classes) {
    // A class already in the list is skipped, so registering the same span twice adds no duplicate
    // and no second registry entry.
    if (std::find(TheFilterClasses->begin(), TheFilterClasses->end(), filterClass) != TheFilterClasses->end())
      continue;
    TheFilterClasses->push_back(filterClass);
    CollectionItemClasses().Register(filterClass->Name, [filterClass](TCollection* Collection) {
      return std::unique_ptr<TCollectionItem>(filterClass->Create(Collection));
    });
  }
}

void VodUnRegisterFilters(std::span<const TFilterClass> Classes) {
  if (!TheFilterClasses) return;
  // std::erase removes every copy of each class from the list, but the registry entries made at
  // registration stay in place.
  for (TFilterClass filterClass : Classes) std::erase(*TheFilterClasses, filterClass);
}

TVodFilter* VodCreateFilter(const std::string& ClassName, TFilterItems& Filters) {
  std::unique_ptr<TCollectionItem> item = CollectionItemClasses().Create(ClassName, &Filters);
  auto* filter = dynamic_cast<TVodFilter*>(item.get());
  // Throwing here lets the unique_ptr free the created item; release() is reached only after the
  // cast has succeeded.
  if (!filter) throw EReadError("Invalid property value");
  item.release();
  return filter;
}

void VodGrayScale(TBitmap& Bitmap, bool Inverted, int Method) {
  TGrayScaleFilter grey(nullptr);
  // Any non-zero Method, for example 2, selects gmEye; only 0 selects gmSimple.
  grey.SetMethod(Method != 0 ? gmEye : gmSimple);
  grey.Apply(Bitmap);
  if (Inverted) TVodFilter::ApplyTo(FilterClassOf<TInvertFilter>(), Bitmap);
}

namespace {

const TFilterClass kUnitFilters[] = {
    FilterClassOf<TInvertFilter>(),         FilterClassOf<TGrayScaleFilter>(), FilterClassOf<TMosaicFilter>(),
    FilterClassOf<TFlipFilter>(),           FilterClassOf<TReverseFilter>(),   FilterClassOf<TBrightnessFilter>(),
    FilterClassOf<TContrastFilter>(),       FilterClassOf<TColorFilter>(),     FilterClassOf<THueLumSatFilter>(),
    FilterClassOf<TBlurFilter>(),           FilterClassOf<TSharpenFilter>(),   FilterClassOf<TGammaCorrectionFilter>(),
    FilterClassOf<TEmbossFilter>(),         FilterClassOf<TSoftenFilter>(),    FilterClassOf<TCropFilter>(),
    FilterClassOf<TResizeFilter>(),         FilterClassOf<TRotateFilter>(),    FilterClassOf<TMirrorFilter>(),
    FilterClassOf<TTileFilter>(),           FilterClassOf<TBevelFilter>(),     FilterClassOf<TZoomFilter>(),
};

// Turns the unrotated fill of a gradient by the gradient's angle.
void RotateGradient(TCustomVodGradient& Gradient, TBitmap& Bitmap) {
  TRotateFilter rotate(nullptr);
  rotate.SetAngle(Gradient.Angle());
  rotate.Apply(Bitmap);
}

// Counts down on each start-up and up on each shut-down, so nested users share one set.
int UnitCounter = 0;

}  // namespace

void VodFiltersInitialization() {
  // Post-decrement means only the first call sees 0 and registers; later calls just move the
  // counter to -1, -2 and so on.
  if (UnitCounter-- != 0) return;
  VodRegisterFilters(kUnitFilters);
  VodGradientRotate = RotateGradient;
}

void VodFiltersFinalization() {
  // Pre-increment means the counter reaches 0 only on the call that matches the first start-up:
  // after two start-ups it goes from -2 to -1 and returns, then from -1 to 0 and runs.
  if (++UnitCounter != 0) return;
  VodGradientRotate = nullptr;
  TheFilterClasses.reset();
}

namespace {

// Defined after the unit's state in this file, so that state exists when it runs.
struct VodFiltersUnit {
  VodFiltersUnit() { VodFiltersInitialization(); }
  ~VodFiltersUnit() { VodFiltersFinalization(); }
} const TheVodFiltersUnit;

}  // namespace

}  // namespace lt
