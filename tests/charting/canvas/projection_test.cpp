// The 3D projection of the concrete canvas, its inverse, and the buffered paint cycle.

#include <gtest/gtest.h>

#include <cmath>

#include "charting/canvas/view3d_options.h"
#include "charting/support/recording_canvas.h"
#include "platform/graphics/bitmap.h"

namespace lt {
namespace {

using test::RecordingCanvas;

// With orthogonal view and zoom 200, each unit of depth moves a point 2 pixels right and 2 up.
TEST(Projection, OrthogonalDepthMovesRightAndUp) {
  TView3DOptions options(nullptr);
  options.SetZoom(200);
  RecordingCanvas canvas(400, 300);
  canvas.Start3D(&options, 20);
  EXPECT_TRUE(canvas.IsOrthogonal);
  EXPECT_EQ(canvas.OrthoFactorX, 1);
  const TPoint front = canvas.Calculate3DPosition(100, 100, 0);
  const TPoint deep = canvas.Calculate3DPosition(100, 100, 10);
  EXPECT_EQ(deep.X - front.X, 20);   // 10 x zoom 2
  EXPECT_EQ(front.Y - deep.Y, 20);   // 10 x zoom 2 x tan 45
  // Zoom about the centre of the bounds.
  EXPECT_EQ(canvas.Calculate3DPosition(200, 150, 0), (TPoint{200, 150}));

  // At 135 degrees OrthoFactorX turns to -1, so depth moves points left by the same 20 while the
  // tangent stays 1.
  options.SetOrthoAngle(135);
  canvas.Start3D(&options, 20);
  EXPECT_EQ(canvas.OrthoFactorX, -1);
  EXPECT_NEAR(canvas.OrthoTan, 1.0, 1e-12);
  const TPoint left = canvas.Calculate3DPosition(100, 100, 10);
  EXPECT_EQ(canvas.Calculate3DPosition(100, 100, 0).X - left.X, 20);
}

TEST(Projection, OffsetsMoveTheCentre) {
  TView3DOptions options(nullptr);
  // The offsets are added to the projected centre, so (200,150) becomes (207,147).
  options.SetHorizOffset(7);
  options.SetVertOffset(-3);
  RecordingCanvas canvas(400, 300);
  canvas.Start3D(&options, 0);
  EXPECT_EQ(canvas.Calculate3DPosition(200, 150, 0), (TPoint{207, 147}));
}

// Before Start3D both directions leave points unchanged whatever the Z.
TEST(Projection, PlainTwoDLeavesPointsUnchanged) {
  RecordingCanvas canvas;
  EXPECT_EQ(canvas.Calculate3DPosition(13, 17, 50), (TPoint{13, 17}));
  int x = 13, y = 17;
  canvas.Calculate2DPosition(x, y, 50);
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 17);
}

TEST(Projection, ThreeDWithoutOptionsViewsStraightOn) {
  // No view options: elevation, rotation and tilt count as 0, at zoom 1.
  RecordingCanvas canvas(400, 300);
  canvas.Start3D(nullptr, 40);
  EXPECT_FALSE(canvas.IsOrthogonal);
  // Even with a depth of 40, Z changes nothing in this view.
  EXPECT_EQ(canvas.Calculate3DPosition(120, 80, 20), (TPoint{120, 80}));
  EXPECT_EQ(canvas.Calculate3DPosition(120, 80, 35), (TPoint{120, 80}));
}

TEST(Projection, PerspectiveSwitchAndLimit) {
  TView3DOptions options(nullptr);
  options.SetOrthogonal(false);
  // Perspective 0 leaves perspective off; 150 turns it on with a factor of the capped 100 over 150
  // times the canvas size of 300.
  options.SetPerspective(0);
  RecordingCanvas canvas(300, 300);
  canvas.Start3D(&options, 10);
  EXPECT_FALSE(canvas.IsPerspective);
  options.SetPerspective(150);
  canvas.Start3D(&options, 10);
  EXPECT_TRUE(canvas.IsPerspective);
  EXPECT_DOUBLE_EQ(canvas.PerspectiveFactor, 100 * 1.0 / (150.0 * 300));
}

TEST(Projection, InverseProjectionFindsThePointBack) {
  TView3DOptions orthogonal(nullptr);
  RecordingCanvas canvas(400, 300);
  canvas.Start3D(&orthogonal, 40);
  // At each depth, projecting and then inverting gives back (120, 80).
  for (int z : {0, 10, 40}) {
    const TPoint p = canvas.Calculate3DPosition(120, 80, z);
    int x = p.X, y = p.Y;
    canvas.Calculate2DPosition(x, y, z);
    EXPECT_EQ(x, 120) << z;
    EXPECT_EQ(y, 80) << z;
  }
  // Rotated without turning: the coefficients reduce to the identity.
  TView3DOptions rotated(nullptr);
  rotated.SetOrthogonal(false);
  rotated.SetPerspective(0);
  rotated.SetRotation(0);
  rotated.SetElevation(0);
  // Zoom 50 about the centre (200,150) maps (120,80) to (200 - 40, 150 - 35) = (160,115).
  rotated.SetZoom(50);
  canvas.Start3D(&rotated, 40);
  const TPoint p = canvas.Calculate3DPosition(120, 80, 0);
  EXPECT_EQ(p, (TPoint{160, 115}));
  int x = p.X, y = p.Y;
  canvas.Calculate2DPosition(x, y, 0);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 80);
}

