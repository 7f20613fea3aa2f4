/*
 * Runs the infrared diagnostics command behind a progress window. The link connects, the watch
 * header is read, and a 'd' packet carrying the PC's current time is exchanged for a short reply.
 * The window and the link are closed whatever the outcome.
 */
#include "link/irda_diag.h"

#include "link/download_progress.h"
#include "link/irda_commands.h"
#include "link/irda_connect.h"
#include "link/irda_packets.h"
#include "platform/clock.h"
#include "recordings/logger.h"
#include "recordings/recorder_time.h"

namespace lt {

namespace {

// Stops at the first step that returns nonzero and passes that code on; 0 only when all three
// succeed.
int DiagSteps(IrdaLinkRecord& link) {
  if (const int connected = IrdaConnectWithRetry(link); connected != 0) return connected;
  DebugLog.Log("Read Watch Header", 3);
  if (const int read = IrdaReadHeaderOnly(link); read != 0) return read;
  const LocalDateTime t = clock().now();
  BuildDiagCommand(link.PacketBuffer, DateTimeToSeconds(t.hour, t.minute, t.second, t.day, t.month, t.year));
  DebugLog.Log("IrDA Diag: Diag packet 1", 2);
  return IrdaExchange(link, kIrdaShortReplyLength, "Send Diag Packet");
}

}  // namespace

int IrdaDiag(IrdaLinkRecord& link) {
  DebugLog.Log("IrDA Diag: Entry", 2);
  Tactdwnld& progress = ProgressWindow();
  DownloadProgressBegin(progress, "Diaganostics Mode", "", 1);
  DownloadProgressStatus(progress, "Opening Channel", 0);
  DebugLog.Log("Opening Channel", 3);
  const int result = DiagSteps(link);
  // Reached on every path, because the early returns happen inside DiagSteps.
  progress.Close();
  IrdaClose(link);
  DebugLog.Log("Diag: Exit", 2);
  return result;
}

}  // namespace lt
