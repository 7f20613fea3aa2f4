/*
 * Copies RecorderHeader and SleepGoalHours on construction and moves RecorderImage out only for
 * Replaced; PutBack restores them.
 */
#include "recordings/decode/kept_recorder_image.h"

#include <utility>

#include "recordings/decode/recorder_image.h"
#include "recordings/sleep/sleep_goal.h"

namespace lt {

KeptRecorderImage::KeptRecorderImage(Image image)
    : header_(RecorderHeader), sleepGoal_(SleepGoalHours), imageTaken_(image == Image::Replaced) {
  // std::exchange leaves RecorderImage empty for the incoming image.
  if (imageTaken_) image_ = std::exchange(RecorderImage, {});
}

void KeptRecorderImage::PutBack() {
  RecorderHeader = header_;
  SleepGoalHours = sleepGoal_;
  if (imageTaken_) RecorderImage = std::move(image_);
}

}  // namespace lt
