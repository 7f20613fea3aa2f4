/*
 * Downloads a recorder over infrared. IrdaDownloadUnit creates a KeptRecorderImage, runs
 * DownloadSteps, then closes the progress window and the link, and calls PutBack on any failure.
 * DownloadSteps connects with the user's prompts, reads the serial number and header, checks the
 * header and, in sleep-goal mode, reads the goal. It then sizes RecorderImage for the page count
 * plus one and reads each page and the final partial buffer at ImageWriteOffset. Each failure
 * after the connection shows its message through Fail and returns 1.
 */
#include "link/irda/irda_download.h"

#include <new>

#include "link/irda/irda_commands.h"
#include "link/irda/irda_connect.h"
#include "link/operation_progress.h"
#include "platform/pump.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/decode/kept_recorder_image.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/logger.h"
#include "recordings/sleep/sleep_goal.h"

namespace lt {

namespace {

// Logs, shows the message with an Ok button and always yields 1, so a failing step can return Fail
// directly.
int Fail(const char* logText, const std::string& message, MessageKind kind, int logLevel) {
  DebugLog.Log(logText, logLevel);
  MessageDlg(message, kind, MessageButtons::Ok);
  return 1;
}

bool UsableGoal(float goal) { return goal > 0.0f && goal < 24.0f; }

// Step by step until a failure; the caller closes the progress window and the link.
int DownloadSteps(IrdaLinkRecord& link) {
  if (IrdaConnectWithRetry(link) != 0) {
    MessageDlg("Download Aborted", MessageKind::Confirmation, MessageButtons::Ok);
    DebugLog.Log("Download Aborted", 3);
    return 1;
  }
  OperationProgress& window = progress();
  window.Begin("Downloading Unit", "Records Downloaded", 1);
  window.Status("Opening Channel", 0);
  DebugLog.Log("Opening Channel", 3);

  if (IrdaGetSerialNumber(link) != 0)
    return Fail("GetSerialNumber Failure", "GetSerialNumber  Failure", MessageKind::Confirmation, 1);
  DebugLog.Log("Reading Header", 2);
  if (IrdaReadHeader(link) != 0)
    return Fail("Read Header Failure", "Read Header Failure", MessageKind::Confirmation, 1);

  // The check runs before the goal is read, but its result is acted on afterwards. A failed check
  // has shown its message already, so a bad goal then adds none. A passed check with a bad goal
  // fails with its own message.
  const int check = CheckDownloadHeader(RecorderHeader);
  if (RecorderHeader.ModeFlags & kModeSleepGoal) {
    const float goal = IrdaGetSleepGoal(link);
    if (UsableGoal(goal)) SleepGoalHours = goal;
    else if (check == 0)
      return Fail(FormatText("Sleep Goal Read Failure: %.2f", double(goal)).c_str(), "Sleep Goal Read Failure",
                    MessageKind::Confirmation, 1);
  }
  if (check != 0) return 1;

  const std::uint32_t pages = RecorderHeader.PageCount;
  // One slot beyond the announced pages holds the last buffer; for example, 100 pages need 101
  // page-sized slots.
  const std::uint32_t imageBytes = (pages + 1) * kMemoryPageSize;
  if (imageBytes > kIrdaImageBufferBytes) {
    // The largest page count that still leaves room for the extra buffer slot.
    const unsigned fitting = kIrdaImageBufferBytes / kMemoryPageSize - 1;
    return Fail(FormatText("Page count %u too large", pages).c_str(),
                  FormatText("The unit reports %u memory pages; at most %u fit in the download buffer.", pages,
                             fitting),
                  MessageKind::Warning, 1);
  }
  try {
    // The image is sized and zero-filled before any page is read, so StorePage's bound admits
    // every offset up to the buffer slot.
    RecorderImage.assign(imageBytes, 0);
  } catch (const std::bad_alloc&) {
    return Fail("Error Allocating Memory", "Error Allocating Memory", MessageKind::Warning, 1);
  }

  link.ImageWriteOffset = 0;
  window.Status("Reading Data", 0);
  DebugLog.Log("Reading Data", 2);
  DebugLog.Log("IrDA DownloadUnit Start", 1);
  for (std::uint32_t page = 0; page < pages; ++page) {
    // Progress runs over pages + 1 positions, the last being the buffer read after the loop.
    // Messages are pumped before each page so DownloadAbort can change between pages.
    window.SetPosition(static_cast<int>(page), static_cast<int>(pages + 1));
    pump().processMessages();
    if (DownloadAbort) return Fail("Download Aborted", "Download Aborted", MessageKind::Warning, 1);
    if (IrdaReadEEPage(link, static_cast<int>(page)) != 0)
      return Fail("Read Data Failure", "Read Data Failure", MessageKind::Confirmation, 1);
    // The offset is advanced only after a stored page, so the buffer read lands at pages *
    // kMemoryPageSize.
    link.ImageWriteOffset += kMemoryPageSize;
  }
  if (IrdaReadEEBuffer(link) != 0)
    return Fail("Read Data Failure", "Read Data Failure", MessageKind::Confirmation, 1);
  // The count adds one page for the buffer, whose offset was not advanced.
  DebugLog.Log(FormatText("Data Bytes Read %i", static_cast<int>(link.ImageWriteOffset + kMemoryPageSize)), 1);
  DebugLog.Log("IrDA DownloadUnit Successful", 1);
  return 0;
}

}  // namespace

int CheckDownloadHeader(RecorderHeaderRecord& header) {
  // Maps each check result either to 0 or to Fail's 1 with its message.
  switch (CheckRecorderHeader(header)) {
    case HeaderCheckResult::Ok:
      return 0;
    case HeaderCheckResult::Corrupt:
      return Fail("Corrupted Header Detected", "Corrupted Header Detected", MessageKind::Warning, 1);
    case HeaderCheckResult::NoRecordingMode:
      return Fail(" No Zidiravez mode detected.", "No Zidiravez mode detected.", MessageKind::Warning, 1);
    case HeaderCheckResult::Empty:
      return Fail(" Zero Epochs stored", "Zidiravez is empty", MessageKind::Warning, 1);
  }
  // Reached only for a value outside the listed enumerators.
  return 1;
}

int IrdaDownloadUnit(IrdaLinkRecord& link) {
  DebugLog.Log("IrDA DownloadUnit Entry", 2);
  // Created before DownloadSteps changes anything. PutBack is called only when the result is
  // non-zero.
  KeptRecorderImage previous(KeptRecorderImage::Image::Replaced);

  int result = DownloadSteps(link);
  progress().Close();
  const int closed = IrdaClose(link);
  // A close failure turns a successful download into a failure, but a step's own failure code is
  // kept over the close result.
  if (result == 0) result = closed;
  if (result != 0) previous.PutBack();
  DebugLog.Log("IrDA DownloadUnit: Exit", 2);
  return result;
}

}  // namespace lt
