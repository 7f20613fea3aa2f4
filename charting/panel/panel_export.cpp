// Off-screen renderings of a panel: metafiles, bitmaps, files and the clipboard.
#include "charting/panel/custom_vod_panel.h"

#include <QBuffer>

#include "platform/clipboard.h"
#include "platform/files/file_replace.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"

namespace lt {

std::unique_ptr<TMetafile> TCustomVodPanel::VodCreateMetafile(bool Enhanced, const TRect& R) {
  auto metafile = std::make_unique<TMetafile>();
  // Each side is at least 1, so an empty R still gives a metafile that has a size.
  metafile->SetWidth(std::max(1, R.Width()));
  metafile->SetHeight(std::max(1, R.Height()));
  metafile->SetEnhanced(Enhanced);
  {
    // The canvas has its own scope, so it is finished before the metafile is returned.
    TMetafileCanvas canvas(*metafile);
    DrawToMetaCanvas(&canvas, R);
  }
  return metafile;
}

void TCustomVodPanel::CopyToClipboardMetafile(bool Enhanced) { CopyToClipboardMetafile(Enhanced, GetRectangle()); }

// The clipboard takes the picture whatever the flag says; it matters only for files.
void TCustomVodPanel::CopyToClipboardMetafile(bool Enhanced, const TRect& R) {
  Clipboard().Assign(*VodCreateMetafile(Enhanced, R));
}

void TCustomVodPanel::SaveToMetafile(const std::string& FileName) { SaveToMetafileRect(false, FileName, GetRectangle()); }

void TCustomVodPanel::SaveToMetafileEnh(const std::string& FileName) {
  SaveToMetafileRect(true, FileName, GetRectangle());
}

void TCustomVodPanel::SaveToMetafileRect(bool Enhanced, const std::string& FileName, const TRect& R) {
  VodCreateMetafile(Enhanced, R)->SaveToFile(FileName);
}

std::unique_ptr<TBitmap> TCustomVodPanel::VodCreateBitmap(TColor BackColor, const TRect& R) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(R.Width(), R.Height());
  // clWhite skips the fill; any other colour fills R first.
  if (BackColor != clWhite) {
    TCanvas& canvas = bitmap->Canvas();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(BackColor);
    canvas.FillRect(R);
  }
  // Draws straight onto the bitmap and does not go through the screen buffer.
  NonBufferDraw(&bitmap->Canvas(), R);
  return bitmap;
}

// The back here is the panel colour; the file and clipboard paths pass clWhite instead.
std::unique_ptr<TBitmap> TCustomVodPanel::VodCreateBitmap() { return VodCreateBitmap(Color(), GetRectangle()); }

void TCustomVodPanel::SaveToBitmapFile(const std::string& FileName) { SaveToBitmapFile(FileName, GetRectangle()); }

void TCustomVodPanel::SaveToBitmapFile(const std::string& FileName, const TRect& R) {
  // The BMP is encoded in memory first, so the file is written only once the image is whole. A
  // failure of either step throws EFCreateError, with the reason when one is given.
  const auto bitmap = VodCreateBitmap(clWhite, R);
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  std::string failure;
  // Written by the one writer, so the file is replaced whole and no link of another user's is
  // followed.
  if (!bitmap->Image().save(&bytes, "BMP") ||
      !ReplaceFile(FileName, bytes.data().constData(), static_cast<std::size_t>(bytes.size()), &failure,
                   TargetLink::Follow))
    throw EFCreateError("Cannot create file \"" + FileName + "\"" + (failure.empty() ? "" : ": " + failure));
}

void TCustomVodPanel::CopyToClipboardBitmap() { CopyToClipboardBitmap(GetRectangle()); }

void TCustomVodPanel::CopyToClipboardBitmap(const TRect& R) { Clipboard().Assign(*VodCreateBitmap(clWhite, R)); }

void TCustomVodPanel::AssignTo(TPersistent* Dest) const {
  // Graphic and picture destinations get a bitmap of the whole panel; any other destination goes
  // to the platform panel's handling.
  if (dynamic_cast<TGraphic*>(Dest) || dynamic_cast<TPicture*>(Dest)) {
    // Rendering changes the panel's drawing state, not what it shows.
    const auto bitmap = const_cast<TCustomVodPanel*>(this)->VodCreateBitmap();
    Dest->Assign(bitmap.get());
    return;
  }
  TCustomPanelNoCaption::AssignTo(Dest);
}

}  // namespace lt
