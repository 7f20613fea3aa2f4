// The panel control: construction, the chart rectangle, repaint rules and buffering,
// listeners and the mouse, border and bevels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "test_panel.h"

namespace lt {
namespace {

using test::RecordingCanvas;
using test::TestPanel;

// Draws the panel as a paint message would, onto an image of its size.
QImage Render(TestPanel& Panel) {
  // Filling with black first makes any area the panel leaves unpainted easy to spot. render()
  // paints the widget as a paint message would.
  QImage image(Panel.Width(), Panel.Height(), QImage::Format_RGB32);
  image.fill(Qt::black);
  Panel.render(&image);
  return image;
}

TEST(CustomVodPanel, ConstructionDefaults) {
  TestPanel panel;
  EXPECT_EQ(panel.Width(), 400);
  EXPECT_EQ(panel.Height(), 250);
  EXPECT_EQ(panel.MarginLeft(), 3);
  EXPECT_EQ(panel.MarginTop(), 4);
  EXPECT_EQ(panel.MarginRight(), 3);
  EXPECT_EQ(panel.MarginBottom(), 4);
  // Margins are percentages by default, so 3 and 4 mean 3% and 4% of the panel's width and height.
  EXPECT_EQ(panel.MarginUnits(), muPercent);
  EXPECT_TRUE(panel.View3D());
  EXPECT_TRUE(panel.PrintProportional);
  EXPECT_EQ(panel.PrintResolution, 0);
  EXPECT_EQ(panel.PrintMargins, (TRect{15, 15, 15, 15}));
  EXPECT_TRUE(panel.AutoRepaint);
  EXPECT_TRUE(panel.ApplyZOrder);
  EXPECT_FALSE(panel.Border().Visible());
  EXPECT_EQ(panel.Border().EndStyle(), esFlat);
  EXPECT_FALSE(panel.Border().IsEndStored());
  EXPECT_EQ(panel.GetBorderStyle(), bsNone);
  EXPECT_EQ(panel.BevelOuter(), bvRaised);
  EXPECT_EQ(panel.BevelInner(), bvNone);
  EXPECT_EQ(panel.BevelWidth(), 1);
  EXPECT_EQ(panel.Color(), clBtnFace);
  EXPECT_TRUE(panel.GetBufferedDisplay());
  EXPECT_NE(dynamic_cast<TVodCanvas3D*>(&panel.Canvas()), nullptr);
  EXPECT_EQ(panel.CustomChartRectValue, (TRect{0, 0, 0, 0}));
}

// A panel without frame (no bevels) drawn into Bounds.
struct ChartRectCase {
  const char* Name;
  TRect Bounds;
  std::function<void(TestPanel&)> Setup;
  TRect Expected;
};

TEST(CustomVodPanel, ChartRectFromMarginsFrameAndShadow) {
  // Percent margins on 400 x 250: 3% of 400 is 12 and 4% of 250 is 10, giving (12,10)-(388,240). A
  // shadow takes twice its size from the side it falls on: -3 across adds 6 on the left (18), and
  // 2 across and 5 down remove 4 and 10 (384 and 230). The frame takes 2+2+1+3 = 8 from each side.
  // Margins of 60% give a left of 240 and a right of 160, which is before it, so the right becomes
  // 241.
  const ChartRectCase cases[] = {
      {"percent margins", {0, 0, 400, 250}, [](TestPanel&) {}, {12, 10, 388, 240}},
      {"pixel margins", {0, 0, 400, 250}, [](TestPanel& p) { p.SetMarginUnits(muPixels); }, {3, 4, 397, 246}},
      {"shadow left", {0, 0, 400, 250}, [](TestPanel& p) { p.Shadow().SetHorizSize(-3); }, {18, 10, 388, 240}},
      {"shadow right and down",
       {0, 0, 400, 250},
       [](TestPanel& p) {
         p.Shadow().SetHorizSize(2);
         p.Shadow().SetVertSize(5);
       },
       {12, 10, 384, 230}},
      {"frame",
       {0, 0, 400, 250},
       [](TestPanel& p) {
         p.SetBevelOuter(bvLowered);
         p.SetBevelInner(bvRaised);
         p.SetBevelWidth(2);
         p.SetBorderWidth(1);
         p.Border().SetVisible(true);
         p.Border().SetWidth(3);
       },
       {20, 18, 380, 232}},
      {"right edge left of the left edge",
       {0, 0, 400, 250},
       [](TestPanel& p) {
         p.SetMarginLeft(60);
         p.SetMarginRight(60);
       },
       {240, 10, 241, 240}},
  };
  for (const ChartRectCase& c : cases) {
    TestPanel panel;
    panel.SetBevelOuter(bvNone);
    panel.Shadow().SetVisible(true);
    c.Setup(panel);
    // The shadow stays on only for the cases that gave it a size, so the other cases are worked
    // out with no shadow.
    if (panel.Shadow().HorizSize() == 0 && panel.Shadow().VertSize() == 0) panel.Shadow().SetVisible(false);
    TBitmap target(400, 250);
    panel.Draw(&target.Canvas(), c.Bounds);
    EXPECT_EQ(panel.ChartRect, c.Expected) << c.Name;
    EXPECT_EQ(panel.ChartWidth, c.Expected.Width()) << c.Name;
    EXPECT_EQ(panel.ChartHeight, c.Expected.Height()) << c.Name;
  }
}

TEST(CustomVodPanel, DrawHandsTheBoundsToInternalDrawAndKeepsACustomRect) {
  TestPanel panel;
  panel.SetBevelOuter(bvNone);
  TBitmap target(400, 250);
  panel.Draw(&target.Canvas(), {0, 0, 400, 250});
  EXPECT_EQ(panel.Draws, 1);
  // Buffered: drawing starts at the buffer's origin.
  EXPECT_EQ(panel.LastBounds, (TRect{0, 0, 400, 250}));
  // The centre is half the chart's size: 400/2 = 200 and 250/2 = 125.
  EXPECT_EQ(panel.ChartXCenter, 200);
  EXPECT_EQ(panel.ChartYCenter, 125);
  // A custom rectangle takes the chart rectangle in force at the time it was set.
  panel.CustomChartRect = true;
  panel.SetMarginLeft(20);
  panel.Draw(&target.Canvas(), {0, 0, 400, 250});
  // A left margin of 20% would give a left of 80, but the custom rectangle keeps 12.
  EXPECT_EQ(panel.CustomChartRectValue, (TRect{12, 10, 388, 240}));
  EXPECT_EQ(panel.ChartRect, (TRect{12, 10, 388, 240}));
}

TEST(CustomVodPanel, AnEmptyChartRectTakesTheControlSize) {
  TestPanel panel;
  panel.SetBevelOuter(bvNone);
  panel.SetMarginUnits(muPixels);
  panel.SetMarginLeft(50);
  panel.SetMarginRight(50);
  TBitmap target(100, 250);
  panel.Draw(&target.Canvas(), {0, 0, 100, 250});
  // Left equals Right: the control's width is taken.
  EXPECT_EQ(panel.ChartRect.Left, 50);
  // With pixel margins of 50 on a 100-wide target, left and right are both 50. The control's width
  // of 400 is then used, giving a right of 50 + 400 = 450.
  EXPECT_EQ(panel.ChartRect.Right, 450);
}

TEST(CustomVodPanel, PaintShowsTheBufferAgainUntilInvalidated) {
  TestPanel panel;
  panel.OnInternalDraw = [&](const TRect& R) {
    panel.Canvas().CanvasBrush->SetColor(clRed);
    panel.Canvas().CanvasBrush->SetStyle(bsSolid);
    panel.Canvas().FillRect(R);
  };
  QImage first = Render(panel);
  EXPECT_EQ(panel.Draws, 1);
  EXPECT_EQ(first.pixel(10, 10), qRgb(255, 0, 0));
  Render(panel);
  // A second paint with nothing changed shows the cached buffer and does not call InternalDraw.
  EXPECT_EQ(panel.Draws, 1);  // the cached image was shown
  // Changing the left margin from 3 to 5 invalidates the buffer, so the next paint draws again.
  panel.SetMarginLeft(5);
  Render(panel);
  EXPECT_EQ(panel.Draws, 2);
  // An unchanged value asks for nothing.
  panel.Invalidations = 0;
  panel.SetMarginLeft(5);
  panel.SetView3D(true);
  panel.SetBorderRound(0);
  EXPECT_EQ(panel.Invalidations, 0);
  Render(panel);
  EXPECT_EQ(panel.Draws, 2);
}

TEST(CustomVodPanel, AResizedPanelDrawsAgain) {
  TestPanel panel;
  Render(panel);
  panel.SetBounds(0, 0, 300, 200);
  const QImage image = Render(panel);
  // Resizing forces a new drawing at the new size, even though no property changed.
  EXPECT_EQ(panel.Draws, 2);
  EXPECT_EQ(panel.LastBounds, (TRect{0, 0, 300, 200}));
  EXPECT_EQ(image.size(), QSize(300, 200));
}

TEST(CustomVodPanel, ScreenRatioOfTheCanvasDevice) {
  TestPanel panel;
  TBitmap target(960, 480);
  // Unbuffered, the panel's canvas draws straight onto the 960 x 480 target, whose ratio is
  // 960/480 = 2.0.
  panel.SetBufferedDisplay(false);
  panel.OnInternalDraw = [&](const TRect&) {
    EXPECT_DOUBLE_EQ(TCustomVodPanel::ScreenRatio(panel.Canvas()), 2.0);
  };
  panel.Draw(&target.Canvas(), {0, 0, 960, 480});
  EXPECT_EQ(panel.Draws, 1);
  // Off paint the control canvas has no device.
  EXPECT_EQ(TCustomVodPanel::ScreenRatio(panel.Canvas()), 0);
  // The test environment's screen is expected to be high-colour.
  EXPECT_TRUE(panel.IsScreenHighColor());
}

TEST(CustomVodPanel, NothingIsInvalidatedWithoutAutoRepaint) {
  TestPanel panel;
  Render(panel);
  panel.AutoRepaint = false;
  panel.SetMarginTop(9);
  panel.Border().SetVisible(true);
  panel.Shadow().SetSize(4);
  Render(panel);
  // With AutoRepaint off, none of the three changes invalidates, so the cached picture is shown.
  // Turning it back on does not redraw by itself: an explicit Invalidate is needed.
  EXPECT_EQ(panel.Draws, 1);
  panel.AutoRepaint = true;
  panel.Invalidate();
  Render(panel);
  EXPECT_EQ(panel.Draws, 2);
}

TEST(CustomVodPanel, PaintDoesNothingWhilePrinting) {
  TestPanel panel;
  panel.Printing = true;
  Render(panel);
  // While printing, a paint message draws nothing, and the image keeps its black fill.
  EXPECT_EQ(panel.Draws, 0);
}

TEST(CustomVodPanel, UnbufferedPaintDrawsEveryTime) {
  TestPanel panel;
  panel.SetBufferedDisplay(false);
  Render(panel);
  Render(panel);
  EXPECT_EQ(panel.Draws, 2);
}

TEST(CustomVodPanel, ANewCanvasTakesOverTheSettings) {
  TestPanel panel;
  panel.SetMonochrome(true);
  panel.Invalidations = 0;
  RecordingCanvas& canvas = panel.Record();
  EXPECT_EQ(&panel.Canvas(), &canvas);
  // The new canvas takes the panel's monochrome setting, and the switch to it costs one
  // invalidation.
  EXPECT_TRUE(canvas.GetMonochrome());
  EXPECT_TRUE(panel.GetMonochrome());
  EXPECT_EQ(panel.Invalidations, 1);
  // A null canvas is ignored, so the panel always has a canvas.
  panel.SetInternalCanvas(nullptr);  // ignored
  EXPECT_EQ(&panel.Canvas(), &canvas);
}

TEST(CustomVodPanel, NonBufferDrawKeepsTheBufferAndInvalidatesIt) {
  TestPanel panel;
  Render(panel);
  auto& canvas = dynamic_cast<TVodCanvas3D&>(panel.Canvas());
  const TBitmap* buffer = canvas.Bitmap();
  ASSERT_NE(buffer, nullptr);
  TBitmap target(400, 250);
  panel.NonBufferDraw(&target.Canvas(), {0, 0, 400, 250});
  // Drawing outside the buffer keeps the same buffer object and leaves buffering on. It clears
  // KeepBitmap, though, so the next paint draws afresh (Draws goes from 2 to 3).
  EXPECT_EQ(canvas.Bitmap(), buffer);
  EXPECT_TRUE(panel.GetBufferedDisplay());
  EXPECT_FALSE(canvas.KeepBitmap);
  EXPECT_EQ(panel.Draws, 2);
  Render(panel);
  EXPECT_EQ(panel.Draws, 3);
}

TEST(CustomVodPanel, ClippingFollowsTheLibrarySwitches) {
  TestPanel panel;
  auto& canvas = dynamic_cast<TVodCanvas3D&>(panel.Canvas());
  EXPECT_TRUE(panel.CanClip());
  panel.Printing = true;
  EXPECT_TRUE(panel.CanClip());
  // Both clipping switches are globals, and each is set back right after use so other tests see
  // the defaults.
  VodClipWhenPrinting = false;
  EXPECT_FALSE(panel.CanClip());
  VodClipWhenPrinting = true;
  panel.Printing = false;
  canvas.Metafiling = true;
  EXPECT_TRUE(panel.CanClip());
  VodClipWhenMetafiling = false;
  EXPECT_FALSE(panel.CanClip());
  VodClipWhenMetafiling = true;
}

TEST(CustomVodPanel, BrushOfAHatchInItsBackgroundColourShows) {
  TestPanel panel;
  RecordingCanvas& canvas = panel.Record();
  TChartBrush brush(nullptr);
  brush.SetStyle(bsCross);
  // A cross hatch in the same colour as the background would not show, so the canvas brush is
  // swapped: red gives black and black gives white. A solid brush keeps its colour.
  panel.SetBrushCanvas(clRed, &brush, clRed);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clBlack);
  panel.SetBrushCanvas(clBlack, &brush, clBlack);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clWhite);
  brush.SetStyle(bsSolid);
  panel.SetBrushCanvas(clRed, &brush, clRed);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clRed);
}

