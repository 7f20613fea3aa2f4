// The chart and the mouse: which part lies under a point, the click events, tools that
// see every mouse and wheel event first, zoom by dragging a rectangle, panning, the
// wheel, zoom by percentage and undoing zooms.

#include <algorithm>

#include "charting/canvas/vod_geometry.h"
#include "charting/chart/custom_chart.h"

namespace lt {

// Tests the parts in a fixed order and returns the first hit. A legend with a custom position
// comes first, then series from the highest index down, then each axis and its title, then a
// legend in its normal place, then the four titles, and last the chart rectangle. With Need true,
// a series is skipped unless it raises clicks itself or the chart has OnClickSeries, so the click
// falls through to the parts behind it.
TChartClickedPart TCustomChart::CalcNeedClickedPart(TPoint Pos, bool Need) {
  TChartClickedPart result;
  const int x = Pos.X;
  const int y = Pos.Y;
  // Shared by both legend tests; a legend index of -1 means the point missed every legend item.
  auto legendHit = [&] {
    const int index = FLegend->Clicked(x, y);
    if (index == -1) return false;
    result.Part = cpLegend;
    result.PointIndex = index;
    return true;
  };
  // A custom-positioned legend is tested before the series so it wins where it overlaps the plot.
  if (FLegend->Visible() && FLegend->CustomPosition() && legendHit()) return result;

  for (int i = SeriesCount() - 1; i >= 0; --i) {
    TChartSeries* series = GetSeries(i);
    if (!series->Active() || (Need && !series->RaiseClicked() && !OnClickSeries)) continue;
    const int index = series->Clicked(x, y);
    if (index != -1) {
      result.Part = cpSeries;
      result.PointIndex = index;
      result.ASeries = series;
      return result;
    }
  }

  for (int i = 0; i < Axes().Count(); ++i) {
    TChartAxis* axis = Axes().Get(i);
    if (axis->Clicked(x, y)) {
      result.Part = cpAxis;
      result.AAxis = axis;
      return result;
    }
    // An axis title counts only when it is visible and has a non-empty caption.
    if (axis->Title().Visible() && !axis->Title().Caption().empty() && axis->Title().Clicked(x, y)) {
      result.Part = cpAxisTitle;
      result.AAxis = axis;
      return result;
    }
  }

  // A legend in its normal place is tested only after series and axes have missed.
  if (FLegend->Visible() && !FLegend->CustomPosition() && legendHit()) return result;
  if (FTitle->Clicked(x, y))
    result.Part = cpTitle;
  else if (FSubTitle->Clicked(x, y))
    result.Part = cpSubTitle;
  else if (FFoot->Clicked(x, y))
    result.Part = cpFoot;
  else if (FSubFoot->Clicked(x, y))
    result.Part = cpSubFoot;
  else if (PointInRect(ChartRect, Pos) && CountActiveSeries() > 0)
    result.Part = cpChartRect;
  return result;
}

// Passes the event to each active tool in list order. Once a tool sets CancelMouse the loop stops,
// so later tools never see the event, and the flag stays set for the caller to check.
void TCustomChart::BroadcastMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                       int Y) {
  for (int i = 0; i < Tools().Count(); ++i) {
    TVodCustomTool* tool = Tools().Get(i);
    if (!tool->Active()) continue;
    tool->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (CancelMouse) return;
  }
}

// Same order and stop rule as BroadcastMouseEvent, for wheel events.
void TCustomChart::BroadcastWheelEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y) {
  for (int i = 0; i < Tools().Count(); ++i) {
    TVodCustomTool* tool = Tools().Get(i);
    if (!tool->Active()) continue;
    tool->WheelMouseEvent(AEvent, Delta, X, Y);
    if (CancelMouse) return;
  }
}

// ---- clicks ----

bool TCustomChart::ClickBackground(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!OnClickBackground) return false;
  // Set before the handler runs, so a handler that leaves it alone consumes the click; clearing it
  // lets the caller go on, for example to start a drag.
  CancelMouse = true;
  OnClickBackground(this, Button, Shift, X, Y);
  return CancelMouse;
}

