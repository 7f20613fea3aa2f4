#pragma once
// The system clipboard as the class library offers it: text, bitmaps and metafiles.
// A metafile goes on as the vector picture ("application/x-qt-picture", QPicture's own
// format) together with its image, so programs that take only images can paste it.

#include <string>

namespace lt {

class TBitmap;
class TMetafile;

// The clipboard format of a vector picture.
inline constexpr const char* CF_PICTURE_MIME = "application/x-qt-picture";

class TClipboard {
public:
  void Assign(const TMetafile& Metafile);
  void Assign(const TBitmap& Bitmap);
  void SetAsText(const std::string& Text);
  std::string AsText() const;
  void Clear();
};

TClipboard& Clipboard();

}  // namespace lt