// --- Listeners and mouse ---

struct Listener : IVodEventListener {
  std::vector<std::string> Seen;
  std::function<void(TVodEvent&)> Then;
  // Mouse events are recorded as "mouse<Event>@X,Y" and view switches as "view3d". Then runs after
  // recording, so a listener can act on the event it has just logged.
  void VodEvent(TVodEvent& Event) override {
    if (auto* m = dynamic_cast<TVodMouseEvent*>(&Event))
      Seen.push_back("mouse" + std::to_string(m->Event) + "@" + std::to_string(m->X) + "," + std::to_string(m->Y));
    else if (dynamic_cast<TVodView3DEvent*>(&Event))
      Seen.push_back("view3d");
    if (Then) Then(Event);
  }
};

TEST(VodEventListeners, AddKeepsOneEntryAndRemoveTellsTheIndex) {
  TVodEventListeners list;
  Listener a, b;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&b), 1);
  // Adding a listener that is already there returns its index and adds no second entry. Remove
  // returns the index it removed, or -1 if the listener was not in the list.
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Remove(&a), 0);
  EXPECT_EQ(list.Remove(&a), -1);
  EXPECT_EQ(list.Get(0), &b);
}

TEST(CustomVodPanel, MouseEventsReachListenersUntilOneCancels) {
  TestPanel panel;
  Listener first, second;
  panel.Listeners().Add(&first);
  panel.Listeners().Add(&second);
  panel.MouseDown(mbLeft, 0, 5, 6);
  panel.MouseMove(0, 7, 8);
  panel.MouseUp(mbLeft, 0, 9, 10);
  // The event codes are 0 for a press, 2 for a move and 1 for a release, and each listener gets
  // the same sequence.
  EXPECT_EQ(first.Seen, (std::vector<std::string>{"mouse0@5,6", "mouse2@7,8", "mouse1@9,10"}));
  EXPECT_EQ(second.Seen, first.Seen);
  // Setting CancelMouse from the first listener stops the event before it reaches the second:
  // first ends with 4 entries, second with 3.
  first.Then = [&](TVodEvent& Event) { Event.Sender->CancelMouse = true; };
  panel.MouseUp(mbLeft, 0, 1, 1);
  EXPECT_EQ(first.Seen.size(), 4u);
  EXPECT_EQ(second.Seen.size(), 3u);
  // A new press clears the cancel before the listeners hear of it.
  first.Then = nullptr;
  panel.MouseDown(mbLeft, 0, 2, 2);
  EXPECT_EQ(second.Seen.size(), 4u);
}