// Starts a zoom rectangle, panning, or both, when button and keys match; it needs an active series
// that uses axes. All keys in the required shift set must be held, and extra keys are allowed.
bool TCustomChart::StartDrag(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!ActiveSeriesUseAxis()) return false;
  bool started = false;
  TVodZoom& zoom = Zoom();
  if (zoom.Allow && Button == zoom.MouseButton && (Shift & zoom.KeyShift) == zoom.KeyShift) {
    // A vertical zoom pins the rectangle to the chart's full width and a horizontal one to its
    // full height. The pinned X or Y also reaches Panning().Activate below.
    if (zoom.Direction == tzdVertical) X = ChartRect.Left;
    if (zoom.Direction == tzdHorizontal) Y = ChartRect.Top;
    zoom.Activate(X, Y);
    if (zoom.Direction == tzdVertical) zoom.X1 = ChartRect.Right;
    if (zoom.Direction == tzdHorizontal) zoom.Y1 = ChartRect.Bottom;
    // The rectangle is drawn once here; MouseMove redraws it at the old corner before moving that
    // corner, and MouseUp draws it once more, so the calls come in pairs.
    DrawZoomRectangle();
    started = true;
  }
  if (AllowPanning != pmNone && Button == ScrollMouseButton &&
      (Shift & VodScrollKeyShift) == VodScrollKeyShift) {
    Panning().Activate(X, Y);
    started = true;
  }
  if (started) SetCursor(SavedCursor);
  return started;
}

void TCustomChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
  // No new press is handled while the base class cancelled it or a zoom or pan is already running.
  if (CancelMouse || Zoom().Active || Panning().Active) return;
  CancelMouse = false;
  // Tools see the press first; if one claims it, the chart does nothing more and the flag is reset
  // for the next event.
  BroadcastMouseEvent(cmeDown, Button, Shift, X, Y);
  if (CancelMouse) {
    CancelMouse = false;
    return;
  }
  // Need is true, so series that would ignore the click are looked through.
  const TChartClickedPart part = CalcNeedClickedPart({X, Y}, true);
  bool handled = false;
  switch (part.Part) {
    case cpLegend:
      // The legend's own result counts only while no OnClickLegend is assigned; that handler's
      // answer replaces it.
      handled = FLegend->DoMouseDown(X, Y, part.PointIndex);
      if (OnClickLegend) {
        CancelMouse = true;
        OnClickLegend(this, Button, Shift, X, Y);
        handled = CancelMouse;
      }
      break;
    case cpAxis:
      if (OnClickAxis) {
        CancelMouse = true;
        OnClickAxis(this, part.AAxis, Button, Shift, X, Y);
        handled = CancelMouse;
      }
      // A drag starts only from a click that no handler consumed.
      if (!handled) handled = StartDrag(Button, Shift, X, Y);
      break;
    case cpSeries: {
      TChartSeries* series = part.ASeries;
      // Cleared here, unlike the chart-level handlers, so a series' own OnClick or OnDblClick must
      // set CancelMouse to claim the click. A double click picks OnDblClick.
      CancelMouse = false;
      const TSeriesClick& click = (Shift & ssDouble) ? series->OnDblClick : series->OnClick;
      if (click) click(series, part.PointIndex, Button, Shift, X, Y);
      handled = CancelMouse;
      // When assigned, the chart-level handler's answer replaces the series' answer.
      if (OnClickSeries) {
        CancelMouse = true;
        OnClickSeries(this, series, part.PointIndex, Button, Shift, X, Y);
        handled = CancelMouse;
      }
      if (!handled) handled = StartDrag(Button, Shift, X, Y);
      break;
    }
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot:
      if (OnClickTitle) {
        // Maps the hit part to its title object; the two foot titles are cast to TChartTitle.
        TChartTitle* title = part.Part == cpTitle      ? FTitle.get()
                             : part.Part == cpSubTitle ? FSubTitle.get()
                             : part.Part == cpFoot     ? static_cast<TChartTitle*>(FFoot.get())
                                                       : static_cast<TChartTitle*>(FSubFoot.get());
        CancelMouse = true;
        OnClickTitle(this, title, Button, Shift, X, Y);
        handled = CancelMouse;
      }
      if (!handled) handled = StartDrag(Button, Shift, X, Y);
      break;
    case cpChartRect:
      handled = ClickBackground(Button, Shift, X, Y);
      if (!handled) handled = StartDrag(Button, Shift, X, Y);
      break;
    // These parts get no handling of their own and go straight to the background fallback below.
    case cpNone:
    case cpSeriesMarks:
    case cpAxisTitle: break;
  }
  // Every unhandled press, whatever part it hit, ends in ClickBackground. The flag is then cleared
  // so it does not carry into the next event.
  if (!handled) ClickBackground(Button, Shift, X, Y);
  CancelMouse = false;
}