TEST(Projection, RotatedViewWithPerspectiveAndTilt) {
  // The default view (elevation and rotation 345, perspective 15) turned, on 400 x 300
  // with depth 100; expected pixels worked out from the projection formulas.
  TView3DOptions options(nullptr);
  options.SetOrthogonal(false);
  RecordingCanvas canvas(400, 300);
  canvas.Start3D(&options, 100);
  // The factor is the perspective 15 over 150 times the canvas size of 400.
  EXPECT_DOUBLE_EQ(canvas.PerspectiveFactor, 15 * 1.0 / (150.0 * 400));
  EXPECT_EQ(canvas.Calculate3DPosition(100, 100, 0), (TPoint{90, 107}));
  EXPECT_EQ(canvas.Calculate3DPosition(300, 50, 80), (TPoint{305, 52}));
  EXPECT_EQ(canvas.Calculate3DPosition(10, 290, 100), (TPoint{35, 257}));
  EXPECT_EQ(canvas.Calculate3DPosition(200, 150, 50), (TPoint{200, 150}));  // the centre stays
  int x = 90, y = 107;
  canvas.Calculate2DPosition(x, y, 0);  // the inverse leaves perspective out
  EXPECT_EQ(x, 73);
  EXPECT_EQ(y, 126);

  // Tilt 30 sets IsTilted and moves every projected point.
  options.SetTilt(30);
  canvas.Start3D(&options, 100);
  EXPECT_TRUE(canvas.IsTilted);
  EXPECT_EQ(canvas.Calculate3DPosition(100, 100, 0), (TPoint{126, 58}));
  EXPECT_EQ(canvas.Calculate3DPosition(300, 50, 80), (TPoint{340, 118}));
  EXPECT_EQ(canvas.Calculate3DPosition(10, 290, 100), (TPoint{4, 160}));
  x = 250, y = 60;
  canvas.Calculate2DPosition(x, y, 80);
  EXPECT_EQ(x, 311);
  EXPECT_EQ(y, 55);
}

