#pragma once
// NXR-logger files (*.nxr): the head goes to NxrFileHeader, the records to the image
// buffer RecorderImage, and BuildRecordingFromNxrLogger turns them into a recording of
// five one-minute channels: "ZCM", "PERF", "SLEEP", "ONWS", "SBLK".

#include <string>

#include "recordings/import/nxr_logger_file.h"

namespace lt {

inline constexpr const char* kNxrTitle = "Zidiravez Data File";
inline constexpr const char* kNxrIdentification = "Download From NXR-logger";
inline constexpr const char* kNxrHardwareText = "NXR-logger Processor Board";

// The head of the NXR-logger file read last.
extern NxrFileHeaderRecord NxrFileHeader;

// Reads the file: its head into NxrFileHeader, all that follows into a new RecorderImage
// of exactly that size. 0, or -1 when it refused the file with a message (both are then
// unchanged).
int ReadNxrLoggerFile(const std::string& path);

// Replaces the recording with the one the head and the image buffer hold; records that
// the head counts but the buffer does not hold are not made up. 0, or -1 when the start
// is outside the recorder's time range (refused with a message, recording unchanged).
int BuildRecordingFromNxrLogger();

}  // namespace lt
