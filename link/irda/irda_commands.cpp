/*
 * Runs every recorder command through one pattern. Logged logs entry and exit, the body fills
 * link.PacketBuffer, and IrdaExchange sends it and takes the fixed-length reply back into the same
 * buffer. The reply then goes into RecorderHeader, CheckHeader, RecorderSerialText, RecorderImage
 * or the sleep goal. The serial-number and sleep-goal commands go through Repeated, which rebuilds
 * and resends the whole command up to three times, on top of the tries IrdaSendReceive makes
 * itself. Page replies land at link.ImageWriteOffset, which the download loop advances between
 * pages.
 */
#include "link/irda/irda_commands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "link/irda/irda_packets.h"
#include "link/operation_progress.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/logger.h"

namespace lt {

// Only IrdaReadHeaderOnly writes this, so its reads leave RecorderHeader untouched.
RecorderHeaderRecord CheckHeader;

namespace {

constexpr int kRepeatedCommandTries = 3;

// Logs the entry and exit of a command around its body.
int Logged(const char* name, const std::function<int()>& body) {
  DebugLog.Log(std::string(name) + ": Entry", 3);
  const int result = body();
  DebugLog.Log(std::string(name) + ": Exit", 3);
  return result;
}

// The commands that repeat the whole exchange: three tries, then the progress window and
// the link are closed.
int Repeated(IrdaLinkRecord& link, std::uint8_t letter, const char* status) {
  for (int attempt = 1;; ++attempt) {
    // The command is rebuilt on each attempt because the previous exchange overwrote PacketBuffer
    // with its reply.
    BeginIrdaCommand(link.PacketBuffer, letter);
    if (IrdaExchange(link, kIrdaShortReplyLength, status) == 0) return 0;
    // With kRepeatedCommandTries at 3 the exchange runs at most three times. IrdaSendReceive tries
    // each of these up to 4 times, so that is up to 12 sends.
    if (attempt == kRepeatedCommandTries) break;
    progress().Status("retrying Send Read Serial Command", 0);
    DebugLog.Log("retrying Send Read Serial Command", 1);
  }
  progress().Status("retries exausted exiting with failure", 0);
  DebugLog.Log("Retries exausted", 1);
  progress().Close();
  IrdaClose(link);
  return -1;
}

// Puts a 512-byte reply into RecorderImage at the write offset; a page past the end of
// the image is refused.
int StorePage(const IrdaLinkRecord& link) {
  // The bound is checked in two parts so the subtraction cannot wrap. With a 0x1000-byte image,
  // offsets up to 0x1000 - 512 = 0xE00 pass and 0xE01 is refused. An image under 512 bytes refuses
  // every page.
  if (RecorderImage.size() < kIrdaPageReplyLength ||
      link.ImageWriteOffset > RecorderImage.size() - kIrdaPageReplyLength) {
    DebugLog.Log("Page beyond the end of the image buffer", 1);
    return -1;
  }
  std::copy_n(link.PacketBuffer, kIrdaPageReplyLength, RecorderImage.begin() + link.ImageWriteOffset);
  return 0;
}

}  // namespace

// Always sends kIrdaCommandLength bytes, whatever the command, and the reply overwrites the
// command in PacketBuffer.
int IrdaExchange(IrdaLinkRecord& link, int replyLength, const char* status) {
  if (status && *status) progress().Status(status, 0);
  return IrdaSendReceive(link, kIrdaCommandLength, replyLength, link.PacketBuffer);
}

// The window and the link are closed whatever steps returns, so steps may return at its first
// failure without cleaning up.
int IrdaProgressOperation(IrdaLinkRecord& link, const char* entryLog, const char* caption, const char* exitLog,
                          const std::function<int()>& steps) {
  DebugLog.Log(entryLog, 2);
  OperationProgress& window = progress();
  window.Begin(caption, "", 1);
  window.Status("Opening Channel", 0);
  DebugLog.Log("Opening Channel", 3);
  const int result = steps();
  window.Close();
  IrdaClose(link);
  DebugLog.Log(exitLog, 2);
  return result;
}

int IrdaGetSerialNumber(IrdaLinkRecord& link) {
  return Logged("IrdaGetSerialNumber", [&] {
    if (Repeated(link, kIrdaGetSerialNumber, "Send Read Serial Command") != 0) return -1;
    std::copy_n(link.PacketBuffer, RecorderSerialText.size(), RecorderSerialText.begin());
    return 0;
  });
}

int IrdaReadHeader(IrdaLinkRecord& link) {
  return Logged("IrdaReadHeader", [&] {
    BuildReadHeaderCommand(link.PacketBuffer);
    if (IrdaExchange(link, kIrdaShortReplyLength, "Download Header") != 0) return -1;
    // Only the first kHeaderBlockSize bytes of the reply are decoded.
    DecodeRecorderHeader(link.PacketBuffer, kHeaderBlockSize, RecorderHeader);
    return 0;
  });
}

int IrdaReadHeaderOnly(IrdaLinkRecord& link) {
  return Logged("IrdaReadHeaderOnly", [&] {
    BeginIrdaCommand(link.PacketBuffer, kIrdaReadHeader);
    if (IrdaExchange(link, kIrdaShortReplyLength, "Download Header") != 0) return -1;
    DecodeRecorderHeader(link.PacketBuffer, kHeaderBlockSize, CheckHeader);
    return 0;
  });
}

int IrdaReadEEPage(IrdaLinkRecord& link, int page) {
  return Logged("IrdaReadEEPage", [&] {
    // The page number must fit the 16-bit field of the command, with 0xFFFF excluded. For example,
    // 65535 fails before anything is sent.
    if (page < 0 || page > 0xFFFE) return -1;
    BuildReadPageCommand(link.PacketBuffer, static_cast<std::uint16_t>(page));
    if (IrdaExchange(link, kIrdaPageReplyLength, nullptr) != 0) return -1;
    return StorePage(link);
  });
}

int IrdaReadEEBuffer(IrdaLinkRecord& link) {
  return Logged("IrdaReadEEBuffer", [&] {
    BeginIrdaCommand(link.PacketBuffer, kIrdaReadBuffer);
    if (IrdaExchange(link, kIrdaPageReplyLength, nullptr) != 0) return -1;
    return StorePage(link);
  });
}

int IrdaXfrOnWrist(IrdaLinkRecord& link) {
  return Logged("IrdaXfrOnWrist", [&] {
    BeginIrdaCommand(link.PacketBuffer, kIrdaOnWrist);
    if (IrdaExchange(link, kIrdaPageReplyLength, nullptr) != 0) return -1;
    // Unlike the page reads, this ignores ImageWriteOffset and replaces RecorderImage whole,
    // resizing it to 512 bytes.
    RecorderImage.assign(link.PacketBuffer, link.PacketBuffer + kIrdaPageReplyLength);
    return 0;
  });
}

float IrdaGetSleepGoal(IrdaLinkRecord& link) {
  // Stays -1.0 when Repeated fails, because the body assigns goal only after a successful
  // exchange. Logged's int result is discarded.
  float goal = -1.0f;
  Logged("IrdaGetSleepGoal", [&] {
    if (Repeated(link, kIrdaGetSleepGoal, "Send GetSleepGoal Command") != 0) return -1;
    goal = SleepGoalFromReply(link.PacketBuffer);
    return 0;
  });
  return goal;
}

int IrdaDisableTimeDisplay(IrdaLinkRecord& link) {
  return Logged("IrdaDisableTimeDisplay", [&] {
    BeginIrdaCommand(link.PacketBuffer, kIrdaDisableTimeDisplay);
    // Any non-zero exchange code is folded to -1.
    return IrdaExchange(link, kIrdaShortReplyLength, "Send Disable Time Display") == 0 ? 0 : -1;
  });
}

}  // namespace lt
