// The extended panel: the panel back (shadow, fill, gradient, back image, bevels), the
// back image modes, the zoom rectangle and settings, undoing a zoom, old properties.

#include <gtest/gtest.h>

#include "test_panel.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::RecordingCanvas;
using test::TestPanel;

// The operation names of the outermost calls.
std::vector<std::string> Names(const RecordingCanvas& Canvas) {
  std::vector<std::string> names;
  // Ops(0) gives strings such as "Draw(0,0,30,20)". Cutting at the first '(' leaves "Draw". An op
  // with no '(' is kept whole, because find returns npos.
  for (const std::string& op : Canvas.Ops(0)) names.push_back(op.substr(0, op.find('(')));
  return names;
}

// Record() puts a recording canvas in place of the panel's own, so every test in this fixture
// reads the panel's drawing calls from canvas.
struct Extended : ::testing::Test {
  TestPanel panel;
  RecordingCanvas& canvas = panel.Record();
  // With no outer bevel, the expected op lists hold only the back painting and no frame calls.
  Extended() { panel.SetBevelOuter(bvNone); }
  void SetImage(int Width, int Height) {
    TBitmap image(Width, Height);
    panel.BackImage().SetGraphic(&image);
  }
};

TEST_F(Extended, DefaultsAndLazyObjects) {
  EXPECT_EQ(panel.AllowPanning, pmBoth);
  EXPECT_TRUE(panel.AllowZoom());
  EXPECT_FALSE(panel.AnimatedZoom());
  EXPECT_EQ(panel.AnimatedZoomSteps(), 8);
  // The gradient and the back image are made lazily: the IfAny getters stay null until an accessor
  // such as BackImageMode() or Gradient() is called.
  EXPECT_EQ(panel.GradientIfAny(), nullptr);
  EXPECT_EQ(panel.BackImageIfAny(), nullptr);
  EXPECT_FALSE(panel.BackImageInside());
  EXPECT_FALSE(panel.BackImageTransp());
  EXPECT_EQ(panel.BackImageIfAny(), nullptr);
  // Reading the mode makes an empty image; having one needs a graphic.
  EXPECT_EQ(panel.BackImageMode(), pbmStretch);
  EXPECT_NE(panel.BackImageIfAny(), nullptr);
  EXPECT_FALSE(panel.HasBackImage());
  SetImage(4, 4);
  EXPECT_TRUE(panel.HasBackImage());
  panel.Invalidations = 0;
  panel.SetBackImageTransp(true);
  EXPECT_TRUE(panel.BackImageTransp());
  // Each setter that changes a value asks for exactly one invalidation.
  EXPECT_EQ(panel.Invalidations, 1);
  panel.Invalidations = 0;
  // Setting a null back image throws away the object altogether instead of just emptying it.
  panel.SetBackImage(nullptr);
  EXPECT_EQ(panel.BackImageIfAny(), nullptr);
  EXPECT_EQ(panel.Invalidations, 1);
}

TEST_F(Extended, PanelPaintFillsAndFramesWithoutShadow) {
  panel.Shadow().SetVisible(true);  // size 0: the shadow area is not painted
  panel.Border().SetVisible(true);
  panel.SetColor(clAqua);
  canvas.Clear();
  panel.PanelPaint({0, 0, 100, 80});
  // With a visible shadow of size 0, the outermost calls are only the fill and the border
  // rectangle, over the whole 100 x 80 area.
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"EraseBackground(0,0,100,80)", "Rectangle(0,0,100,80)"}));
  EXPECT_EQ(canvas.Calls("EraseBackground")[0].BrushColor, clAqua);
  // PanelPaint must leave the canvas's front-plane depth at 0 when it returns.
  EXPECT_EQ(canvas.FrontPlaneDepth, 0);
}

TEST_F(Extended, PanelPaintWithShadowPaintsTheParentColourFirst) {
  panel.Shadow().SetHorizSize(3);
  panel.Shadow().SetVertSize(2);
  panel.SetColor(clAqua);
  canvas.Clear();
  panel.PanelPaint({0, 0, 100, 80});
  const auto erases = canvas.Calls("EraseBackground");
  ASSERT_EQ(erases.size(), 2u);
  // No parent: the panel's own colour, resolved to RGB.
  EXPECT_EQ(erases[0].ToString(), "EraseBackground(0,0,100,80)");
  // The shadow was drawn for (0, 0, 93, 75); the fill gets its pixel back.
  EXPECT_EQ(erases[1].ToString(), "EraseBackground(0,0,94,76)");
  // Besides the two erases, the log holds the shadow's own drawing calls.
  EXPECT_GT(canvas.Log.size(), 2u);
}

