#pragma once
// The chart library's pen: can be hidden without losing its style, has end caps and a
// small-dots mode. The owner passes its change handler; every real change calls it once.

#include "charting/core/vod_types.h"
#include "platform/graphics/graphics_objects.h"

namespace lt {

class TChartPen : public TPen {
public:
  explicit TChartPen(TNotifyEvent OnChangeEvent);

  TPenEndStyle EndStyle() const { return FEndStyle; }
  void SetEndStyle(TPenEndStyle Value);
  bool SmallDots() const { return FSmallDots; }
  void SetSmallDots(bool Value);
  int SmallSpace() const { return FSmallSpace; }
  void SetSmallSpace(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Hide() { SetVisible(false); }
  void Show() { SetVisible(true); }

  TPenEndStyle DefaultEnd() const { return FDefaultEnd; }
  // The end style an owner gives its new pen, which streams then compare against.
  void InitEndStyle(TPenEndStyle Value) {
    FEndStyle = Value;
    FDefaultEnd = Value;
  }
  bool DefaultVisible() const { return FDefaultVisible; }
  // Whether streaming writes EndStyle and Visible (they differ from the defaults).
  bool IsEndStored() const { return FEndStyle != FDefaultEnd; }
  virtual bool IsVisibleStored() const { return FVisible != FDefaultVisible; }

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

protected:
  // The colour, style and width the pen has now are its class's stored defaults.
  void KeepDefaults() {
    FDefaultColor = Color();
    FDefaultStyle = Style();
    FDefaultWidth = Width();
  }
  void SetDefaultVisible(bool Value) {
    FVisible = Value;
    FDefaultVisible = Value;
  }

private:
  TPenEndStyle FEndStyle = esRound;
  bool FSmallDots = false;
  int FSmallSpace = 0;
  bool FVisible = true;
  TPenEndStyle FDefaultEnd = esRound;
  bool FDefaultVisible = true;
  TColor FDefaultColor = clBlack;
  TPenStyle FDefaultStyle = psSolid;
  int FDefaultWidth = 1;
};

// Invisible unless shown (axis minor grids, font outlines).
class TChartHiddenPen : public TChartPen {
public:
  explicit TChartHiddenPen(TNotifyEvent OnChangeEvent);
};

// Grey dotted (grids).
class TDottedGrayPen : public TChartPen {
public:
  explicit TDottedGrayPen(TNotifyEvent OnChangeEvent);
};

// Grey (ticks).
class TDarkGrayPen : public TChartPen {
public:
  explicit TDarkGrayPen(TNotifyEvent OnChangeEvent);
};

// White; its visibility is always written to streams.
class TWhitePen : public TChartPen {
public:
  explicit TWhitePen(TNotifyEvent OnChangeEvent);
  bool IsVisibleStored() const override { return true; }
};

}  // namespace lt
