#pragma once
// Image files: the 128-byte header block followed by the memory image, no magic number
// and no trailer. A test image is written and read back by the hidden diagnostic
// commands; a binary image is what the newer decoder offers to save when a download
// looks corrupt.

#include <cstdint>
#include <span>
#include <string>

#include "recordings/recorder_header.h"

namespace lt {

inline constexpr const char* kBinaryImageDialogTitle = "Save Binary File";
inline constexpr const char* kBinaryImageFilter = "Binary File|*.ltb";
// The largest image file: the header block and the largest image a header can announce.
inline constexpr std::size_t kMaxImageFileBytes = kHeaderBlockSize + kMaxImageSizeBytes;

// The subject ID (or, without one, the first channel's serial text) with every character
// other than letters, digits, '-', ',', '(' and ')' made '_', then
// "_MM-DD-YYYY_hhmmss" of the PC's local time.
std::string MakeBinaryImageFileName();

// Both image saves ask "File Exists... Overwrite?" about the file they write when it
// exists (the dialog asks nothing), and write nothing on No.
// Offers the binary image save dialog in the data directory and writes headerBlock and
// RecorderImage to the chosen file.
void SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize> headerBlock);

// Offers the binary image save dialog and writes RecorderHeader's block and RecorderImage
// as a test image, the file name cut at its first '.' and given ".ltb".
void SaveTestImage();
// The name SaveTestImage writes for a chosen path.
std::string TestImageFileName(const std::string& chosenPath);

// Reads a test image into RecorderHeader (its first 128 bytes) and a new RecorderImage
// holding the bytes the file has, up to the size the header gives: empty. A file that
// cannot be read (missing, not a regular file, larger than any image file), whose header
// turns on neither a channel nor a reaction test, or whose recording would exceed the
// memory budget changes nothing and gives the reason, in words for the user.
std::string LoadTestImage(const std::string& path);

}  // namespace lt