TEST_F(Extended, ShadowUpAndLeftMovesTheFillTheOtherWay) {
  panel.Shadow().SetHorizSize(-2);
  panel.Shadow().SetVertSize(-1);
  canvas.Clear();
  panel.PanelPaint({0, 0, 100, 80});
  // A shadow of -2 across and -1 down moves the fill's left edge to 4 and its top edge to 2, while
  // the right and bottom edges stay at 100 and 80.
  EXPECT_EQ(canvas.Calls("EraseBackground").back().ToString(), "EraseBackground(4,2,100,80)");
}

TEST_F(Extended, GradientOrRoundedFill) {
  panel.Gradient().SetVisible(true);
  canvas.Clear();
  panel.FillPanelRect({0, 0, 50, 40});
  // A visible gradient replaces the plain fill completely, so no EraseBackground is recorded.
  EXPECT_FALSE(canvas.Calls("GradientFill").empty());
  EXPECT_TRUE(canvas.Calls("EraseBackground").empty());
  // Without a gradient, a border roundness of 8 makes the fill a single RoundRect with 8 x 8
  // corners, drawn with a clear pen so no outline appears.
  panel.SetGradient(nullptr);
  panel.SetBorderRound(8);
  canvas.Clear();
  panel.FillPanelRect({0, 0, 50, 40});
  ASSERT_EQ(canvas.Calls("RoundRect").size(), 1u);
  EXPECT_EQ(canvas.Calls("RoundRect")[0].ToString(), "RoundRect(0,0,50,40,8,8)");
  EXPECT_EQ(canvas.Calls("RoundRect")[0].PenStyle, psClear);
}

TEST_F(Extended, PaintBackSkipsNoColourAndPaper) {
  canvas.Clear();
  // clNone paints nothing, and neither does a real colour while printing, unless the PrintVodPanel
  // switch is on.
  panel.PaintBack({0, 0, 10, 10}, clNone, 0);
  panel.Printing = true;
  panel.PaintBack({0, 0, 10, 10}, clRed, 0);
  EXPECT_TRUE(canvas.Log.empty());
  PrintVodPanel = true;
  panel.PaintBack({0, 0, 10, 10}, clRed, 0);
  // PrintVodPanel is a global switch, so it is set back at once to keep other tests unaffected.
  PrintVodPanel = false;
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"EraseBackground(0,0,10,10)"}));
}

TEST_F(Extended, BackImageDrawnUnlessInside) {
  SetImage(10, 10);
  canvas.Clear();
  panel.PanelPaint({0, 0, 100, 80});
  // In the default stretch mode, PanelPaint stretches the back image over the panel after the
  // fill. Once BackImageInside is set, PanelPaint no longer draws it.
  EXPECT_EQ(Names(canvas), (std::vector<std::string>{"EraseBackground", "StretchDraw"}));
  panel.SetBackImageInside(true);
  canvas.Clear();
  panel.PanelPaint({0, 0, 100, 80});
  EXPECT_EQ(Names(canvas), (std::vector<std::string>{"EraseBackground"}));
}

TEST_F(Extended, BackImageModes) {
  struct Case {
    TVodBackImageMode Mode;
    std::vector<std::string> Ops;
  } cases[] = {
      {pbmStretch, {"StretchDraw(0,0,70,50)"}},
      {pbmTile,
       {"ClipRectangle(0,0,70,50)", "Draw(0,0,30,20)", "Draw(30,0,30,20)", "Draw(60,0,30,20)", "Draw(0,20,30,20)",
        "Draw(30,20,30,20)", "Draw(60,20,30,20)", "Draw(0,40,30,20)", "Draw(30,40,30,20)", "Draw(60,40,30,20)",
        "UnClipRectangle()"}},
      {pbmCenter, {"ClipRectangle(0,0,70,50)", "EraseBackground(0,0,70,50)", "Draw(20,15,30,20)", "UnClipRectangle()"}},
      {pbmCustom, {"ClipRectangle(0,0,70,50)", "EraseBackground(0,0,70,50)", "Draw(5,7,30,20)", "UnClipRectangle()"}},
  };
  // A 30 x 20 image in a 70 x 50 area. Tiling starts columns at 0, 30 and 60 and rows at 0, 20 and
  // 40, so there are 9 Draw calls, clipped to the area. Centring gives ((70-30)/2, (50-20)/2) =
  // (20,15). Custom mode uses the Left and Top of 5 and 7 set here. Stretch neither clips nor
  // erases.
  SetImage(30, 20);
  panel.BackImage().SetLeft(5);
  panel.BackImage().SetTop(7);
  for (const Case& c : cases) {
    panel.SetBackImageMode(c.Mode);
    canvas.Clear();
    panel.DrawBitmap({0, 0, 70, 50}, 0);
    EXPECT_EQ(canvas.Ops(0), c.Ops) << c.Mode;
  }
}

