// Off-screen renderings of a panel: metafiles, bitmaps, files and the clipboard.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "charting/panel/anti_alias.h"
#include "platform/clipboard.h"
#include "platform/graphics/metafile.h"
#include "support/temp_dir.h"
#include "test_panel.h"

namespace lt {
namespace {

using test::TestPanel;

// A panel that draws a blue square at the top-left of its chart bounds.
struct SquarePanel : TestPanel {
  SquarePanel() {
    // With no outer bevel, the pixel checks below see only the blue square and the back colour,
    // with no frame drawn at the panel's edge.
    SetBevelOuter(bvNone);
    OnInternalDraw = [this](const TRect& R) {
      // Records whether the canvas was in metafile mode while the chart drew, so
      // MetafileOfTheChart can check that VodCreateMetafile turns the flag on for the drawing. The
      // reference dynamic_cast throws std::bad_cast if the panel's canvas is not a TVodCanvas3D.
      SeenMetafiling = dynamic_cast<TVodCanvas3D&>(Canvas()).Metafiling;
      Canvas().CanvasBrush->SetStyle(bsSolid);
      Canvas().CanvasBrush->SetColor(clBlue);
      // The square covers pixels 0 to 9 on each axis from the chart's top-left, so (4,4) and (5,5)
      // fall inside it and (20,20) or (100,100) fall outside.
      Canvas().FillRect({R.Left, R.Top, R.Left + 10, R.Top + 10});
    };
  }
  bool SeenMetafiling = false;
};

TEST(PanelExport, MetafileOfTheChart) {
  SquarePanel panel;
  // The first argument asks for an enhanced picture, and the 40 x 30 rectangle sets the picture's
  // size, as the next three checks show.
  auto meta = panel.VodCreateMetafile(true, {0, 0, 40, 30});
  EXPECT_EQ(meta->Width(), 40);
  EXPECT_EQ(meta->Height(), 30);
  EXPECT_TRUE(meta->Enhanced());
  EXPECT_TRUE(panel.SeenMetafiling);
  // Once the metafile exists the flag must be off again, so that later screen paints do not draw
  // as if into a metafile.
  EXPECT_FALSE(dynamic_cast<TVodCanvas3D&>(panel.Canvas()).Metafiling);
  const QImage image = meta->ToImage();
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
  // (20,20) is past the 10 x 10 square, so the metafile shows a white background there, not the
  // panel's own colour.
  EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
  // An empty rectangle still gives a picture of 1 x 1.
  auto empty = panel.VodCreateMetafile(false, {5, 5, 5, 5});
  EXPECT_EQ(empty->Width(), 1);
  EXPECT_EQ(empty->Height(), 1);
  EXPECT_FALSE(empty->Enhanced());
}

TEST(PanelExport, ClipboardAlwaysGetsTheVectorPictureAndItsImage) {
  SquarePanel panel;
  for (bool enhanced : {false, true}) {
    // Clearing on each pass makes sure the second pass cannot succeed on data left by the first.
    Clipboard().Clear();
    panel.CopyToClipboardMetafile(enhanced);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(CF_PICTURE_MIME)) << enhanced;
    EXPECT_FALSE(data->data(CF_PICTURE_MIME).isEmpty());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // Whichever kind of picture is asked for, the image put beside it has the panel's full default
    // size of 400 x 250.
    EXPECT_EQ(image.size(), QSize(400, 250));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
  }
}

TEST(PanelExport, BitmapsOnTheirBackColour) {
  SquarePanel panel;
  panel.SetColor(clYellow);
  // With no arguments the bitmap takes the panel's own colour (yellow here) and its full size.
  auto own = panel.VodCreateBitmap();
  EXPECT_EQ(own->Width(), 400);
  EXPECT_EQ(own->Height(), 250);
  EXPECT_EQ(own->Image().pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(own->Image().pixel(100, 100), qRgb(255, 255, 0));
  // (20,15) lies outside the square but inside the 30 x 20 area, so it shows the white given here
  // and not the panel's yellow.
  auto white = panel.VodCreateBitmap(clWhite, {0, 0, 30, 20});
  EXPECT_EQ(white->Image().pixel(20, 15), qRgb(255, 255, 255));
  // The screen buffer is kept.
  EXPECT_TRUE(panel.GetBufferedDisplay());
}

TEST(PanelExport, AntialiasSoftensTheEdgesOfTheDrawing) {
  SquarePanel panel;
  panel.SetColor(clYellow);
  // The softened copy keeps the panel's size, so pixel positions can be compared with the
  // unsoftened drawing.
  auto soft = VodAntiAlias(panel);
  ASSERT_EQ(soft->Width(), 400);
  ASSERT_EQ(soft->Height(), 250);
  EXPECT_EQ(soft->Image().pixel(4, 4), qRgb(0, 0, 255));        // inside the square
  EXPECT_EQ(soft->Image().pixel(100, 100), qRgb(255, 255, 0));  // far from it
  // Column 9 is the square's last column. Once softened it is no longer pure blue but mixed with
  // the yellow beside it, so both its red and its blue are above zero.
  const QRgb edge = soft->Image().pixel(9, 4);                  // its last column
  EXPECT_NE(edge, qRgb(0, 0, 255));
  EXPECT_GT(qBlue(edge), 0);
  EXPECT_GT(qRed(edge), 0);
}

TEST(PanelExport, BitmapOnTheClipboardAndInGraphics) {
  SquarePanel panel;
  // Only the 30 x 20 rectangle goes to the clipboard, as the image size check shows.
  panel.CopyToClipboardBitmap({0, 0, 30, 20});
  const QImage image = QGuiApplication::clipboard()->image();
  EXPECT_EQ(image.size(), QSize(30, 20));
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
  TBitmap bitmap;
  // Assigning a panel to a bitmap or a picture gives the whole 400-pixel-wide chart.
  bitmap.Assign(&panel);
  EXPECT_EQ(bitmap.Width(), 400);
  EXPECT_EQ(bitmap.Image().pixel(5, 5), qRgb(0, 0, 255));
  TPicture picture;
  picture.Assign(&panel);
  EXPECT_EQ(picture.Width(), 400);
  TBrush notAGraphic;
  // A brush cannot take a panel's picture, so Assign throws EConvertError instead of quietly doing
  // nothing.
  EXPECT_THROW(notAGraphic.Assign(&panel), EConvertError);
}

TEST(PanelExport, Files) {
  test::ScopedTempDir dir;
  SquarePanel panel;
  panel.SaveToBitmapFile(dir.file("chart.bmp"));
  QImage bmp(QString::fromStdString(dir.file("chart.bmp")));
  EXPECT_EQ(bmp.size(), QSize(400, 250));
  EXPECT_EQ(bmp.pixel(5, 5), qRgb(0, 0, 255));
  panel.SaveToBitmapFile(dir.file("part.bmp"), {0, 0, 20, 10});
  EXPECT_EQ(QImage(QString::fromStdString(dir.file("part.bmp"))).size(), QSize(20, 10));
  panel.SaveToMetafile(dir.file("chart.wmf"));
  panel.SaveToMetafileEnh(dir.file("chart.emf"));
  QPicture picture;
  // Both the enhanced and the plain metafile must load back as a QPicture.
  EXPECT_TRUE(picture.load(QString::fromStdString(dir.file("chart.emf"))));
  EXPECT_TRUE(picture.load(QString::fromStdString(dir.file("chart.wmf"))));
  // Saving into a directory that does not exist throws EFCreateError, both for bitmap files and
  // for metafiles.
  EXPECT_THROW(panel.SaveToBitmapFile(dir.file("no/such/chart.bmp")), EFCreateError);
  EXPECT_THROW(panel.SaveToMetafile(dir.file("no/such/chart.wmf")), EFCreateError);
}

}  // namespace
}  // namespace lt
