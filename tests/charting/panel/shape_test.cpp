// Framed shapes: what they draw on the recording canvas for each style, rotation,
// shadow, transparency and fill, and how their setters notify the panel.

#include <gtest/gtest.h>

#include "charting/filters/pixel_filters.h"
#include "charting/panel/vod_custom_shape.h"
#include "test_panel.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::RecordingCanvas;
using test::TestPanel;

// True when the recording canvas logged at least one call of operation Op.
bool Has(const RecordingCanvas& Canvas, std::string_view Op) { return !Canvas.Calls(Op).empty(); }

// Members are built in declaration order, so the panel exists before Record installs its recording
// canvas and before the shape takes the panel as parent; box is 100 by 50 pixels.
struct ShapeFixture : ::testing::Test {
  TestPanel panel;
  RecordingCanvas& canvas = panel.Record();
  TVodShape shape{&panel};
  const TRect box{20, 30, 120, 80};
};

// At 90 degrees each corner turns about the centre (50, 25): the top-left corner (0, 0), offset
// (-50, -25), becomes offset (-25, 50), that is (25, 75); the points follow the corners top-left,
// top-right, bottom-right, bottom-left.
TEST(RectToFourPoints, TurnsTheCornersAboutTheCentre) {
  const TFourPoints p = RectToFourPoints({0, 0, 100, 50}, 90);
  EXPECT_EQ(p[0], (TPoint{25, 75}));
  EXPECT_EQ(p[1], (TPoint{25, -25}));
  EXPECT_EQ(p[2], (TPoint{75, -25}));
  EXPECT_EQ(p[3], (TPoint{75, 75}));
  const TFourPoints flat = RectToFourPoints({0, 0, 100, 50}, 0);
  EXPECT_EQ(flat[0], (TPoint{0, 0}));
  EXPECT_EQ(flat[2], (TPoint{100, 50}));
}

TEST(VodCustomShape, DefaultsAndSize) {
  TVodShape shape(nullptr);
  EXPECT_EQ(shape.Bevel(), bvNone);
  EXPECT_EQ(shape.BevelWidth(), 2);
  EXPECT_EQ(shape.Color(), clWhite);
  EXPECT_EQ(shape.RoundSize(), 16);
  EXPECT_EQ(shape.ShapeStyle(), fosRectangle);
  EXPECT_EQ(shape.Shadow().Color(), clBlack);
  EXPECT_EQ(shape.Shadow().Size(), 3);
  EXPECT_TRUE(shape.Visible());
  EXPECT_FALSE(shape.Transparent());
  EXPECT_FALSE(shape.IsTransparentStored());
  EXPECT_EQ(shape.GradientIfAny(), nullptr);
  EXPECT_EQ(shape.PictureIfAny(), nullptr);
  // Bounds are inclusive: 10 to 19 is 10 pixels wide, SetWidth(5) moves Right to 10 + 5 - 1 = 14,
  // and SetHeight(3) moves Bottom to 12.
  shape.ShapeBounds = {10, 10, 19, 19};
  EXPECT_EQ(shape.GetWidth(), 10);
  EXPECT_EQ(shape.GetHeight(), 10);
  shape.SetWidth(5);
  shape.SetHeight(3);
  EXPECT_EQ(shape.ShapeBounds, (TRect{10, 10, 14, 12}));
}

TEST_F(ShapeFixture, PlainShapeDrawsShadowFillFrameAndBevel) {
  shape.SetBevel(bvRaised);
  shape.SetColor(clYellow);
  canvas.Clear();
  shape.ShapeBounds = box;
  shape.Draw();
  const auto rects = canvas.Calls("Rectangle");
  ASSERT_FALSE(rects.empty());
  // The body last, in the shape colour, after the shadow's offset rectangle.
  const CanvasCall& body = rects.back();
  EXPECT_EQ(body.Args, (std::vector<int>{20, 30, 120, 80}));
  EXPECT_EQ(body.BrushColor, clYellow);
  EXPECT_TRUE(Has(canvas, "Frame3D"));
  // The shadow comes first, 3 pixels down and right (stepped lines on an unbuffered canvas).
  EXPECT_EQ(canvas.Ops(0).front(), "DoHorizLine(23,123,80)");
}

TEST_F(ShapeFixture, StylesChooseTheirBody) {
  struct Case {
    TChartObjectShapeStyle Style;
    std::string Op;
  } cases[] = {{fosRectangle, "Rectangle"}, {fosRoundRectangle, "RoundRect"}, {fosEllipse, "Ellipse"}};
  // With the shadow hidden the body is the last call logged for each style.
  shape.Shadow().SetVisible(false);
  for (const Case& c : cases) {
    shape.SetShapeStyle(c.Style);
    canvas.Clear();
    shape.DrawRectRotated(box);
    ASSERT_FALSE(canvas.Log.empty()) << c.Op;
    EXPECT_EQ(canvas.Log.back().Op, c.Op);
  }
  EXPECT_EQ(canvas.Log.back().ToString(), "Ellipse(20,30,120,80)");
  shape.SetShapeStyle(fosRoundRectangle);
  canvas.Clear();
  shape.DrawRectRotated(box);
  // The last two arguments both equal the default RoundSize of 16.
  EXPECT_EQ(canvas.Calls("RoundRect").back().ToString(), "RoundRect(20,30,120,80,16,16)");
}

