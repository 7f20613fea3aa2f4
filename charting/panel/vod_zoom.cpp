/*
 * Builds the zoom rectangle's white pen and brush, and copies and publishes the zoom settings. The
 * pen and brush are created on first access with no change handler, and null setters free them.
 * GetProperties publishes the same defaults that the fields start with.
 */
#include "charting/panel/vod_zoom.h"

#include "platform/classes/properties.h"

namespace lt {

// The defaults are set before OnChange is assigned, so setting them notifies no one.
TVodZoomBrush::TVodZoomBrush(TNotifyEvent OnChangeEvent) : TChartBrush(nullptr) {
  SetColor(clWhite);
  SetStyle(bsClear);
  OnChange = std::move(OnChangeEvent);
}

TVodZoomPen::TVodZoomPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetColor(clWhite);
  KeepDefaults();
  OnChange = std::move(OnChangeEvent);
}

TVodZoom::TVodZoom() = default;
TVodZoom::~TVodZoom() = default;

TVodZoomBrush& TVodZoom::Brush() {
  // The brush is created with no handler, so later changes to it notify no one.
  if (!FBrush) FBrush = std::make_unique<TVodZoomBrush>(nullptr);
  return *FBrush;
}

void TVodZoom::SetBrush(const TVodZoomBrush* Value) {
  if (!Value)
    FBrush.reset();
  else
    Brush().Assign(Value);
}

TVodZoomPen& TVodZoom::Pen() {
  if (!FPen) FPen = std::make_unique<TVodZoomPen>(nullptr);
  return *FPen;
}

void TVodZoom::SetPen(const TVodZoomPen* Value) {
  if (!Value)
    FPen.reset();
  else
    Pen().Assign(Value);
}

// A source that is not a zoom goes to TZoomPanning::Assign. The pen and brush go through their
// setters, so a source that lacks them frees them here too.
void TVodZoom::Assign(const TPersistent* Source) {
  const auto* zoom = dynamic_cast<const TVodZoom*>(Source);
  if (!zoom) {
    TZoomPanning::Assign(Source);
    return;
  }
  Allow = zoom->Allow;
  Animated = zoom->Animated;
  AnimatedSteps = zoom->AnimatedSteps;
  SetBrush(zoom->FBrush.get());
  Direction = zoom->Direction;
  KeyShift = zoom->KeyShift;
  MouseButton = zoom->MouseButton;
  SetPen(zoom->FPen.get());
}

// KeyShift is a set, which the property list has no kind for; it is not streamed.
void TVodZoom::GetProperties(TPropList& List) {
  List.Boolean("Allow", [this] { return Allow; }, [this](bool v) { Allow = v; }, true);
  List.Boolean("Animated", [this] { return Animated; }, [this](bool v) { Animated = v; }, false);
  List.Integer("AnimatedSteps", [this] { return AnimatedSteps; }, [this](int v) { AnimatedSteps = v; }, 8);
  // Create true builds the brush for the stream reader. Otherwise an absent brush reads as null.
  List.Object("Brush", [this](bool Create) -> TPersistent* { return Create ? &Brush() : FBrush.get(); });
  List.Enumeration<TVodZoomDirection>("Direction", {"tzdHorizontal", "tzdVertical", "tzdBoth"},
                                      [this] { return Direction; }, [this](TVodZoomDirection v) { Direction = v; },
                                      tzdBoth);
  List.Integer("MinimumPixels", [this] { return MinimumPixels; }, [this](int v) { MinimumPixels = v; }, 16);
  List.Enumeration<TMouseButton>("MouseButton", {"mbLeft", "mbRight", "mbMiddle"}, [this] { return MouseButton; },
                                 [this](TMouseButton v) { MouseButton = v; }, mbLeft);
  List.Object("Pen", [this](bool Create) -> TPersistent* { return Create ? &Pen() : FPen.get(); });
  List.Boolean("UpLeftZooms", [this] { return UpLeftZooms; }, [this](bool v) { UpLeftZooms = v; }, false);
}

}  // namespace lt
