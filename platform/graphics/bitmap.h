#pragma once
// Pictures a canvas can draw: the graphic base, the 24-bit bitmap over a QImage, and
// the picture holder that owns one graphic.

#include <QImage>

#include <cstdint>
#include <memory>

#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/types.h"

namespace lt {

class TCanvas;

class TGraphic : public TGraphicsObject {
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  // Draws the graphic stretched into Rect (Right and Bottom excluded).
  virtual void Draw(TCanvas& ACanvas, const TRect& Rect) const = 0;
  // A copy of the same class.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  // Drawn without the pixels of its transparent colour (a bitmap's bottom-left pixel).
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

protected:
  bool FTransparent = false;
};

enum TPixelFormat { pf24bit };

// A bitmap of 24-bit rows in blue, green, red byte order. New pixels are white.
// While a canvas draws on it the pixels are held as 32-bit words, which QPainter draws
// on about ten times faster; ScanLine turns them back into 24-bit rows.
class TBitmap : public TGraphic {
public:
  TBitmap();
  TBitmap(int AWidth, int AHeight);
  ~TBitmap() override;

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int Value) { SetSize(Value, Height()); }
  void SetHeight(int Value) { SetSize(Width(), Value); }
  // Keeps the pixels of the old top-left area; sizes below 0 count as 0.
  void SetSize(int AWidth, int AHeight);
  TPixelFormat PixelFormat() const { return pf24bit; }
  void SetPixelFormat(TPixelFormat) {}

  // The canvas that draws on this bitmap.
  TCanvas& Canvas();
  // Start of pixel row Row (3 bytes per pixel: blue, green, red). Drawing of the canvas
  // is finished first, so the row shows everything drawn so far.
  std::uint8_t* ScanLine(int Row);
  const std::uint8_t* ScanLine(int Row) const;

  // The pixels, for the canvas and for copies out (drawing finished first), in 24 or 32
  // bits a pixel. Change the size only through SetSize or SetImage.
  QImage& Image();
  const QImage& Image() const;

  // Takes a copy of Image, converted to 24 bits.
  void SetImage(const QImage& Image);

  void Draw(TCanvas& ACanvas, const TRect& Rect) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  void Assign(const TPersistent* Source) override;

private:
  void FinishDrawing() const;
  // Drawing finished and the pixels in 24-bit rows.
  void MakeRows() const;

  // Kept apart from the image: an image with no rows has no width either.
  int FWidth = 0;
  int FHeight = 0;
  mutable QImage FImage;
  std::unique_ptr<TCanvas> FCanvas;
};

// Holds one graphic of any class; made empty.
class TPicture : public TGraphicsObject {
public:
  TPicture();
  ~TPicture() override;
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Takes a copy of Value (none: empties the picture).
  void SetGraphic(const TGraphic* Value);
  // The graphic as a bitmap, made (empty) when the picture holds none or another class.
  TBitmap& Bitmap();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  void Assign(const TPersistent* Source) override;

private:
  std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace lt