// ---- dragging ----

void TCustomChart::SaveScalesOnce() {
  // Saves the axis scales only while the last undo has restored them, then clears the flag. A
  // chain of zooms and pans therefore keeps the scales from before the first one, and UndoZoom
  // returns to those.
  if (!FRestoredAxisScales) return;
  FSavedScales = SaveScales();
  FRestoredAxisScales = false;
}

// Moves every non-depth axis of one orientation by the value distance the mouse covered. Example:
// a horizontal axis shows 10 at pixel 100 and 12 at pixel 120; a move from 100 to 120 gives delta
// 10 − 12 = −2, so min and max drop by 2 and the value 10 now sits under pixel 120. It returns
// true when any axis moved.
bool TCustomChart::PanStep(bool Horizontal, int New, int Old) {
  if (New == Old) return false;
  const TPanningMode mode = Horizontal ? pmHorizontal : pmVertical;
  // Panning must be allowed in this direction or in both.
  if (AllowPanning != mode && AllowPanning != pmBoth) return false;
  bool moved = false;
  for (int i = 0; i < Axes().Count(); ++i) {
    TChartAxis* axis = Axes().Get(i);
    if (axis->IsDepthAxis || axis->Horizontal() != Horizontal) continue;
    // The data follows the mouse: the value under the old position moves to the new one.
    const double delta = axis->CalcPosPoint(Old) - axis->CalcPosPoint(New);
    double newMin = axis->Minimum() + delta;
    double newMax = axis->Maximum() + delta;
    bool allow = true;
    // The handler can veto the move; whatever newMin and newMax hold after it returns are applied.
    if (OnAllowScroll) OnAllowScroll(axis, newMin, newMax, allow);
    if (allow) {
      axis->SetMinMax(newMin, newMax);
      moved = true;
    }
  }
  return moved;
}

void TCustomChart::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomAxisPanel::MouseMove(Shift, X, Y);
  // Tools see moves except at design time; a tool that sets CancelMouse stops the chart's own
  // handling.
  if (!HasState(csDesigning)) BroadcastMouseEvent(cmeMove, mbLeft, Shift, X, Y);
  if (CancelMouse) return;
  TVodZoom& zoom = Zoom();
  TZoomPanning& panning = Panning();
  if (zoom.Active) {
    // Keeps the pinned edge as StartDrag set it, so the rectangle keeps full width or height.
    if (zoom.Direction == tzdVertical) X = ChartRect.Right;
    if (zoom.Direction == tzdHorizontal) Y = ChartRect.Bottom;
    // The rectangle is redrawn only when its corner actually changes.
    if (X != zoom.X1 || Y != zoom.Y1) {
      DrawZoomRectangle();
      zoom.X1 = X;
      zoom.Y1 = Y;
      DrawZoomRectangle();
    }
  } else if (panning.Active) {
    // Leaving the chart rectangle ends the pan; it does not resume on re-entry without a new
    // press.
    if (!PointInRect(ChartRect, X, Y)) {
      panning.Active = false;
    } else if (X != panning.X1 || Y != panning.Y1) {
      SaveScalesOnce();
      // Both directions are stepped from the last recorded point. That point is updated even when
      // no axis moved, so vetoed motion is not applied later.
      const bool movedX = PanStep(true, X, panning.X1);
      const bool movedY = PanStep(false, Y, panning.Y1);
      panning.X1 = X;
      panning.Y1 = Y;
      if (movedX || movedY) {
        if (OnScroll) OnScroll(this);
        Invalidate();
      }
    }
  } else if (!CheckMouseSeries(X, Y)) {
    SetCursor(SavedCursor);
  }
}