TEST(CustomVodPanel, AListenerMayLeaveWhileCalled) {
  TestPanel panel;
  Listener first, second;
  // The first listener removes itself during the broadcast. The call must not fail, and afterwards
  // only one listener is left.
  first.Then = [&](TVodEvent&) { panel.RemoveListener(&first); };
  panel.Listeners().Add(&first);
  panel.Listeners().Add(&second);
  panel.MouseDown(mbLeft, 0, 1, 1);
  EXPECT_EQ(panel.Listeners().Count(), 1);
  EXPECT_EQ(first.Seen.size(), 1u);
}

TEST(CustomVodPanel, ADoubleClickHandlerCanStopThePressThatFollows) {
  TestPanel panel;
  Listener listener;
  panel.Listeners().Add(&listener);
  auto doubleClick = [&] {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(4, 5), panel.mapToGlobal(QPointF(4, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &event);
  };
  doubleClick();
  // The double click reaches listeners as a press (code 0) at (4,5).
  EXPECT_EQ(listener.Seen, (std::vector<std::string>{"mouse0@4,5"}));
  // When OnDblClick sets CancelMouse, the press that follows is not passed to listeners.
  panel.OnDblClick = [&](TObject*) { panel.CancelMouse = true; };
  doubleClick();
  EXPECT_EQ(listener.Seen.size(), 1u);
}

TEST(CustomVodPanel, ViewSwitchIsBroadcastOnlyOnChange) {
  TestPanel panel;
  Listener listener;
  panel.Listeners().Add(&listener);
  // View3D is already true, so setting it to true again sends nothing.
  panel.SetView3D(true);
  EXPECT_TRUE(listener.Seen.empty());
  panel.SetView3D(false);
  EXPECT_EQ(listener.Seen, (std::vector<std::string>{"view3d"}));
  EXPECT_FALSE(panel.View3D());
}

TEST(CustomVodPanel, MouseLeaveRestoresTheCursorAndStopsPanning) {
  TestPanel panel;
  panel.SetCursor(crHandPoint);
  panel.Panning().Activate(3, 4);
  // Leaving the control puts the cursor back to crDefault and ends an active panning drag.
  panel.CMMouseLeave();
  EXPECT_EQ(panel.Cursor(), crDefault);
  EXPECT_FALSE(panel.Panning().Active);
}

TEST(ZoomPanning, ActivateAndCheck) {
  TZoomPanning z;
  z.Activate(10, 20);
  EXPECT_TRUE(z.Active);
  EXPECT_EQ(z.X1, 10);
  EXPECT_EQ(z.Y1, 20);
  z.X1 = 2;
  z.Y1 = 30;
  // Check puts the corners in order: X0 = 2 and X1 = 10 are swapped into place, while Y0 = 20 and
  // Y1 = 30 were already in order.
  z.Check();
  EXPECT_EQ(z.X0, 2);
  EXPECT_EQ(z.X1, 10);
  EXPECT_EQ(z.Y0, 20);
  EXPECT_EQ(z.Y1, 30);
}

// --- Border and bevels ---

TEST(CustomVodPanel, BevelsAndBorderInsideTheRectangle) {
  TestPanel panel;
  RecordingCanvas& canvas = panel.Record();
  panel.SetBevelOuter(bvRaised);
  panel.SetBevelInner(bvLowered);
  panel.SetBevelWidth(2);
  panel.SetBorderWidth(3);
  panel.Border().SetVisible(true);
  panel.Border().SetWidth(4);
  canvas.Clear();
  // Each Frame3D is inset from the one before by the width of what lies outside it. The border
  // rectangle is at 2, the raised outer bevel at 4 (width 2), the face-coloured band at 6 (width 3
  // from BorderWidth), and the lowered inner bevel at 9 (width 2).
  panel.DrawPanelBevels({0, 0, 100, 80});
  // Width 4: w = 3 (odd), k = 1; the left and top move by 2.
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{
                               "Rectangle(2,2,99,79)",
                               "Frame3D(4,4,97,77," + std::to_string(clBtnHighlight) + "," +
                                   std::to_string(clBtnShadow) + ",2)",
                               "Frame3D(6,6,95,75," + std::to_string(clBtnFace) + "," + std::to_string(clBtnFace) + ",3)",
                               "Frame3D(9,9,92,72," + std::to_string(clBtnShadow) + "," +
                                   std::to_string(clBtnHighlight) + ",2)",
                           }));
  // The border rectangle has a clear brush, so it outlines the area without covering the fill.
  EXPECT_EQ(canvas.Calls("Rectangle")[0].BrushStyle, bsClear);
  EXPECT_EQ(canvas.FrontPlaneDepth, 0);
}