// Transparent suppresses every call, the bevel included.
TEST_F(ShapeFixture, TransparentShapeDrawsNothing) {
  shape.SetBevel(bvLowered);
  shape.SetTransparent(true);
  canvas.Clear();
  shape.DrawRectRotated(box);
  EXPECT_TRUE(canvas.Log.empty());
}

// At 90 degrees the body is one polygon through the same four points as the RectToFourPoints test,
// and no 3D frame is drawn even with a raised bevel.
TEST_F(ShapeFixture, RotatedShapeIsAPolygonWithoutBevel) {
  shape.SetBevel(bvRaised);
  shape.Shadow().SetVisible(false);
  canvas.Clear();
  shape.DrawRectRotated({0, 0, 100, 50}, 90);
  ASSERT_EQ(canvas.Calls("Polygon").size(), 1u);
  EXPECT_EQ(canvas.Calls("Polygon")[0].Points(), (std::vector<TPoint>{{25, 75}, {25, -25}, {75, -25}, {75, 75}}));
  EXPECT_FALSE(Has(canvas, "Frame3D"));
}

// A clear brush or a zero shadow size leaves only the body rectangle: no offset shadow rectangle
// is drawn.
TEST_F(ShapeFixture, ClearBrushCastsNoShadow) {
  shape.Brush().SetStyle(bsClear);
  canvas.Clear();
  shape.DrawRectRotated(box);
  EXPECT_EQ(canvas.Calls("Rectangle").size(), 1u);
  shape.Brush().SetStyle(bsSolid);
  shape.Shadow().SetSize(0);
  canvas.Clear();
  shape.DrawRectRotated(box);
  EXPECT_EQ(canvas.Calls("Rectangle").size(), 1u);
}

TEST_F(ShapeFixture, TransparencyBlendsTheWholeShape) {
  shape.SetTransparency(40);
  shape.Shadow().SetVisible(false);
  canvas.Clear();
  // The rotated corners span 25 to 75 across and -25 to 75 down; the blend rectangle ends one past
  // the largest, at 76, and its last argument is the transparency of 40.
  shape.DrawRectRotated({0, 0, 100, 50}, 90);
  ASSERT_FALSE(canvas.Log.empty());
  // The blend covers the rotated corners' bounds.
  EXPECT_EQ(canvas.Log.front().ToString(), "BeginBlending(25,-25,76,76,40)");
  EXPECT_EQ(canvas.Log.back().Op, "EndBlending");
}

TEST_F(ShapeFixture, TransparentBodyCoversItsShadowInTheShadowColour) {
  shape.SetTransparency(50);
  shape.Shadow().SetColor(clNavy);
  canvas.Clear();
  shape.DrawRectRotated(box);
  // The pen (width 1, visible) widens the offset by one pixel.
  bool found = false;
  for (const CanvasCall& c : canvas.Calls("Rectangle"))
    if (c.Args == std::vector<int>({24, 34, 124, 84})) {
      found = true;
      EXPECT_EQ(c.BrushColor, clNavy);
      EXPECT_EQ(c.PenStyle, psClear);
    }
  EXPECT_TRUE(found);
}

TEST_F(ShapeFixture, GradientFillsUnderTheFrame) {
  shape.Gradient().SetVisible(true);
  shape.Shadow().SetVisible(false);
  canvas.Clear();
  shape.DrawRectRotated(box);
  EXPECT_TRUE(Has(canvas, "GradientFill"));
  // The gradient is drawn first and the body rectangle then uses a clear brush, so the frame does
  // not paint over the gradient.
  EXPECT_EQ(canvas.Calls("Rectangle").back().BrushStyle, bsClear);
}

TEST_F(ShapeFixture, PictureIsClippedToTheEllipse) {
  TBitmap image(8, 8);
  shape.Picture().SetGraphic(&image);
  shape.SetShapeStyle(fosEllipse);
  shape.Shadow().SetVisible(false);
  canvas.Clear();
  shape.DrawRectRotated(box);
  std::vector<std::string> ops;
  for (const std::string& op : canvas.Ops(0)) ops.push_back(op.substr(0, op.find('(')));
  // The picture is drawn inside an elliptic clip, the clip is removed, and the outline comes last
  // with a clear brush.
  EXPECT_EQ(ops, (std::vector<std::string>{"ClipEllipse", "StretchDraw", "UnClipRectangle", "Ellipse"}));
  EXPECT_EQ(canvas.Calls("Ellipse").back().BrushStyle, bsClear);
}