void TCustomChart::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  CancelMouse = false;
  TCustomAxisPanel::MouseUp(Button, Shift, X, Y);
  TVodZoom& zoom = Zoom();
  // Only the button that started the zoom ends it.
  if (zoom.Active && Button == zoom.MouseButton) {
    zoom.Active = false;
    // This final draw pairs with the last one made while dragging.
    DrawZoomRectangle();
    Canvas().CanvasPen->SetMode(pmCopy);
    // The pinned coordinate keeps the chart edge set in StartDrag.
    if (zoom.Direction != tzdVertical) zoom.X1 = X;
    if (zoom.Direction != tzdHorizontal) zoom.Y1 = Y;
    // Each free side must be strictly larger than MinimumPixels. Example: with 16, a drag 16
    // pixels wide does nothing.
    const bool wideEnough = zoom.Direction == tzdVertical || std::abs(zoom.X1 - zoom.X0) > zoom.MinimumPixels;
    const bool highEnough = zoom.Direction == tzdHorizontal || std::abs(zoom.Y1 - zoom.Y0) > zoom.MinimumPixels;
    if (wideEnough && highEnough) {
      // Dragging right, or down for a vertical zoom, zooms in; the other way undoes the zoom
      // unless UpLeftZooms is set.
      const bool forward = zoom.Direction == tzdVertical ? zoom.Y1 > zoom.Y0 : zoom.X1 > zoom.X0;
      if (zoom.UpLeftZooms || forward)
        CalcZoomPoints();
      else
        UndoZoom();
    }
    Invalidate();
  }
  // Panning ends on any button release, and tools get the release last in every case.
  Panning().Active = false;
  BroadcastMouseEvent(cmeUp, Button, Shift, X, Y);
}

// ---- zoom ----

void TCustomChart::CalcZoomPoints() {
  TVodZoom& zoom = Zoom();
  zoom.Check();
  // Pixel corners become axis values. Vertical axes take Y1 before Y0 because, as ZoomPercent
  // notes, a larger pixel Y is a lower value on them.
  DoZoom(TopAxis()->CalcPosPoint(zoom.X0), TopAxis()->CalcPosPoint(zoom.X1), BottomAxis()->CalcPosPoint(zoom.X0),
         BottomAxis()->CalcPosPoint(zoom.X1), LeftAxis()->CalcPosPoint(zoom.Y1), LeftAxis()->CalcPosPoint(zoom.Y0),
         RightAxis()->CalcPosPoint(zoom.Y1), RightAxis()->CalcPosPoint(zoom.Y0));
}

// Sets the corners directly, with no direction pinning and no MinimumPixels test.
void TCustomChart::ZoomRect(const TRect& Rect) {
  TVodZoom& zoom = Zoom();
  zoom.X0 = Rect.Left;
  zoom.Y0 = Rect.Top;
  zoom.X1 = Rect.Right;
  zoom.Y1 = Rect.Bottom;
  CalcZoomPoints();
}

// Gives the axes their new ranges, with optional animation. Axes that the zoom direction excludes
// keep their range: a horizontal zoom leaves left and right alone.
void TCustomChart::DoZoom(double TopMin, double TopMax, double BottomMin, double BottomMax, double LeftMin,
                          double LeftMax, double RightMin, double RightMax) {
  SaveScalesOnce();
  const TVodZoom& zoom = Zoom();
  const bool vertical = zoom.Direction != tzdHorizontal;
  const bool horizontal = zoom.Direction != tzdVertical;
  struct Target {
    TChartAxis* Axis;
    double Min;
    double Max;
    bool Moves;
  };
  const Target targets[] = {{LeftAxis(), LeftMin, LeftMax, vertical},
                            {RightAxis(), RightMin, RightMax, vertical},
                            {TopAxis(), TopMin, TopMax, horizontal},
                            {BottomAxis(), BottomMin, BottomMax, horizontal}};
  if (zoom.Animated) {
    // Runs AnimatedSteps − 1 intermediate steps, each covering 1/AnimatedZoomFactor of the
    // distance still left. Example: factor 3, min 0, target 30 gives 10, then 16.67; the loop
    // below then sets the exact target.
    for (int step = 1; step < zoom.AnimatedSteps; ++step) {
      for (const Target& t : targets) {
        if (!t.Moves) continue;
        const double min = t.Axis->Minimum();
        const double max = t.Axis->Maximum();
        t.Axis->SetMinMax(min + (t.Min - min) / AnimatedZoomFactor, max + (t.Max - max) / AnimatedZoomFactor);
      }
      // Each step is shown before the next one.
      Invalidate();
      repaint();
    }
  }
  for (const Target& t : targets)
    if (t.Moves) t.Axis->SetMinMax(t.Min, t.Max);
  Zoomed = true;
  if (OnZoom) OnZoom(this);
}

