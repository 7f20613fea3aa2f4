/*
 * Snapshots what a download replaces and decides whether the new image stays: the constructor
 * copies the recorder header, memory image and sleep goal, and PutBack writes those copies back
 * into the globals.
 */
#include "link/download_rollback.h"

#include "recordings/decode/recorder_image.h"
#include "recordings/recording_budget.h"
#include "recordings/sleep/sleep_goal.h"

namespace lt {

DownloadRollback::DownloadRollback() : header_(RecorderHeader), image_(RecorderImage), sleepGoal_(SleepGoalHours) {}

void DownloadRollback::PutBack() const {
  RecorderHeader = header_;
  RecorderImage = image_;
  SleepGoalHours = sleepGoal_;
}

int DownloadForDecoding(const std::function<int()>& download) {
  // Taken before the download runs, so that it holds the state the download is about to overwrite.
  const DownloadRollback before;
  if (const int result = download(); result != 0) return result;
  if (!RefuseImage(RecorderHeader, RecorderImage)) return 0;
  // Restored only when RefuseImage turns down the new image.
  before.PutBack();
  return 1;
}

}  // namespace lt
