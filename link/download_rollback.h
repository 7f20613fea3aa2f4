#pragma once
// What a download replaces (the recorder header, the memory image and the sleep goal), kept so
// that it can be put back: after a download that failed, and after one whose image a road that
// decodes must refuse, the recording in use keeps the header and image it came with. The
// downloads themselves take any image within their size limit, so that "Download to Binary"
// can save what a recorder holds even when there is nothing to decode in it.

#include <cstdint>
#include <functional>
#include <vector>

#include "recordings/recorder_header.h"

namespace lt {

class DownloadRollback {
public:
  DownloadRollback();
  void PutBack() const;

private:
  RecorderHeaderRecord header_;
  std::vector<std::uint8_t> image_;
  float sleepGoal_;
};

// Runs download (0 on success) for a road that decodes what it brings. Its image is judged as
// decoding judges it (a channel or a reaction test to decode, a recording within the memory
// budget) before the road lets go of the recording in use: a refused one is told, as the
// decoder tells it, and what the download replaced is put back. 0 when an image is in place
// to be decoded.
int DownloadForDecoding(const std::function<int()>& download);

}  // namespace lt
