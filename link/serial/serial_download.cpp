#include "link/serial/serial_download.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "link/operation_progress.h"
#include "link/serial/block_receive.h"
#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_waits.h"
#include "link/serial/sio.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recording_budget.h"

namespace lt {

namespace {

// The most blocks a download takes: the one that passes the 2 MB limit is the last.
constexpr std::size_t kMaxBlocks = kDownloadByteLimit / kDataFrameBlock + 1;

void Warn(const char* text) { MessageDlg(text, MessageKind::Warning, MessageButtons::Ok); }

void Status(OperationProgress& window, const char* text) { window.Status(text, 0); }

int ErrorEnd(OperationProgress& window) {
  SioPutc(ActiveCommPort, kCan);
  Warn("Zidiravez Download Error");
  window.Close();
  DebugLog.Log(" Download Error", 1);
  return 1;
}

int AbortEnd(OperationProgress& window) {
  window.Close();
  DebugLog.Log("Download Aborted", 1);
  Warn("Download Aborted");
  return ErrorEnd(window);
}

// A transfer that stopped because Abort was pressed ends as an abort.
int TransferFailed(OperationProgress& window) { return DownloadAbort ? AbortEnd(window) : ErrorEnd(window); }

int RefuseHeader(OperationProgress& window, const char* text) {
  DebugLog.Log(text, 1);
  Warn(text);
  return ErrorEnd(window);
}

}  // namespace

int DownloadRecorderMemory() {
  DebugLog.Log("Starting Download", 1);
  if (MessageDlg("Prepare Unit for Download", MessageKind::Confirmation, MessageButtons::OkCancel) != mrOk) {
    DebugLog.Log(" Download Aborted", 1);
    return 1;
  }
  OperationProgress& window = progress();
  window.Begin("Downloading Unit", "Records Downloaded", 1);

  Status(window, "Searching for Marker");
  FlushReceive();
  if (WaitForByte(kMarkerByte) != 0) return ErrorEnd(window);

  Status(window, "Sending Download Command");
  DelayMs(100);
  DebugLog.Log("Send Xmodem command", 1);
  SioPutc(ActiveCommPort, kNak);

  Status(window, "Reading Header");
  DebugLog.Log("Reading Header", 3);
  if (WaitForByte(kSoh) != 0) {
    FlushReceive();
    Status(window, "Retrying download command");
    DebugLog.Log("Retry Xmodem command", 3);
    SioPutc(ActiveCommPort, kNak);
    if (WaitForByte(kSoh) != 0) return ErrorEnd(window);
  }

  // The header in use changes only when the whole download has succeeded.
  std::array<std::uint8_t, kHeaderFrameBlock> block{};
  if (ReceiveHeaderBlock(block.data()) != 0) return TransferFailed(window);
  Status(window, "Reading Data");
  DebugLog.Log("Reading Data", 3);
  RecorderHeaderRecord header = RecorderHeader;
  DecodeRecorderHeader(block.data(), block.size(), header);
  switch (CheckRecorderHeader(header)) {
    case HeaderCheckResult::Corrupt: return RefuseHeader(window, "Corrupted Header");
    case HeaderCheckResult::NoRecordingMode: return RefuseHeader(window, "No Zidiravez mode detected.");
    case HeaderCheckResult::Empty: return RefuseHeader(window, "Zidiravez is empty");
    case HeaderCheckResult::Ok: break;
  }

  // Room for the blocks the header announces: its pages and the page in progress.
  std::vector<std::uint8_t> image;
  try {
    image.resize(std::min<std::size_t>(header.PageCount + 1u, kMaxBlocks) * kDataFrameBlock);
  } catch (const std::bad_alloc&) {
    Warn("Error Allocating Memory");
    DebugLog.Log("Error Allocating Memory", 1);
    return ErrorEnd(window);
  }

  // A unit that goes on past what its header announced is answered as usual; its extra
  // blocks are not kept.
  std::array<std::uint8_t, kDataFrameBlock> beyond{};
  std::size_t received = 0;
  int blocks = 0;
  DelayMs(35);
  SioPutc(ActiveCommPort, kAck);
  std::uint64_t acknowledgedUs = WaitClockUs();
  for (;;) {
    // The leading byte is read 35 ms after the acknowledgement; the count is shown meanwhile.
    window.SetPosition(blocks, header.PageCount + 1);
    DelayMsFrom(acknowledgedUs, 35);
    bool timedOut = false;
    const std::uint8_t lead = GetByteTimeout(timedOut);
    if (timedOut) return TransferFailed(window);
    // The unit's end is taken even when Abort came after the last block.
    if (lead == kEot) {
      SioPutc(ActiveCommPort, kAck);
      break;
    }
    if (DownloadAbort) return AbortEnd(window);
    const bool kept = received + kDataFrameBlock <= image.size();
    if (!kept && received == image.size()) DebugLog.Log("Unit sent more blocks than its header announced", 1);
    // Any other leading byte is taken as SOH.
    if (ReceiveDataBlock(kept ? image.data() + received : beyond.data()) != 0) return TransferFailed(window);
    SioPutc(ActiveCommPort, kAck);
    acknowledgedUs = WaitClockUs();
    ++blocks;
    received += kDataFrameBlock;
    const bool limitReached = received > kDownloadByteLimit;
    if (DownloadAbort) return AbortEnd(window);
    if (limitReached) break;
  }

  image.resize(std::min(received, image.size()));
  window.Close();
  RecorderHeader = header;
  RecorderImage = std::move(image);
  Warn("You May remove unit");
  DebugLog.Log(" Download Completed", 1);
  return 0;
}

int DownloadOverSerial() {
  const int port = ActiveCommPort;
  if (const int reset = SioReset(port, 2048, 1024); reset != 0) {
    // Told before the user is asked to prepare the unit: nothing could answer on this port.
    const std::string text =
        reset == kSioBadPort ? FormatText("COM%d is not a serial port of this program.", port + 1) : SioOpenFailureText(port);
    DebugLog.Log(text, 1);
    MessageDlg(text, MessageKind::Error, MessageButtons::Ok);
    DirectCommMode = 0;  // the reset has closed a port that direct-comm mode held
    return 1;
  }
  SioBaud(port, 115200);
  SioDTR(port, 'S');
  SioRTS(port, 'S');
  DebugLog.Log("Download", 1);
  const int result = DownloadRecorderMemory();
  SioDTR(port, 'C');
  SioRTS(port, 'C');
  SioDone(port);
  DirectCommMode = 0;
  return result;
}

}  // namespace lt
