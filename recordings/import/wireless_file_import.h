#pragma once
// The import command for the wireless recorder's binary activity files: asks for the
// file, replaces the recording now open with one of two or five channels, then shows the
// file summary, the save command and the chart window.

#include <string>

#include "recordings/import/wireless_file.h"

namespace lt {

inline constexpr const char* kWirelessTitle = "BLE Recorder Activity File";
inline constexpr const char* kWirelessIdentification = "Downloaded From BLE Recorder";
inline constexpr const char* kWirelessDeviceText = "BLE Wireless Activity Recorder";

// The main window's "Import BLE File" command.
void ImportWirelessFile();

// Reads the file at path into the recording; 0, or -1 when it refused the file with a
// message (the recording and the header record are then unchanged).
int ReadWirelessFile(const std::string& path);

}  // namespace lt
