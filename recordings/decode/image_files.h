#pragma once
// Image files: the 128-byte header block followed by the memory image, no magic number
// and no trailer. A test image is written and read back by the hidden diagnostic
// commands; a binary image is what the newer decoder offers to save when a download
// looks corrupt. The open command reads image files that hold the whole 188-byte header
// record before the image the same way.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "recordings/recorder_header.h"

namespace lt {

class CKVXDataManager;

inline constexpr const char* kBinaryImageDialogTitle = "Save Binary File";
inline constexpr const char* kBinaryImageFilter = "Binary File|*.ltb";

// The subject ID (or, without one, the serial text of the recording's first channel) with
// every character other than letters, digits, '-', ',', '(' and ')' made '_', then
// "_MM-DD-YYYY_hhmmss" of the PC's local time.
std::string MakeBinaryImageFileName(const CKVXDataManager& recording);

// Both image saves ask "File Exists... Overwrite?" about the file they write when it
// exists (the dialog asks nothing), and write nothing on No.
// Offers the binary image save dialog in the data directory, named for recording, and
// writes headerBlock and RecorderImage to the chosen file.
void SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize> headerBlock, const CKVXDataManager& recording);

// Offers the binary image save dialog and writes RecorderHeader's block and RecorderImage
// as a test image, the file name cut at its first '.' and given ".ltb".
void SaveTestImage();
// The name SaveTestImage writes for a chosen path.
std::string TestImageFileName(const std::string& chosenPath);

// An image file as read, not yet in use.
struct ImageFileRead {
  RecorderHeaderRecord header;  // RecorderHeader with the file's header bytes
  std::vector<std::uint8_t> image;  // the image bytes the header announces
  std::string refusal;  // empty when the image may be decoded
};
// Reads an image file whose image follows headerBytes of the header record: the 128-byte
// block of a test image, or the whole 188-byte record. A file that cannot be read (missing,
// not a regular file, larger than any such file), that ends before its header, that holds
// fewer image bytes than its header announces, whose header turns on neither a channel nor
// a reaction test, or whose recording would exceed the memory budget is refused, the reason
// in words for the user.
ImageFileRead ReadImageFile(const std::string& path, std::size_t headerBytes);
// A test image read into RecorderHeader and a new RecorderImage; a refused file changes
// nothing and gives the reason.
std::string LoadTestImage(const std::string& path);

}  // namespace lt
