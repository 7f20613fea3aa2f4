// Printing of a panel: the page rectangle from the print margins and the drawing of the
// chart into part of a page, scaled from the panel's own pixel size.
#include <QGuiApplication>
#include <QScreen>

#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/panel/finally.h"
#include "platform/printing/printer.h"

namespace lt {

TRect TCustomVodPanel::ChartPrintRect() {
  if (PrintProportional) PrintMargins = CalcProportionalMargins();
  TPrinter& printer = Printer();
  const int pw = printer.PageWidth();
  const int ph = printer.PageHeight();
  auto part = [](int Size, int Percent) { return Round(Size * static_cast<double>(Percent) / 100.0); };
  return {part(pw, PrintMargins.Left), part(ph, PrintMargins.Top), pw - part(pw, PrintMargins.Right),
          ph - part(ph, PrintMargins.Bottom)};
}

TRect TCustomVodPanel::CalcProportionalMargins() {
  const TRect c = GetRectangle();
  const int cw = c.Width();
  const int ch = c.Height();
  TPrinter& printer = Printer();
  int pw, ph;
  double d = 1.0;
  try {
    pw = printer.PageWidth();
    ph = printer.PageHeight();
    if (printer.PixelsPerInchY() != 0) d = static_cast<double>(printer.PixelsPerInchX()) / printer.PixelsPerInchY();
  } catch (const EPrinter&) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    pw = screen ? screen->size().width() : 1;
    ph = screen ? screen->size().height() : 1;
  }
  // The margin that leaves 70 % of the page's other side to the chart.
  auto margin = [d](int A, int B, double Ratio) {
    return Round(100.0 * (B - 0.7 * A * Ratio * d) / B) / 2;
  };
  if (cw > ch) {
    const int t = margin(pw, ph, static_cast<double>(ch) / cw);
    return {15, t, 15, t};
  }
  const int t = ch == 0 ? 15 : margin(ph, pw, static_cast<double>(cw) / ch);
  return {t, 15, t, 15};
}

void TCustomVodPanel::Print() { PrintRect(ChartPrintRect()); }

namespace {

void PrintOriented(TCustomVodPanel& Panel, TPrinterOrientation Orientation) {
  TPrinter& printer = Printer();
  const TPrinterOrientation old = printer.Orientation();
  printer.SetOrientation(Orientation);
  Finally restore([&] { printer.SetOrientation(old); });
  Panel.Print();
}

}  // namespace

void TCustomVodPanel::PrintPortrait() { PrintOriented(*this, poPortrait); }

void TCustomVodPanel::PrintLandscape() { PrintOriented(*this, poLandscape); }

void TCustomVodPanel::PrintRect(const TRect& R) {
  const bool oldRepaint = AutoRepaint;
  AutoRepaint = false;
  TPrinter& printer = Printer();
  Finally restore([&] {
    AutoRepaint = oldRepaint;
    Invalidate();
  });
  if (!Name().empty()) printer.Title = Name();
  printer.BeginDoc();
  try {
    PrintPartial(R);
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    if (printer.Printing()) printer.EndDoc();
    throw;
  }
}

void TCustomVodPanel::PrintPartial(const TRect& R) { PrintPartialCanvas(&Printer().Canvas(), R); }

void TCustomVodPanel::PrintPartialCanvas(TCanvas* ACanvas, const TRect& Rect) {
  TRect r = OrientRectangle(Rect);
  const TRect c = GetRectangle();
  // The panel's logical size (smaller by PrintResolution percent) maps onto the view.
  const int lw = std::max(c.Width() - MulDiv(c.Width(), PrintResolution, 100), 1);
  const int lh = std::max(c.Height() - MulDiv(c.Height(), PrintResolution, 100), 1);
  const int vw = r.Width();
  const int vh = r.Height();
  // Nothing fits into an empty view; scaling onto it would divide by zero.
  if (vw == 0 || vh == 0) return;
  r = {MulDiv(r.Left, lw, vw), MulDiv(r.Top, lh, vh), MulDiv(r.Right, lw, vw), MulDiv(r.Bottom, lh, vh)};

  const int oldMode = ACanvas->SetMapMode(MM_ANISOTROPIC);
  ACanvas->SetWindowOrgEx(0, 0);
  ACanvas->SetWindowExtEx(lw, lh);
  ACanvas->SetViewportExtEx(vw, vh);
  ACanvas->SetViewportOrgEx(0, 0);
  // Logical units are the panel's screen pixels: fonts are sized in them too, so text
  // scales with everything else instead of taking the device's resolution.
  const int oldPixelsPerInch = ACanvas->Font().PixelsPerInch();
  ACanvas->Font().SetPixelsPerInch(ScreenPixelsPerInch);
  Printing = true;
  const bool clipped = CanClip();
  Finally finish([&] {
    if (clipped) UnClipCanvas(*ACanvas);
    Printing = false;
    ACanvas->Font().SetPixelsPerInch(oldPixelsPerInch);
    ACanvas->SetMapMode(oldMode);
  });
  if (clipped) ClipCanvas(*ACanvas, r);
  if (OnBeforePrint) OnBeforePrint(this, ACanvas, r);
  DrawToMetaCanvas(ACanvas, r);
}

}  // namespace lt
