#include "recordings/decode/image_files.h"

#include <algorithm>
#include <array>

#include "platform/clock.h"
#include "platform/files/bounded_file.h"
#include "platform/files/file_replace.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_refusals.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/import/import_messages.h"
#include "recordings/logger.h"

namespace lt {

namespace {

bool KeepsInFileName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ',' ||
         c == '(' || c == ')';
}

// The image bytes a file gets: what the header announces, as far as the buffer holds them.
std::size_t ImageBytesToWrite() {
  return std::min<std::size_t>(ImageSizeBytes(RecorderHeader), RecorderImage.size());
}

// Writes the header block and the image; a file that cannot be written whole leaves the
// file there before as it was, and the user is told which step failed and why. A link of
// the user's is followed.
bool WriteImageFile(const std::string& path, std::span<const std::uint8_t, kHeaderBlockSize> headerBlock) {
  FileReplacement file(path, TargetLink::Follow);
  const bool ok = file.Write(headerBlock.data(), headerBlock.size()) &&
                  file.Write(RecorderImage.data(), ImageBytesToWrite()) && file.Commit();
  if (!ok) MessageDlg(file.failure(), MessageKind::Error, MessageButtons::Ok);
  return ok;
}

FileDialogResult ShowBinaryImageDialog(const std::string& fileName) {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = kBinaryImageDialogTitle;
  request.filter = kBinaryImageFilter;
  request.initialDir = Directory.DataDirectory;
  request.fileName = fileName;
  // The file written is not the name chosen (an extension is added, or the name cut), so
  // the save asks about the file it writes instead.
  request.confirmOverwrite = false;
  return ui().fileDialog(request);
}

// Empty when an image file holds the image bytes its header announces (held of them);
// otherwise why not, with both figures.
std::string ShortImageText(const RecorderHeaderRecord& header, std::size_t held) {
  const std::uint32_t announced = ImageSizeBytes(header);
  if (held >= announced) return {};
  return FormatText(
      "This file holds %llu bytes of recorder image, fewer than the %lu its header announces (%u pages of %lu "
      "bytes and %u bytes). Nothing was decoded.",
      static_cast<unsigned long long>(held), static_cast<unsigned long>(announced),
      static_cast<unsigned>(header.PageCount), static_cast<unsigned long>(kMemoryPageSize),
      static_cast<unsigned>(header.LastPageBytes));
}

}  // namespace

std::string MakeBinaryImageFileName(const CKVXDataManager& recording) {
  std::string subject = FieldText(RecorderHeader.SubjectId);
  if (subject.empty() && recording.channelCount > 0) subject = FieldText(recording.channels[0].header.serial);
  for (char& c : subject)
    if (!KeepsInFileName(c)) c = '_';
  const LocalDateTime now = clock().now();
  return subject + FormatText("_%02i-%02i-%04i_%02i%02i%02i", now.month, now.day, now.year, now.hour, now.minute,
                              now.second);
}

void SaveBinaryImage(std::span<const std::uint8_t, kHeaderBlockSize> headerBlock, const CKVXDataManager& recording) {
  ChdirDataDir();
  const FileDialogResult chosen = ShowBinaryImageDialog(MakeBinaryImageFileName(recording));
  if (!chosen.executed) return;
  const std::string path = WithFilterExtension(chosen.fileName, kBinaryImageFilter, chosen.filterIndex);
  if (DataManager.ConfirmOverwrite(path) == 0) return;
  if (WriteImageFile(path, headerBlock)) MessageDlg("Binary File Written", MessageKind::Confirmation, MessageButtons::Ok);
}

std::string TestImageFileName(const std::string& chosenPath) {
  std::string path = chosenPath;
  for (std::size_t i = path.size(); i-- > 1;) {
    if (path[i] == '/') break;
    if (path[i] == '.') path.resize(i);
  }
  return path + ".ltb";
}

void SaveTestImage() {
  DebugLog.Log("Save Test Data Dialog", 3);
  const FileDialogResult chosen = ShowBinaryImageDialog("");
  if (!chosen.executed) return;
  DebugLog.Log("Get Data Dir", 5);
  SetDataDirFromCwd(chosen.fileName);
  DebugLog.Log("Copy Filename", 5);
  DebugLog.Log("Add ltb to End", 5);
  const std::string path = TestImageFileName(chosen.fileName);
  if (DataManager.ConfirmOverwrite(path) == 0) return;
  DebugLog.Log("Save File", 5);
  const auto header = EncodeRecorderHeader(RecorderHeader);
  if (!WriteImageFile(path, std::span<const std::uint8_t, kHeaderBlockSize>(header.data(), kHeaderBlockSize)))
    return;
  DebugLog.Log("Full Download Finished", 1);
  MessageDlg("File Written", MessageKind::Confirmation, MessageButtons::Ok);
}

ImageFileRead ReadImageFile(const std::string& path, std::size_t headerBytes) {
  ImageFileRead read;
  read.header = RecorderHeader;
  FileReadResult file = ReadBoundedFile(path, headerBytes + kMaxImageSizeBytes);
  if (!file.ok()) {
    read.refusal = FileReadErrorText(file.error);
    return read;
  }
  std::vector<std::uint8_t>& bytes = file.bytes;
  if (bytes.size() < headerBytes) {
    read.refusal = kShortHeaderText;
    return read;
  }
  DecodeRecorderHeader(bytes.data(), headerBytes, read.header);
  read.refusal = ShortImageText(read.header, bytes.size() - headerBytes);
  if (!read.refusal.empty()) return read;
  const std::size_t imageBytes = ImageSizeBytes(read.header);
  read.refusal = ImageRefusalText(read.header, std::span(bytes).subspan(headerBytes, imageBytes));
  if (!read.refusal.empty()) return read;
  // The image stays in the buffer it was read into, so that a large one is held once; bytes
  // beyond what the header announces are no part of it.
  bytes.resize(headerBytes + imageBytes);
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(headerBytes));
  read.image = std::move(bytes);
  return read;
}

std::string LoadTestImage(const std::string& path) {
  ImageFileRead read = ReadImageFile(path, kHeaderBlockSize);
  if (!read.refusal.empty()) return read.refusal;
  RecorderHeader = read.header;
  RecorderImage = std::move(read.image);
  return {};
}

}  // namespace lt
