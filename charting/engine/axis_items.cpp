/*
 * Keeps an axis's custom labels as shapes the list owns, plus one shared format shape for all its
 * labels. Adding any label clears the automatic flag, and only SetAutomatic sets it back. Items
 * and the format are built on the panel found through the axis's chart, which is null when there
 * is no axis or chart. Item setters repaint only when the value really changes.
 */
#include "charting/engine/axis_items.h"

#include "charting/engine/axis.h"
#include "charting/engine/axis_panel.h"

namespace lt {

namespace {

// Labels are drawn without a frame unless asked for.
class TAxisLabelsFormat : public TVodShape {
public:
  // Transparent is both the default and the current state, so the labels format starts frameless.
  explicit TAxisLabelsFormat(TCustomVodPanel* Panel) : TVodShape(Panel) { FDefaultTransparent = FTransparent = true; }
};

}  // namespace

TAxisItem::TAxisItem(TAxisItems* Owner, TCustomVodPanel* Panel) : TVodCustomShape(Panel), FOwner(Owner) {
  // A custom label's shape starts transparent too, and that is also its default.
  FDefaultTransparent = FTransparent = true;
}

void TAxisItem::SetValue(double Value) {
  if (FValue == Value) return;
  FValue = Value;
  Repaint();
}

void TAxisItem::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  Repaint();
}

// Panel() runs in the body, after FAxis is set, so the format gets the chart's panel when one
// exists.
TAxisItems::TAxisItems(TChartAxis* Axis) : FAxis(Axis) { FFormat = std::make_unique<TAxisLabelsFormat>(Panel()); }

TAxisItems::~TAxisItems() = default;

TCustomVodPanel* TAxisItems::Panel() const {
  return FAxis && FAxis->ParentChart() ? FAxis->ParentChart()->Panel() : nullptr;
}

TAxisItem& TAxisItems::Add(double Value) {
  // The flag is cleared before the item is built, so even the first Add of an empty list makes it
  // non-automatic.
  FAutomatic = false;
  auto item = std::make_unique<TAxisItem>(this, Panel());
  item->SetValue(Value);
  FItems.push_back(std::move(item));
  // Each item sits behind its own unique_ptr, so this reference survives later Adds that grow the
  // vector; Clear destroys it.
  return *FItems.back();
}

TAxisItem& TAxisItems::Add(double Value, const std::string& Text) {
  TAxisItem& item = Add(Value);
  item.SetText(Text);
  return item;
}

TAxisItem& TAxisItems::Add(double Value, const std::string& Text, const TVodFont* Font) {
  TAxisItem& item = Add(Value, Text);
  item.SetFont(Font);
  return item;
}

void TAxisItems::Clear() {
  FItems.clear();
  // Without an axis or chart, Clear only frees the items.
  if (FAxis && FAxis->ParentChart()) FAxis->ParentChart()->Invalidate();
}

void TAxisItems::CopyFrom(const TAxisItems& Source) {
  FFormat->Assign(Source.FFormat.get());
  // When Source is automatic, only the format is copied and this list keeps its own items.
  if (Source.FAutomatic) return;
  Clear();
  // Every Add here clears FAutomatic again, and each copy takes the value, text and font of its
  // source item.
  for (const auto& item : Source.FItems) Add(item->Value(), item->Text(), &item->Font());
}

}  // namespace lt
