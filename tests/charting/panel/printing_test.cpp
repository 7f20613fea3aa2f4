// Printing a panel: page rectangles from the margins, the scale of the printed chart,
// the document calls, failures, and the clip on paper.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

#include "charting/canvas/vod_font.h"
#include "charting/core/rounding.h"
#include "support/image_printer.h"
#include "test_panel.h"

namespace lt {
namespace {

using test::ImagePrinter;
using test::TestPanel;

// A panel whose drawing fills its chart bounds red.
struct RedPanel : TestPanel {
  RedPanel() {
    SetBevelOuter(bvNone);
    OnInternalDraw = [this](const TRect& R) {
      Canvas().CanvasBrush->SetStyle(bsSolid);
      Canvas().CanvasBrush->SetColor(clRed);
      Canvas().FillRect({R.Left - 50, R.Top - 50, R.Right + 50, R.Bottom + 50});  // beyond R on purpose
      SeenPrinting = Printing;
    };
  }
  bool SeenPrinting = false;
};

bool Red(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) == qRgb(255, 0, 0); }

TEST(PanelPrinting, ProportionalMarginsOfALandscapePanel) {
  ImagePrinter printer(4800, 6600);
  TestPanel panel;
  EXPECT_EQ(panel.ChartPrintRect(), (TRect{720, 2244, 4080, 4356}));
  EXPECT_EQ(panel.PrintMargins, (TRect{15, 34, 15, 34}));
}

TEST(PanelPrinting, ProportionalMarginsFollowShapeAndResolution) {
  struct Case {
    int Width, Height, DpiX, DpiY;
    TRect Expected;
  } cases[] = {
      // Portrait panel: left and right computed, 15 % top and bottom.
      {250, 400, 600, 600, {20, 15, 20, 15}},
      // Wider pixels than tall: d = 2 halves the room the chart may take.
      {400, 250, 600, 300, {15, 18, 15, 18}},
      // Square counts as portrait.
      {300, 300, 600, 600, {2, 15, 2, 15}},
  };
  for (const Case& c : cases) {
    ImagePrinter printer(4800, 6600, c.DpiX, c.DpiY);
    TestPanel panel;
    panel.SetBounds(0, 0, c.Width, c.Height);
    EXPECT_EQ(panel.CalcProportionalMargins(), c.Expected) << c.Width << "x" << c.Height;
  }
}

TEST(PanelPrinting, WithoutAPrinterTheScreenGivesTheProportions) {
  ImagePrinter printer(4800, 6600, 600, 300);
  printer.NoPageSize = true;
  TestPanel panel;
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // The printer's resolution is not asked either: d = 1.
  const int t = Round(100.0 * (screen.height() - 0.7 * screen.width() * 0.625) / screen.height()) / 2;
  EXPECT_EQ(panel.CalcProportionalMargins(), (TRect{15, t, 15, t}));
}

TEST(PanelPrinting, FixedMarginsAreUsedAsTheyStand) {
  ImagePrinter printer(1000, 2000);
  TestPanel panel;
  panel.PrintProportional = false;
  panel.PrintMargins = {10, 5, 20, 25};
  EXPECT_EQ(panel.ChartPrintRect(), (TRect{100, 100, 800, 1500}));
}

TEST(PanelPrinting, PrintScalesTheLogicalPanelOntoThePage) {
  // The 800 x 500 view at (100, 200) in logical units of the 400 x 250 panel (or of
  // half of it).
  struct Case {
    int Resolution;
    TRect LogicalView;
  } cases[] = {{0, {50, 100, 450, 350}}, {50, {25, 50, 225, 175}}};
  for (const Case& c : cases) {
    ImagePrinter printer(1000, 1000);
    RedPanel panel;
    panel.PrintResolution = c.Resolution;
    panel.PrintRect({100, 200, 900, 700});
    EXPECT_EQ(panel.LastBounds, c.LogicalView) << c.Resolution;
    ASSERT_EQ(printer.Pages.size(), 1u);
    const QImage& page = printer.Pages[0];
    EXPECT_TRUE(Red(page, 101, 201));
    EXPECT_TRUE(Red(page, 898, 698));
    // Clipped to the print rectangle on paper.
    EXPECT_FALSE(Red(page, 99, 450));
    EXPECT_FALSE(Red(page, 500, 701));
    EXPECT_TRUE(panel.SeenPrinting);
    EXPECT_FALSE(panel.Printing);
  }
}

TEST(PanelPrinting, FontsKeepTheirScreenPixelsOnPaper) {
  // Logical units are screen pixels: an 8-point font is 11 of them, whatever the
  // printer's resolution, and a copy of it made while printing (as axis labels make
  // them) is as large.
  ImagePrinter printer(1000, 1000, 600, 600);
  TestPanel panel;
  int assigned = 0, copied = 0;
  panel.OnInternalDraw = [&](const TRect&) {
    TVodFont labels(nullptr);
    panel.Canvas().AssignFont(&labels);
    assigned = panel.Canvas().CanvasFont->Height();
    TVodFont copy(nullptr);
    copy.Assign(&labels);
    copied = copy.Height();
  };
  panel.PrintRect({100, 200, 900, 700});
  EXPECT_EQ(assigned, -11);
  EXPECT_EQ(copied, -11);
  EXPECT_EQ(printer.Canvas().Font().PixelsPerInch(), 600);  // given back to the printer
}

TEST(PanelPrinting, NoClipOnPaperWhenSwitchedOff) {
  ImagePrinter printer(1000, 1000);
  RedPanel panel;
  VodClipWhenPrinting = false;
  panel.PrintRect({100, 200, 900, 700});
  VodClipWhenPrinting = true;
  EXPECT_TRUE(Red(printer.Pages[0], 99, 450));
}

TEST(PanelPrinting, ADocumentNamedAfterThePanel) {
  ImagePrinter printer(1000, 1000);
  TestPanel panel;
  panel.SetName("Chart1");
  panel.Invalidations = 0;
  panel.Print();
  EXPECT_EQ(printer.Calls, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
  EXPECT_EQ(printer.JobTitle, "Chart1");
  EXPECT_TRUE(panel.AutoRepaint);
  EXPECT_EQ(panel.Invalidations, 1);  // repainted afterwards
}

TEST(PanelPrinting, AFailureAbortsTheJobAndPropagates) {
  ImagePrinter printer(1000, 1000);
  TestPanel panel;
  panel.OnInternalDraw = [&](const TRect&) {
    EXPECT_FALSE(panel.AutoRepaint);
    throw std::runtime_error("out of paper");
  };
  EXPECT_THROW(panel.Print(), std::runtime_error);
  EXPECT_EQ(printer.Calls, (std::vector<std::string>{"BeginDoc", "Abort"}));
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(panel.Printing);
  EXPECT_TRUE(panel.AutoRepaint);
  EXPECT_EQ(printer.Canvas().GetMapMode(), MM_TEXT);
}

TEST(PanelPrinting, APrinterThatCannotStartIsNotAborted) {
  ImagePrinter printer(1000, 1000);
  printer.FailBeginDoc = true;
  TestPanel panel;
  EXPECT_THROW(panel.Print(), EPrinter);
  EXPECT_EQ(printer.Calls, (std::vector<std::string>{"BeginDoc"}));
  EXPECT_TRUE(panel.AutoRepaint);
}

TEST(PanelPrinting, OrientationIsRestoredAfterPrinting) {
  ImagePrinter printer(600, 900);
  TestPanel panel;
  panel.PrintLandscape();
  EXPECT_EQ(printer.Orientation(), poPortrait);
  ASSERT_EQ(printer.Pages.size(), 1u);
  EXPECT_EQ(printer.Pages[0].size(), QSize(900, 600));
  printer.SetOrientation(poLandscape);
  panel.PrintPortrait();
  EXPECT_EQ(printer.Orientation(), poLandscape);
  EXPECT_EQ(printer.Pages[1].size(), QSize(600, 900));
}

TEST(PanelPrinting, PartialPrintingLeavesTheDocumentToTheCaller) {
  ImagePrinter printer(1000, 1000);
  RedPanel panel;
  TCanvas* seenCanvas = nullptr;
  TRect seenRect{};
  panel.OnBeforePrint = [&](TCustomVodPanel* Sender, TCanvas* Canvas, TRect& R) {
    EXPECT_EQ(Sender, &panel);
    seenCanvas = Canvas;
    seenRect = R;
  };
  printer.BeginDoc();
  panel.PrintPartial({0, 0, 400, 250});
  panel.PrintPartial({500, 500, 100, 250});  // turned the right way round
  EXPECT_TRUE(printer.Printing());
  printer.EndDoc();
  EXPECT_EQ(printer.Calls, (std::vector<std::string>{"BeginDoc", "EndDoc"}));
  EXPECT_EQ(seenCanvas, &printer.Canvas());
  EXPECT_EQ(seenRect, (TRect{100, 250, 500, 500}));
  EXPECT_TRUE(Red(printer.Pages[0], 10, 10));
  EXPECT_TRUE(Red(printer.Pages[0], 450, 300));
  EXPECT_FALSE(Red(printer.Pages[0], 450, 200));
}

TEST(PanelPrinting, AnEmptyRectanglePrintsNothing) {
  ImagePrinter printer(100, 100);
  RedPanel panel;
  printer.BeginDoc();
  panel.PrintPartial({10, 10, 10, 50});
  printer.EndDoc();
  EXPECT_EQ(panel.Draws, 0);
}

TEST(PanelPrinting, PrintingDoesNotDisturbTheScreenBuffer) {
  ImagePrinter printer(1000, 1000);
  RedPanel panel;
  QImage screen(400, 250, QImage::Format_RGB32);
  panel.render(&screen);
  panel.Print();
  // The print invalidated the cached image: the next paint draws again.
  panel.render(&screen);
  EXPECT_EQ(panel.Draws, 3);
  EXPECT_TRUE(panel.GetBufferedDisplay());
}

}  // namespace
}  // namespace lt
