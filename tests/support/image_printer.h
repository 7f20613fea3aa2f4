#pragma once
// A printer whose pages are images, installed for the lifetime of the object: tests
// print without a printer and look at the pixels and at the calls made.

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "platform/printing/printer.h"

namespace lt::test {

class ImagePrinter : public TPrinter {
public:
  // A portrait page of Width x Height pixels at the given resolution.
  ImagePrinter(int Width, int Height, int DpiX = 600, int DpiY = 600);
  ~ImagePrinter() override;
  ImagePrinter(const ImagePrinter&) = delete;
  ImagePrinter& operator=(const ImagePrinter&) = delete;

  // Makes PageWidth and PageHeight raise EPrinter (no printer to ask).
  bool NoPageSize = false;
  // Makes BeginDoc raise EPrinter.
  bool FailBeginDoc = false;
  // The finished pages, and every document call in order ("BeginDoc", "NewPage",
  // "EndDoc", "Abort"); the job title at BeginDoc.
  std::vector<QImage> Pages;
  std::vector<std::string> Calls;
  std::string JobTitle;

  TPrinterOrientation Orientation() const override { return FOrientation; }
  void SetOrientation(TPrinterOrientation Value) override;
  int PageWidth() const override;
  int PageHeight() const override;
  int PixelsPerInchX() const override { return FDpiX; }
  int PixelsPerInchY() const override { return FDpiY; }
  TCanvas& Canvas() override { return FCanvas; }
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  bool Printing() const override { return FPainter != nullptr; }
  bool Aborted() const override { return FAborted; }

private:
  void StartPage();
  void FinishPage();

  int FWidth, FHeight, FDpiX, FDpiY;
  TPrinterOrientation FOrientation = poPortrait;
  QImage FPage;
  std::unique_ptr<QPainter> FPainter;
  TCanvas FCanvas;
  bool FAborted = false;
  TPrinter* FPrevious;
};

}  // namespace lt::test