// FrontPlaneBegin and FrontPlaneEnd nest by count: 3D stays off until the last End, and while it
// is off, points project flat.
TEST(Projection, FrontPlaneBracketsNestAndSwitchRotationOff) {
  TView3DOptions options(nullptr);
  options.SetOrthogonal(false);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 10);
  canvas.FrontPlaneBegin();
  canvas.FrontPlaneBegin();
  EXPECT_FALSE(canvas.Is3D);
  EXPECT_EQ(canvas.Calculate3DPosition(10, 20, 30), (TPoint{10, 20}));
  canvas.FrontPlaneEnd();
  EXPECT_FALSE(canvas.Is3D);
  canvas.FrontPlaneEnd();
  EXPECT_TRUE(canvas.Is3D);
}

// A canvas that has not seen InitWindow has a ZoomFactor of 0, and Calculate2DPosition then leaves
// X unchanged.
TEST(Projection, ZoomFactorIsZeroUntilTheFirstWindow) {
  TVodCanvas3D canvas;
  EXPECT_EQ(canvas.ZoomFactor, 0);
  int x = 5, y = 6;
  canvas.Calculate2DPosition(x, y, 3);
  EXPECT_EQ(x, 5);
}

// ReDrawBitmap reports true only after ShowImage has copied the buffer and nothing has invalidated
// it since.
TEST(BufferedCanvas, ReDrawOnlyAfterAnImageWasShownAndNothingInvalidated) {
  TBitmap screen(120, 80);
  TVodCanvas3D canvas;
  EXPECT_FALSE(canvas.ReDrawBitmap());  // starts dirty
  // InitWindow returns the buffer's own rectangle at origin 0, sized 100 x 70 from the window.
  const TRect drawn = canvas.InitWindow(&screen.Canvas(), nullptr, clWhite, false, {10, 5, 110, 75});
  EXPECT_EQ(drawn, (TRect{0, 0, 100, 70}));
  ASSERT_NE(canvas.Bitmap(), nullptr);
  EXPECT_EQ(canvas.Bitmap()->Width(), 100);
  canvas.CanvasBrush->SetColor(clRed);
  canvas.FillRect({0, 0, 100, 70});
  // ShowImage copies the buffer to the window's place on screen, starting at (10,5), leaves the
  // outside white and remembers the target canvas.
  canvas.ShowImage(&screen.Canvas(), &screen.Canvas(), {10, 5, 110, 75});
  EXPECT_EQ(screen.Canvas().GetPixel(10, 5), clRed);
  EXPECT_EQ(screen.Canvas().GetPixel(9, 5), clWhite);
  EXPECT_EQ(canvas.TargetCanvas, &screen.Canvas());
  EXPECT_TRUE(canvas.ReDrawBitmap());
  canvas.Invalidate();
  EXPECT_FALSE(canvas.ReDrawBitmap());

  // Turning the buffer off frees the bitmap and marks the canvas dirty.
  canvas.SetUseBuffer(false);
  EXPECT_EQ(canvas.Bitmap(), nullptr);
  EXPECT_TRUE(canvas.Dirty);
  // A window of negative size gives an empty buffer, not a failure.
  canvas.SetUseBuffer(true);
  EXPECT_EQ(canvas.InitWindow(&screen.Canvas(), nullptr, clWhite, false, {50, 50, 10, 10}), (TRect{0, 0, 0, 0}));
}

// SetMonochrome on a canvas with options calls the options' repaint once per real change and marks
// the canvas dirty, while the second, equal call does nothing.
TEST(BufferedCanvas, MonochromeRepaintsThroughTheOptions) {
  int repaints = 0;
  TView3DOptions options([&] { ++repaints; });
  TBitmap screen(10, 10);
  TVodCanvas3D canvas;
  canvas.InitWindow(&screen.Canvas(), &options, clWhite, true, {0, 0, 10, 10});
  // Dirty is cleared by hand so the test can see SetMonochrome set it again.
  canvas.Dirty = false;
  canvas.SetMonochrome(true);
  canvas.SetMonochrome(true);
  EXPECT_EQ(repaints, 1);
  EXPECT_TRUE(canvas.Dirty);
}

}  // namespace
}  // namespace lt
