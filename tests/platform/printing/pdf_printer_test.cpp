// The printer of PDF files: every document and every page starts from a clean canvas,
// whatever the one before left on it.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/printing/printer.h"
#include "support/printed_pdf.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// Leaves everything a drawing can change changed: mapping, clip, pen, brush, font.
void LeaveAMess(TCanvas& c) {
  c.SetMapMode(MM_ANISOTROPIC);
  c.SetWindowExtEx(10, 10);
  c.SetViewportExtEx(100, 100);
  c.SaveClip();
  c.ExtSelectClipRgn(TCanvas::RectRegion(0, 0, 20, 20), RGN_AND);
  c.Pen().SetColor(clRed);
  c.Pen().SetWidth(3);
  c.Brush().SetColor(clBlue);
  c.Font().SetPixelsPerInch(ScreenPixelsPerInch);
  c.Font().SetName("Times New Roman");
  c.Rectangle(1, 1, 30, 30);
  c.TextOut(1, 1, "mess");
}

// A page as a new canvas draws it: a frame and a word.
void DrawThePage(TCanvas& c) {
  c.Rectangle(1000, 1000, 6000, 3000);
  c.Font().SetSize(20);
  c.TextOut(1200, 1200, "Page");
}

TEST(PdfPrinter, EveryDocumentAndPageStartsFromACleanCanvas) {
  test::ScopedTempDir dir;
  const std::string file = dir.file("printed.pdf");
  const std::unique_ptr<TPrinter> printer = MakePdfPrinter(file);
  auto print = [&](const std::string& name, const std::function<void(TCanvas&)>& pages) {
    printer->BeginDoc();
    pages(printer->Canvas());
    printer->EndDoc();
    std::filesystem::rename(file, dir.file(name));
    return test::ReadPdfPictures(dir.file(name), 36);
  };
  const std::vector<QImage> clean = print("clean.pdf", DrawThePage);
  ASSERT_EQ(clean.size(), 1u);
  print("mess.pdf", LeaveAMess);
  const std::vector<QImage> after = print("after.pdf", [&](TCanvas& c) {
    EXPECT_EQ(c.GetMapMode(), MM_TEXT);
    EXPECT_FALSE(c.ClipRegion().has_value());
    EXPECT_EQ(c.Font().PixelsPerInch(), printer->PixelsPerInchY());
    DrawThePage(c);
    LeaveAMess(c);
    printer->NewPage();
    EXPECT_EQ(c.Pen().Width(), 1);
    DrawThePage(c);
  });
  ASSERT_EQ(after.size(), 2u);
  EXPECT_TRUE(after[0] == clean[0]);
  EXPECT_TRUE(after[1] == clean[0]);
}

}  // namespace
}  // namespace lt