TEST_F(Extended, ATileOfNoWidthDrawsNothing) {
  // An image of zero width must give no Draw calls when tiled, and tiling must not fall back to
  // stretching.
  SetImage(0, 5);
  panel.SetBackImageMode(pbmTile);
  canvas.Clear();
  panel.DrawBitmap({0, 0, 70, 50}, 0);
  EXPECT_TRUE(canvas.Calls("Draw").empty());
  EXPECT_TRUE(canvas.Calls("StretchDraw").empty());
}

TEST_F(Extended, ZoomRectangleTwiceRestoresTheScreen) {
  TCanvas& surface = canvas.Surface().Canvas();
  surface.Brush().SetColor(RGB(40, 90, 160));
  surface.FillRect({0, 0, 400, 300});
  // copy() gives an image that does not change with later drawing on the surface, so it can serve
  // as the reference.
  const QImage before = canvas.Surface().Image().copy();
  // Activate sets both corners to (10,10). Moving X1 and Y1 gives the rectangle (10,10)-(60,50).
  panel.Zoom().Activate(10, 10);
  panel.Zoom().X1 = 60;
  panel.Zoom().Y1 = 50;
  canvas.Clear();
  panel.DrawZoomRectangle();
  ASSERT_EQ(canvas.Calls("Rectangle").size(), 1u);
  const CanvasCall drawn = canvas.Calls("Rectangle")[0];
  EXPECT_EQ(drawn.ToString(), "Rectangle(10,10,60,50)");
  EXPECT_EQ(drawn.BrushStyle, bsClear);
  EXPECT_NE(canvas.Surface().Image(), before);
  panel.DrawZoomRectangle();
  // Drawing the same rectangle a second time gives back the exact pixels it covered. This is how a
  // drag erases the previous rectangle.
  EXPECT_EQ(canvas.Surface().Image(), before);
  // With a brush the same holds for the filled rectangle.
  panel.Zoom().Brush().SetStyle(bsSolid);
  // The check is repeated with a solid brush, so restoring must work for filled rectangles too,
  // not only for outlines.
  panel.DrawZoomRectangle();
  EXPECT_NE(canvas.Surface().Image(), before);
  panel.DrawZoomRectangle();
  EXPECT_EQ(canvas.Surface().Image(), before);
}

TEST(CustomVodPanelExtended, ZoomRectangleOutsideAPaintShowsOnTheWindow) {
  TestPanel panel;
  panel.SetBevelOuter(bvNone);
  panel.OnInternalDraw = [&](const TRect& R) {
    panel.Canvas().CanvasBrush->SetStyle(bsSolid);
    panel.Canvas().CanvasBrush->SetColor(RGB(40, 90, 160));
    panel.Canvas().FillRect(R);
  };
  auto render = [&] {
    QImage image(400, 250, QImage::Format_RGB32);
    panel.render(&image);
    return image;
  };
  const QImage clean = render();
  panel.Zoom().Activate(10, 10);
  panel.Zoom().X1 = 60;
  panel.Zoom().Y1 = 50;
  panel.DrawZoomRectangle();
  const QImage dragged = render();
  EXPECT_NE(dragged, clean);
  // (100,100) is off the rectangle's edges and keeps the chart's colour. (10,30) lies on its left
  // edge, so it changes.
  EXPECT_EQ(dragged.pixel(100, 100), clean.pixel(100, 100));
  EXPECT_NE(dragged.pixel(10, 30), clean.pixel(10, 30));
  // The drag moves on: the old rectangle goes, the new one shows.
  panel.DrawZoomRectangle();
  panel.Zoom().X1 = 80;
  panel.DrawZoomRectangle();
  const QImage moved = render();
  // The old right edge at 59 is back to the chart's colour, and the new one at 79 now shows.
  EXPECT_EQ(moved.pixel(59, 30), clean.pixel(59, 30));
  EXPECT_NE(moved.pixel(79, 30), clean.pixel(79, 30));
  panel.DrawZoomRectangle();
  EXPECT_EQ(render(), clean);
  // Showing and removing the rectangle never redraws the chart, so Draws stays at the single draw
  // of the first render.
  EXPECT_EQ(panel.Draws, 1);  // the chart itself was not drawn again

  // A full drawing in the middle of a drag: the chart draws the rectangle itself (as the
  // paint road does while the zoom is active) and the next call takes it away again.
  panel.OnInternalDraw = [&, fill = panel.OnInternalDraw](const TRect& R) {
    fill(R);
    if (panel.Zoom().Active) panel.DrawZoomRectangle();
  };
  // The current rectangle is removed before the full redraw, so the rectangle that the redraw
  // paints is the only one on the screen. The call at 366 then takes that one away.
  panel.DrawZoomRectangle();
  panel.Invalidate();
  const QImage redrawn = render();
  EXPECT_EQ(panel.Draws, 2);
  EXPECT_NE(redrawn.pixel(79, 30), clean.pixel(79, 30));
  panel.DrawZoomRectangle();
  EXPECT_EQ(render(), clean);
}

