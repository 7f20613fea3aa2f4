#pragma once
// A download for a road that decodes what it brings. The downloads themselves take any image
// within their size limit, so that "Download to Binary" can save what a recorder holds even
// when there is nothing to decode in it; the decoding roads judge it first.

#include <functional>

namespace lt {

// Runs download (0 on success) with the recorder header, image and sleep goal of the
// recording in use kept aside. Its image is judged as decoding judges it (a channel or a
// reaction test to decode, a recording within the memory budget) before the road lets go of
// the recording in use: a refused one is told, as the decoder tells it. After a failed or
// refused download what it replaced is put back. 0 when an image is in place to be decoded.
int DownloadForDecoding(const std::function<int()>& download);

}  // namespace lt
