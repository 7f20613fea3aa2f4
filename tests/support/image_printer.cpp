/*
 * Implements a printer that draws each page into an image and installs itself through SetPrinter,
 * keeping the previous printer and putting it back on destruction. Each page is a white RGB32
 * image with a QPainter on it, lent to the canvas. NewPage and EndDoc move the page into Pages,
 * while Abort drops it. Printing is true exactly while a painter exists.
 */
#include "image_printer.h"

#include <utility>

namespace lt::test {

ImagePrinter::ImagePrinter(int Width, int Height, int DpiX, int DpiY)
    : FWidth(Width), FHeight(Height), FDpiX(DpiX), FDpiY(DpiY), FPrevious(SetPrinter(this)) {}

ImagePrinter::~ImagePrinter() {
  if (FPainter) EndDoc();
  SetPrinter(FPrevious);
}

void ImagePrinter::SetOrientation(TPrinterOrientation Value) { FOrientation = Value; }

// Landscape swaps the stored sizes: a 100 x 200 printer reports a 200 x 100 page.
int ImagePrinter::PageWidth() const {
  if (NoPageSize) throw EPrinter("There is no default printer currently selected");
  return FOrientation == poPortrait ? FWidth : FHeight;
}

int ImagePrinter::PageHeight() const {
  if (NoPageSize) throw EPrinter("There is no default printer currently selected");
  return FOrientation == poPortrait ? FHeight : FWidth;
}

void ImagePrinter::StartPage() {
  FPage = QImage(PageWidth(), PageHeight(), QImage::Format_RGB32);
  FPage.fill(Qt::white);
  FPainter = std::make_unique<QPainter>(&FPage);
  FCanvas.SetPainter(FPainter.get(), {FPage.width(), FPage.height()});
  StartPageCanvas();
}

// The canvas lets go of the painter before the painter is destroyed, and the painter ends before
// its image is moved into Pages.
void ImagePrinter::FinishPage() {
  FCanvas.ReleaseTarget();
  FPainter.reset();
  Pages.push_back(std::move(FPage));
}

void ImagePrinter::BeginDoc() {
  Calls.push_back("BeginDoc");
  if (FailBeginDoc) throw EPrinter("Printer selected is not valid");
  if (FPainter) throw EPrinter("Printing in progress");
  JobTitle = Title;
  FAborted = false;
  StartPage();
}

void ImagePrinter::NewPage() {
  Calls.push_back("NewPage");
  if (!FPainter) throw EPrinter("Printer is not currently printing");
  FinishPage();
  StartPage();
}

void ImagePrinter::EndDoc() {
  Calls.push_back("EndDoc");
  if (!FPainter) return;
  FinishPage();
}

void ImagePrinter::Abort() {
  Calls.push_back("Abort");
  FAborted = true;
  FCanvas.ReleaseTarget();
  FPainter.reset();
}

}  // namespace lt::test
