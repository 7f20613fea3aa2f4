#pragma once
// A vector picture of drawing operations (the platform's metafile), recorded through a
// metafile canvas. On this platform it is a QPicture, which has one format: "enhanced"
// is kept as a flag only.

#include <QPicture>

#include <memory>
#include <string>

#include "platform/classes/exceptions.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace lt {

class TMetafile : public TGraphic {
public:
  TMetafile() = default;
  TMetafile(const TMetafile& Other);

  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int Value) { FWidth = Value; }
  void SetHeight(int Value) { FHeight = Value; }
  bool Enhanced() const { return FEnhanced; }
  void SetEnhanced(bool Value) { FEnhanced = Value; }
  const QPicture& Picture() const { return FPicture; }

  // Plays the picture scaled into Rect.
  void Draw(TCanvas& ACanvas, const TRect& Rect) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  void Assign(const TPersistent* Source) override;

  // The picture played onto a white image of its own size.
  QImage ToImage() const;
  // Writes the picture to a file; EFCreateError when the file cannot be written.
  void SaveToFile(const std::string& FileName) const;

private:
  friend class TMetafileCanvas;
  int FWidth = 0;
  int FHeight = 0;
  bool FEnhanced = true;
  QPicture FPicture;
};

// The canvas that records into a metafile; the recording is stored when it goes.
class TMetafileCanvas : public TCanvas {
public:
  explicit TMetafileCanvas(TMetafile& Metafile);
  ~TMetafileCanvas() override;

private:
  TMetafile& FMetafile;
  QPicture FRecording;
  std::unique_ptr<QPainter> FPainter;
};

// A file that cannot be created.
class EFCreateError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace lt
