#pragma once
// What a long recorder operation shows while it runs (caption, record count, current
// step) and the Abort request its transfer loops poll. The download progress window
// implements it; the serial, host-mode and infrared code knows only this.

#include <cstdint>
#include <string>

namespace lt {

// 1 once Abort was pressed; cleared only when a progress display is begun.
extern std::uint8_t DownloadAbort;

class OperationProgress {
public:
  virtual ~OperationProgress() = default;
  // Shows the display with its caption and count label, a zero count and a threshold for
  // status texts; clears DownloadAbort.
  virtual void Begin(const std::string& caption, const std::string& label, int level) = 0;
  // Shows text when level is below the threshold; pumps messages in every case.
  virtual void Status(const std::string& text, int level) = 0;
  virtual void SetPosition(int count, int maximum) = 0;
  // Ends the display; the operation that began it calls this when it ends.
  virtual void Close() = 0;
};

// The one progress display, the download progress window (made on first use); it is
// defined beside that window.
OperationProgress& progress();

}  // namespace lt
