/*
 * Draws check boxes and radio buttons through a canvas onto a 30 × 30 image filled with green,
 * then reads pixels back. The mark must stay inside its 13-pixel square at (5, 5) and show the
 * window colour inside. When checked, it shows a tick or a dot in the window-text colour. The
 * caller's pen and brush must be the same afterwards.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "charting/utils/check_box.h"
#include "platform/graphics/canvas.h"

namespace lt {
namespace {

class CheckBoxDrawing : public ::testing::Test {
protected:
  QImage image{30, 30, QImage::Format_RGB32};
  TCanvas canvas;

  void SetUp() override {
    image.fill(Qt::green);
    canvas.SetImage(&image);
    canvas.Pen().SetColor(clRed);
    canvas.Brush().SetColor(clYellow);
  }
  TColor Pixel(int x, int y) {
    // The drawing is flushed to the image before a pixel is read; otherwise the image may not yet
    // show it.
    canvas.Finish();
    return canvas.GetPixel(x, y);
  }
  // Pixels of the 13-pixel square at (5, 5) that differ from the background.
  int Drawn() {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const bool inside = x >= 5 && x < 18 && y >= 5 && y < 18;
        // Every pixel that is not the green fill counts, and any such pixel outside the square
        // fails the test.
        if (Pixel(x, y) != RGB(0, 255, 0)) {
          EXPECT_TRUE(inside) << x << "," << y;
          ++n;
        }
      }
    return n;
  }
};

TEST_F(CheckBoxDrawing, CheckBoxStaysInItsSquareAndTicksWhenChecked) {
  VodDrawCheckBox(5, 5, canvas, false, clNone, true);
  // Unchecked, the box covers all 169 pixels of its square.
  EXPECT_EQ(Drawn(), 13 * 13);
  EXPECT_EQ(Pixel(11, 11), ColorToRGB(clWindow));
  VodDrawCheckBox(5, 5, canvas, true, clNone, true);
  EXPECT_EQ(Pixel(10, 13), ColorToRGB(clWindowText));  // on the tick
  EXPECT_EQ(canvas.Pen().Color(), clRed);  // the caller's pen and brush are back
  EXPECT_EQ(canvas.Brush().Color(), clYellow);
}

TEST_F(CheckBoxDrawing, RadioButtonHasADotWhenChecked) {
  VodDrawCheckBox(5, 5, canvas, false, clNone, false);
  Drawn();
  EXPECT_EQ(Pixel(11, 11), ColorToRGB(clWindow));
  // The round button leaves the square's corner pixel in the background colour.
  EXPECT_EQ(Pixel(5, 5), RGB(0, 255, 0));  // the corner outside the circle
  VodDrawCheckBox(5, 5, canvas, true, clNone, false);
  EXPECT_EQ(Pixel(11, 11), ColorToRGB(clWindowText));
}

}  // namespace
}  // namespace lt
