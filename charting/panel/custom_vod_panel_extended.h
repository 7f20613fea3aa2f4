#pragma once
// The panel as the chart control needs it: mouse zoom and panning settings, the back
// gradient and back image, the painting of the panel back, and the XOR-drawn zoom
// rectangle. The gestures themselves belong to the chart control.

#include <memory>
#include <vector>

#include "charting/canvas/gradient.h"
#include "charting/panel/back_image.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/panel/vod_zoom.h"

namespace lt {

enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };

class TCustomVodPanelExtended : public TCustomVodPanel {
public:
  explicit TCustomVodPanelExtended(TComponent* AOwner);
  ~TCustomVodPanelExtended() override;

  TPanningMode AllowPanning = pmBoth;
  TVodZoom& Zoom() { return FZoom; }
  void SetZoom(const TVodZoom* Value) { FZoom.Assign(Value); }
  // Made on first use; none frees it.
  TVodGradient& Gradient();
  TVodGradient* GradientIfAny() const { return FGradient.get(); }
  void SetGradient(const TVodGradient* Value);
  // Made on first use; none frees it (and repaints).
  TBackImage& BackImage();
  TBackImage* BackImageIfAny() const { return FBackImage.get(); }
  void SetBackImage(const TBackImage* Value);
  // False without an image.
  bool BackImageInside() const;
  void SetBackImageInside(bool Value);
  // Reading makes the back image.
  TVodBackImageMode BackImageMode();
  void SetBackImageMode(TVodBackImageMode Value);
  // The image graphic's transparency; false and ignored without an image.
  bool BackImageTransp() const;
  void SetBackImageTransp(bool Value);
  // The back image exists and holds a graphic.
  bool HasBackImage() const;

  TNotifyEvent OnAfterDraw;
  TNotifyEvent OnScroll;
  TNotifyEvent OnUndoZoom;
  TNotifyEvent OnZoom;

  bool Zoomed = false;
  bool AllowZoom() const { return FZoom.Allow; }
  void SetAllowZoom(bool Value) { FZoom.Allow = Value; }
  bool AnimatedZoom() const { return FZoom.Animated; }
  void SetAnimatedZoom(bool Value) { FZoom.Animated = Value; }
  int AnimatedZoomSteps() const { return FZoom.AnimatedSteps; }
  void SetAnimatedZoomSteps(int Value) { FZoom.AnimatedSteps = Value; }

  // Fills R with the back gradient, or with the panel colour.
  virtual void FillPanelRect(const TRect& Rect);
  // The panel back: shadow, fill, back image and bevels.
  virtual void PanelPaint(const TRect& Rect);
  // Fills R with Color (rounded by Round); nothing for clNone or on paper.
  void PaintBack(const TRect& Rect, TColor AColor, int Round);
  void DrawBitmap(const TRect& Rect, int Z);
  // Draws the zoom rectangle with an exclusive-or pen: drawing it twice restores the screen.
  // Outside a paint (a mouse drag) Qt cannot draw on the window: the rectangle is then
  // toggled in a list that every paint draws over the chart, and the window repainted.
  void DrawZoomRectangle();
  // Tells OnUndoZoom, repaints and clears Zoomed.
  virtual void UndoZoom();

  // Copies back image, gradient, panning and zoom of another extended panel, then the rest.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;
  // The old names "AllowZoom", "AnimatedZoom" and "AnimatedZoomSteps" (read only), and
  // "PrintMargins" as a list of four integers (left, top, right, bottom), written only
  // when they differ from 15 on every side.
  void DefineProperties(TFiler& Filer) override;
  bool IsPrintMarginsStored() const;

protected:
  void Paint() override;

private:
  // The colour of the control behind this one.
  TColor ParentColor() const;
  void XorZoomRectangle(const TRect& R);

  TVodZoom FZoom;
  std::unique_ptr<TVodGradient> FGradient;
  std::unique_ptr<TBackImage> FBackImage;
  // Zoom rectangles drawn outside a paint and not yet drawn again.
  std::vector<TRect> FXorRectangles;
};

}  // namespace lt
