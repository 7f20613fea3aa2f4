#pragma once
// Bitmaps the program carries as resources (the editors' pictures of series and tools),
// found by name.

#include <string>

namespace lt {

class TBitmap;
class TObject;

// Loads the resource bitmap Name1, else Name2 (":/bitmaps/<name>.bmp" or ".png" among
// the program's resources); false, and Bitmap unchanged, when neither is there.
bool VodLoadBitmap(TBitmap& Bitmap, const std::string& Name1, const std::string& Name2);

// The editor's picture of Object: the bitmap named after its class, else the one named
// after its parent class (a series type without a picture of its own shows its parent's).
bool VodGetBitmapEditor(const TObject& Object, TBitmap& Bitmap);

}  // namespace lt
