#pragma once
// The recorder header, memory image and sleep goal of the recording in use, kept while a road
// puts another recorder's in their place (a download, an image file, a decode that rewrites
// the header) and put back when that road makes no recording of them. What reads them next
// (the file summary, a Save that writes the header as the data file's first area, the sleep
// derivations) then reads the recording's own. An image the road replaces is taken out, not
// copied: however large, it is held once.

#include <cstdint>
#include <vector>

#include "recordings/recorder_header.h"

namespace lt {

class KeptRecorderImage {
public:
  // Replaced: the road puts another image in place, and RecorderImage is left empty for it.
  // Read: the road decodes the image in place; it stays there and only the rest is kept.
  enum class Image { Replaced, Read };

  explicit KeptRecorderImage(Image image);
  KeptRecorderImage(const KeptRecorderImage&) = delete;
  KeptRecorderImage& operator=(const KeptRecorderImage&) = delete;

  // RecorderHeader, SleepGoalHours and (when taken out) RecorderImage as they were kept; once.
  void PutBack();

private:
  RecorderHeaderRecord header_;
  float sleepGoal_;
  bool imageTaken_;
  std::vector<std::uint8_t> image_;
};

}  // namespace lt