TEST_F(ShapeFixture, SettersRepaintTheParentOnlyOnChange) {
  // Only counted while AutoRepaint is on; the first three calls pass the current defaults and must
  // not repaint.
  panel.Invalidations = 0;
  shape.SetColor(clWhite);
  shape.SetRoundSize(16);
  shape.SetVisible(true);
  EXPECT_EQ(panel.Invalidations, 0);
  shape.SetColor(clRed);
  shape.SetRoundSize(4);
  shape.SetVisible(false);
  shape.Pen().SetColor(clBlue);
  shape.Font().SetColor(clGreen);
  // Each of the five changes, including those of the owned pen and font, asks the panel for one
  // repaint.
  EXPECT_EQ(panel.Invalidations, 5);
}

TEST(VodCustomShape, FiltersOfAPictureWithoutGraphicWorkOnWhatShowsThrough) {
  // A buffered panel canvas over a half black, half white screen.
  TestPanel panel;
  TBitmap screen(40, 20);
  screen.Canvas().Brush().SetColor(clBlack);
  screen.Canvas().FillRect({0, 0, 20, 20});
  auto& canvas = dynamic_cast<TVodCanvas3D&>(panel.Canvas());
  canvas.InitWindow(&screen.Canvas(), nullptr, clWhite, false, {0, 0, 40, 20});
  // The screen image is copied into the panel's buffer bitmap, so the shape blends over black on
  // the left half and white on the right.
  canvas.Bitmap()->Canvas().DrawImage({0, 0, 40, 20}, screen.Image());
  TVodShape shape(&panel);
  shape.Shadow().SetVisible(false);
  shape.Pen().SetVisible(false);
  shape.SetTransparency(50);
  // Reads the red channel on row 10, inside the 20-pixel-high buffer.
  auto pixel = [&](int X) {
    const QRgb rgb = canvas.Bitmap()->Image().pixel(X, 10);
    return qRed(rgb);
  };
  shape.DrawRectRotated({0, 0, 40, 20});
  const int plain = pixel(5);
  EXPECT_NEAR(plain, 127, 2);  // half the white shape over black
  // Restoring the background undoes the first draw, so the second one blends over the same black
  // and white.
  canvas.Bitmap()->Canvas().DrawImage({0, 0, 40, 20}, screen.Image());
  // With filters but no graphic, the inversion acts on the background under the shape, as the two
  // checks below show.
  shape.Picture().Filters()->Add(FilterClassOf<TInvertFilter>());
  shape.DrawRectRotated({0, 0, 40, 20});
  EXPECT_GE(pixel(5), 250);  // the black behind was inverted to white
  EXPECT_LE(pixel(30), 130);  // and the white behind to black
}

TEST(VodCustomShape, AssignCopiesEverything) {
  TVodShape a(nullptr), b(nullptr);
  a.SetBevel(bvLowered);
  a.SetColor(clRed);
  a.SetShapeStyle(fosEllipse);
  a.SetTransparency(30);
  a.Gradient().SetStartColor(clBlue);
  a.Pen().SetWidth(3);
  a.Brush().SetStyle(bsCross);
  a.SetVisible(false);
  a.SetShadowSize(7);
  // Calling Gradient() on a creates its gradient, which is why b's GradientIfAny is non-null after
  // the copy, while a fresh shape has none.
  b.Assign(&a);
  EXPECT_EQ(b.Bevel(), bvLowered);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.ShapeStyle(), fosEllipse);
  EXPECT_EQ(b.Transparency(), 30);
  ASSERT_NE(b.GradientIfAny(), nullptr);
  EXPECT_EQ(b.GradientIfAny()->StartColor(), clBlue);
  EXPECT_EQ(b.Pen().Width(), 3);
  EXPECT_EQ(b.Brush().Style(), bsCross);
  EXPECT_FALSE(b.Visible());
  EXPECT_EQ(b.ShadowSize(), 7);
  // A source without a gradient frees the target's.
  TVodShape c(nullptr);
  b.Assign(&c);
  EXPECT_EQ(b.GradientIfAny(), nullptr);
}

TEST(VodCustomShape, AFreedShadowComesBackWithItsDefaults) {
  TVodShape shape(nullptr);
  shape.SetShadowSize(5);
  // SetShadow(nullptr) frees the shadow; Shadow() then builds a new one, whose size is the default
  // 3 rather than the 5 set before.
  shape.SetShadow(nullptr);
  EXPECT_EQ(shape.ShadowIfAny(), nullptr);
  EXPECT_EQ(shape.Shadow().Size(), 3);
}

}  // namespace
}  // namespace lt
