/*
 * Keeps the recording in use aside while download runs, and puts it back unless an image that
 * decoding accepts arrived.
 */
#include "link/download_for_decoding.h"

#include "recordings/decode/image_refusals.h"
#include "recordings/decode/kept_recorder_image.h"
#include "recordings/decode/recorder_image.h"

namespace lt {

int DownloadForDecoding(const std::function<int()>& download) {
  KeptRecorderImage before(KeptRecorderImage::Image::Replaced);
  int result = download();
  // A refused image turns a successful download into 1.
  if (result == 0 && RefuseImage(RecorderHeader, RecorderImage)) result = 1;
  if (result != 0) before.PutBack();
  return result;
}

}  // namespace lt