void TCustomChart::ZoomPercent(double Percent) {
  const TVodZoom& zoom = Zoom();
  double values[8];  // top, bottom, left, right: minimum and maximum each
  TChartAxis* axes[4] = {TopAxis(), BottomAxis(), LeftAxis(), RightAxis()};
  // Builds top, bottom, left, right pairs in the order DoZoom takes them.
  for (int i = 0; i < 4; ++i) {
    TChartAxis* axis = axes[i];
    const bool horizontal = axis->Horizontal();
    // A vertical axis starts at the top: the value at its end pixel is the lower one.
    double a = axis->CalcPosPoint(horizontal ? axis->StartPixel : axis->EndPixel);
    double b = axis->CalcPosPoint(horizontal ? axis->EndPixel : axis->StartPixel);
    if (horizontal ? zoom.Direction != tzdVertical : zoom.Direction != tzdHorizontal) {
      // Pulls both ends in by (Percent − 100)% of the range. Example: 0..100 at 110 gives d = 10
      // and 10..90. Below 100 the range widens, and at 150 both ends meet.
      const double d = (b - a) * (Percent - 100) * 0.01;
      a += d;
      b -= d;
    }
    values[2 * i] = a;
    values[2 * i + 1] = b;
  }
  DoZoom(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
  Invalidate();
}

void TCustomChart::UndoZoom() {
  // Restores only once per saved state; the flag set here makes the next zoom or pan save again.
  if (!FRestoredAxisScales) {
    RestoreScales(FSavedScales);
    FRestoredAxisScales = true;
  }
  TCustomAxisPanel::UndoZoom();
}

// ---- wheel ----

bool TCustomChart::CanWheelScroll() const {
  // Wheel scrolling needs the mouse-wheel setting and vertical panning allowed.
  return VodUseMouseWheel && (AllowPanning == pmVertical || AllowPanning == pmBoth);
}

void TCustomChart::ScrollVerticalAxes(bool WheelDown) {
  for (int i = 0; i < Axes().Count(); ++i) {
    TChartAxis* axis = Axes().Get(i);
    if (axis->Horizontal() || axis->IsDepthAxis) continue;
    // Moves each non-depth vertical axis by 3% of its range. Example: 0..200 moves by 6, upward in
    // value for a wheel-down and downward for a wheel-up.
    double delta = (axis->Maximum() - axis->Minimum()) * 3 * 0.01;
    if (!WheelDown) delta = -delta;
    bool allow = true;
    if (OnAllowScroll) {
      // Only the answer counts here; changed bounds are not taken.
      double newMin = axis->Minimum() + delta;
      double newMax = axis->Maximum() + delta;
      OnAllowScroll(axis, newMin, newMax, allow);
    }
    if (allow) axis->Scroll(delta, false);
  }
}

bool TCustomChart::WheelStep(bool Down, bool Handled) {
  // Scrolling happens before tools are told, so a tool setting CancelMouse cannot stop it. Tools
  // get a delta of 0 and the position from GetCursorPos, not the event's MousePos.
  if (CanWheelScroll()) ScrollVerticalAxes(Down);
  const TPoint p = GetCursorPos();
  BroadcastWheelEvent(Down ? wmeDown : wmeUp, 0, p.X, p.Y);
  // The base class's handled answer is returned unchanged.
  return Handled;
}

bool TCustomChart::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return WheelStep(true, TCustomAxisPanel::DoMouseWheelDown(Shift, MousePos));
}

bool TCustomChart::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return WheelStep(false, TCustomAxisPanel::DoMouseWheelUp(Shift, MousePos));
}

// The generic wheel event does not scroll; it only passes the real delta on to tools.
bool TCustomChart::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  const bool result = TCustomAxisPanel::DoMouseWheel(Shift, WheelDelta, MousePos);
  const TPoint p = GetCursorPos();
  BroadcastWheelEvent(wmeMove, WheelDelta, p.X, p.Y);
  return result;
}

}  // namespace lt