TEST(CustomVodPanel, RoundedBorderAndBevels) {
  TestPanel panel;
  RecordingCanvas& canvas = panel.Record();
  panel.SetBorderRound(10);
  panel.Border().SetVisible(true);
  canvas.Clear();
  panel.DrawPanelBevels({0, 0, 100, 80});
  // With rounding, the border and the default raised outer bevel are both RoundRects with 10 x 10
  // corners. The bevel is inset by 1 and drawn in the highlight colour.
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"RoundRect(0,0,99,79,10,10)", "RoundRect(1,1,98,78,10,10)"}));
  EXPECT_EQ(canvas.Calls("RoundRect")[1].PenColor, clBtnHighlight);
}

TEST(CustomVodPanel, NoBevelsOnPaperUnlessAsked) {
  TestPanel panel;
  RecordingCanvas& canvas = panel.Record();
  panel.Border().SetVisible(true);
  panel.Printing = true;
  canvas.Clear();
  panel.DrawPanelBevels({0, 0, 100, 80});
  // On paper only the border rectangle is drawn. PrintVodPanel brings back the bevel and makes 2
  // ops, and the switch is reset at once because it is global.
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"Rectangle(0,0,100,80)"}));
  PrintVodPanel = true;
  canvas.Clear();
  panel.DrawPanelBevels({0, 0, 100, 80});
  PrintVodPanel = false;
  EXPECT_EQ(canvas.Ops(0).size(), 2u);
  EXPECT_EQ(canvas.FrontPlaneDepth, 0);
}

