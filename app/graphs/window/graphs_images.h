#pragma once
// ImageList1 of the chart window: the pictures of its toolbar and speed buttons, painted
// once for the process (every chart window shares them) and looked up by their image
// index, as the buttons name them.

#include <QIcon>

namespace lt {

// Image indices beside the bar/line pair (kBarModeImage 52, kLineModeImage 50).
enum GraphsImageIndex : int {
  kImageBeginning = 0,
  kImagePageBack = 1,
  kImagePageForward = 2,
  kImageEnd = 3,
  kImageCursorLeftFast = 4,
  kImageJumpLeft = 5,
  kImageCursorLeft = 6,
  kImageCursorRight = 7,
  kImageJumpRight = 8,
  kImageCursorRightFast = 9,
  kImageInsertMarker = 10,
  kImageClearMarkers = 11,
  kImageZoomOnMarkers = 12,
  kImageDeleteMarker = 13,
  kImageStartAtCursor = 14,
  kImageZoomIn = 15,
  kImageZoomOut = 16,
  kImageShowDay = 17,
  kImageShowAll = 18,
  kImageResetGraph = 19,
  kImageNote = 20,
  kImageSearchBack = 21,
  kImageSearchForward = 22,
  kImageScaleUp = 23,
  kImageScaleDown = 24,
  kImageRestVault = 25,
  kImageFast = 26,
  kImageLifeOffset = 27,
  kImagePrinterSetup = 28,
  kImageCopy = 29,
  kImagePrint = 30,
};

// Side of every image, in pixels.
inline constexpr int kGraphsImageSize = 20;

// The picture of an image index; a blank one for an index that has none.
QIcon GraphsImage(int index);

}  // namespace lt
