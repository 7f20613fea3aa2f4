#pragma once
// The custom labels of an axis: a list of framed labels at values of the user's choice,
// and the format (visibility and font) of all the axis's labels. While automatic
// (nothing ever added by the user) the axis makes its own labels.

#include <memory>
#include <string>
#include <vector>

#include "charting/panel/vod_custom_shape.h"

namespace lt {

class TAxisItems;
class TChartAxis;

// One custom label: a value and its text in a framed shape of its own.
class TAxisItem : public TVodCustomShape {
public:
  TAxisItem(TAxisItems* Owner, TCustomVodPanel* Panel);

  double Value() const { return FValue; }
  void SetValue(double Value);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  TAxisItems* Owner() const { return FOwner; }

private:
  TAxisItems* FOwner;
  double FValue = 0;
  std::string FText;
};

class TAxisItems {
public:
  explicit TAxisItems(TChartAxis* Axis);
  ~TAxisItems();
  TAxisItems(const TAxisItems&) = delete;
  TAxisItems& operator=(const TAxisItems&) = delete;

  // Each makes the list non-automatic.
  TAxisItem& Add(double Value);
  TAxisItem& Add(double Value, const std::string& Text);
  TAxisItem& Add(double Value, const std::string& Text, const TVodFont* Font);
  // Frees every item and repaints; the list stays non-automatic once an item was added.
  void Clear();
  // Copies Source's labels format, and its items unless Source is automatic.
  void CopyFrom(const TAxisItems& Source);
  int Count() const { return static_cast<int>(FItems.size()); }
  TAxisItem& Items(int Index) { return *FItems[Index]; }
  const TAxisItem& Items(int Index) const { return *FItems[Index]; }
  bool Automatic() const { return FAutomatic; }
  // The axis's drawing keeps the list automatic while it adds its own labels.
  void SetAutomatic(bool Value) { FAutomatic = Value; }
  // The format of the axis's labels: its Visible is the axis's Labels, its Font the
  // axis's LabelsFont.
  TVodShape& Format() { return *FFormat; }
  const TVodShape& Format() const { return *FFormat; }
  TChartAxis* Axis() const { return FAxis; }

private:
  TCustomVodPanel* Panel() const;

  bool FAutomatic = true;
  std::unique_ptr<TVodShape> FFormat;
  TChartAxis* FAxis;
  std::vector<std::unique_ptr<TAxisItem>> FItems;
};

}  // namespace lt