TEST(CustomVodPanel, AssignCopiesThePanelSettings) {
  TestPanel a, b;
  a.Border().SetVisible(true);
  a.SetBorderRound(6);
  a.SetBufferedDisplay(false);
  a.PrintMargins = {1, 2, 3, 4};
  a.PrintProportional = false;
  a.PrintResolution = 50;
  a.SetMarginBottom(9);
  a.SetMarginUnits(muPixels);
  a.SetMonochrome(true);
  a.Shadow().SetSize(5);
  a.SetView3D(false);
  a.View3DOptions().SetRotation(10);
  a.SetColor(clTeal);
  a.SetBevelOuter(bvNone);
  a.SetBevelInner(bvSpace);
  // Assign copies border, buffering, print settings, margins, monochrome, shadow, 3D options,
  // colour and bevels, as each of the checks below shows.
  b.Assign(&a);
  EXPECT_TRUE(b.Border().Visible());
  EXPECT_EQ(b.BorderRound(), 6);
  EXPECT_FALSE(b.GetBufferedDisplay());
  EXPECT_EQ(b.PrintMargins, (TRect{1, 2, 3, 4}));
  EXPECT_FALSE(b.PrintProportional);
  EXPECT_EQ(b.PrintResolution, 50);
  EXPECT_EQ(b.MarginBottom(), 9);
  EXPECT_EQ(b.MarginUnits(), muPixels);
  EXPECT_TRUE(b.GetMonochrome());
  EXPECT_EQ(b.Shadow().Size(), 5);
  EXPECT_FALSE(b.View3D());
  EXPECT_EQ(b.View3DOptions().Rotation(), 10);
  EXPECT_EQ(b.Color(), clTeal);
  EXPECT_EQ(b.BevelOuter(), bvNone);
  EXPECT_EQ(b.BevelInner(), bvSpace);
}

}  // namespace
}  // namespace lt

namespace lt {
namespace {

TEST(CustomVodPanel, RoundedBorderShapesTheWindowOnAParent) {
  QWidget parent;
  test::TestPanel panel;
  // Without a parent, a rounded border sets no window mask.
  panel.SetBorderRound(20);  // no parent yet: nothing to shape
  EXPECT_TRUE(panel.mask().isEmpty());
  panel.setParent(&parent);
  panel.SetBorderRound(12);
  // On a parent, roundness 12 gives a mask that leaves out the corner (0,0) and keeps the centre
  // (200,125). Roundness 0 removes the mask again.
  EXPECT_FALSE(panel.mask().isEmpty());
  EXPECT_FALSE(panel.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(panel.mask().contains(QPoint(200, 125)));
  panel.SetBorderRound(0);
  EXPECT_TRUE(panel.mask().isEmpty());
  EXPECT_EQ(panel.GetRectangle(), (TRect{0, 0, 400, 250}));
  panel.setParent(nullptr);
}

}  // namespace
}  // namespace lt
