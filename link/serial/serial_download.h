#pragma once
// Reading the whole memory of a recorder in its serial cradle into RecorderHeader and
// RecorderImage.

namespace lt {

// On the active port, which the caller has opened: asks the user to prepare the unit,
// waits for its marker, receives the header block and the data blocks with progress and
// Abort. 0 on success (header and image then replace the ones in use), 1 on failure or
// cancel (they stay as they were). Every failure has told the user already.
int DownloadRecorderMemory();

// The serial road of the Download command: opens the active port at 115200 baud with DTR
// and RTS raised, runs DownloadRecorderMemory, drops the lines, closes the port and ends
// direct-comm mode. Returns DownloadRecorderMemory's result. A port whose device cannot be
// opened is reported (which device, and why) before the user is asked for the unit: 1.
int DownloadOverSerial();

}  // namespace lt