TEST_F(Extended, UndoZoomTellsBeforeItRepaints) {
  panel.Zoomed = true;
  panel.Invalidations = 0;
  int seenInvalidations = -1;
  bool seenZoomed = false;
  // The handler records the state it sees. This shows OnUndoZoom runs before Invalidate and before
  // Zoomed is cleared.
  panel.OnUndoZoom = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &panel);
    seenInvalidations = panel.Invalidations;
    seenZoomed = panel.Zoomed;
  };
  panel.UndoZoom();
  EXPECT_EQ(seenInvalidations, 0);
  EXPECT_TRUE(seenZoomed);
  EXPECT_EQ(panel.Invalidations, 1);
  EXPECT_FALSE(panel.Zoomed);
}

TEST(VodZoom, DefaultsAndAssign) {
  TVodZoom zoom;
  EXPECT_TRUE(zoom.Allow);
  EXPECT_FALSE(zoom.Animated);
  EXPECT_EQ(zoom.AnimatedSteps, 8);
  EXPECT_EQ(zoom.Direction, tzdBoth);
  EXPECT_EQ(zoom.KeyShift, 0u);
  EXPECT_EQ(zoom.MinimumPixels, 16);
  EXPECT_EQ(zoom.MouseButton, mbLeft);
  EXPECT_FALSE(zoom.UpLeftZooms);
  EXPECT_EQ(zoom.BrushIfAny(), nullptr);
  EXPECT_EQ(zoom.Brush().Color(), clWhite);
  EXPECT_EQ(zoom.Brush().Style(), bsClear);
  EXPECT_EQ(zoom.Pen().Color(), clWhite);
  // The pen's white is a default and is not marked as stored.
  EXPECT_FALSE(zoom.Pen().IsColorStored());

  TVodZoom other;
  other.Allow = false;
  other.Animated = true;
  other.AnimatedSteps = 3;
  other.Direction = tzdVertical;
  other.KeyShift = ssCtrl;
  other.MouseButton = mbRight;
  other.MinimumPixels = 2;
  other.UpLeftZooms = true;
  other.Pen().SetColor(clRed);
  zoom.Assign(&other);
  EXPECT_FALSE(zoom.Allow);
  EXPECT_TRUE(zoom.Animated);
  EXPECT_EQ(zoom.AnimatedSteps, 3);
  EXPECT_EQ(zoom.Direction, tzdVertical);
  EXPECT_EQ(zoom.KeyShift, static_cast<TShiftState>(ssCtrl));
  EXPECT_EQ(zoom.MouseButton, mbRight);
  EXPECT_EQ(zoom.Pen().Color(), clRed);
  EXPECT_EQ(zoom.BrushIfAny(), nullptr);  // the source had none: freed
  // Assign does not copy MinimumPixels or UpLeftZooms, so they keep their defaults of 16 and
  // false.
  EXPECT_EQ(zoom.MinimumPixels, 16);
  EXPECT_FALSE(zoom.UpLeftZooms);
}

TEST(CustomVodPanelExtended, AssignCopiesBackZoomAndPanning) {
  TestPanel a, b;
  TBitmap image(3, 3);
  a.BackImage().SetGraphic(&image);
  a.BackImage().SetMode(pbmTile);
  a.Gradient().SetStartColor(clRed);
  a.AllowPanning = pmVertical;
  a.Zoom().AnimatedSteps = 2;
  a.SetMarginLeft(11);
  // b's visible gradient gets a copy of a's gradient, so the check below finds a's start colour.
  b.Gradient().SetVisible(true);
  b.Assign(&a);
  EXPECT_TRUE(b.HasBackImage());
  EXPECT_EQ(b.BackImage().Mode(), pbmTile);
  ASSERT_NE(b.GradientIfAny(), nullptr);
  EXPECT_EQ(b.GradientIfAny()->StartColor(), clRed);
  EXPECT_EQ(b.AllowPanning, pmVertical);
  EXPECT_EQ(b.Zoom().AnimatedSteps, 2);
  EXPECT_EQ(b.MarginLeft(), 11);
  TestPanel plain;
  // Assigning a panel that has no gradient or back image frees b's own, so both IfAny getters
  // return null again.
  b.Assign(&plain);
  EXPECT_EQ(b.GradientIfAny(), nullptr);
  EXPECT_EQ(b.BackImageIfAny(), nullptr);
}

}  // namespace
}  // namespace lt
