// Saving and opening recordings as KVX data files through the data-file library.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "platform/files/file_replace.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/files/work_folder.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_library.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recording_budget.h"

namespace lt {
namespace {

constexpr const char* kFileType = "KVX File";
constexpr std::int32_t kHeaderArea = 0;
constexpr std::int32_t kNoteArea = 401;
constexpr std::size_t kHeaderAreaSize = 128;
constexpr int kAreasWrittenBack = 16;
constexpr std::int32_t kLastTableArea = 255;

enum class Library { LeaveAsIs, Close };
// Where the log line goes among the two boxes; each step has its own order.
enum class LogLine { AfterErrorText, BeforeErrorText };

// Reports a failed library call: the box naming the function, the error text (the reason
// given, when the library knows more than its code says) and the log line (if any); closes
// the library when the file is open. Returns code.
int Failed(CKVXDataManager& dm, const char* function, int code, const std::string& logLine = {},
           Library library = Library::LeaveAsIs, LogLine order = LogLine::AfterErrorText,
           const std::string& reason = {}) {
  MessageDlg(std::string("Error in Function  ") + function, MessageKind::Warning, MessageButtons::Ok);
  if (!logLine.empty() && order == LogLine::BeforeErrorText) DebugLog.Log(logLine, 1);
  if (reason.empty()) {
    dm.ShowKvxError(code);
  } else {
    MessageDlg(reason, MessageKind::Warning, MessageButtons::Ok);
  }
  if (!logLine.empty() && order == LogLine::AfterErrorText) DebugLog.Log(logLine, 1);
  if (library == Library::Close) kvxclose();
  return code;
}

// The library's text for a working file it could not make or write, with the system's reason
// (a full disk: "No space left on device"); empty for other codes, or without a reason.
std::string WithSystemReason(int code, int error) {
  if (error == 0 || (code != kKvxCreateError && code != kKvxWriteError)) return {};
  return KvxErrorText(code) + ": " + std::system_category().message(error);
}

// The reason of a call that makes working files: why their folder could not be made, or else
// the system's reason, error (WithSystemReason).
std::string WorkingFilesReason(const PrivateWorkFolder& work, int code, int error) {
  return work.ok() ? WithSystemReason(code, error) : KvxErrorText(code) + ": " + work.failure();
}

// Paths given by a file dialog are full; a relative one is fixed now, before any
// log line changes the current directory.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.string();
}

// Closes the library's file when an exception (std::bad_alloc above all) leaves a save or an
// open half way: the library holds one file, and one left open would answer every later save
// and open with "file already open".
class LibraryClosedOnThrow {
public:
  LibraryClosedOnThrow() = default;
  LibraryClosedOnThrow(const LibraryClosedOnThrow&) = delete;
  LibraryClosedOnThrow& operator=(const LibraryClosedOnThrow&) = delete;
  ~LibraryClosedOnThrow() {
    if (std::uncaught_exceptions() <= thrownBefore_) return;
    try {
      kvxclose();  // closed before it writes anything, so closed also when the writing throws
    } catch (...) {
    }
  }

private:
  int thrownBefore_ = std::uncaught_exceptions();
};

// Calls visit(number, size) for each area of the open file that the application-area table
// takes, in order: those numbered 1 to 255 that hold bytes, as many as the table has entries.
template <typename Visit>
void ForEachTableArea(Visit visit) {
  int entries = 0;
  for (std::int32_t number = 1; number <= kLastTableArea && entries < kMaxApplicationAreas; ++number) {
    const int size = kvxgetareasize(number);
    if (size <= 0) continue;
    visit(number, size);
    ++entries;
  }
}

// What an open reads for the records outside the manager; taken over only once
// the whole file has been read.
struct StagedRecords {
  std::optional<std::array<std::uint8_t, kHeaderAreaSize>> header;
  std::optional<std::array<std::uint8_t, kDemogTextSize>> demographics;  // zero after the area
};

}  // namespace

void CKVXDataManager::ShowKvxError(int code) {
  MessageDlg(KvxErrorText(code), MessageKind::Warning, MessageButtons::Ok);
}

int CKVXDataManager::ConfirmOverwrite(const std::string& path) {
  // Asked by the name alone: opening would wait forever on a pipe, and a file this user
  // cannot read is replaced all the same.
  std::string refusal;
  switch (SaveTargetAt(path, &refusal)) {
    case SaveTarget::None: return 1;
    case SaveTarget::Refused: MessageDlg(refusal, MessageKind::Warning, MessageButtons::Ok); return 0;
    case SaveTarget::File: break;
  }
  return MessageDlg("File Exists... Overwrite?", MessageKind::Confirmation, MessageButtons::YesNo) == mrYes ? 1 : 0;
}

int CKVXDataManager::SaveDataFile(const std::string& givenPath) {
  const std::string path = AbsolutePath(givenPath);
  DebugLog.Log(FormatText("KVXDataManager:Saving %s", givenPath.c_str()), 1);
  if (ConfirmOverwrite(path) == 0) {
    MessageDlg("File Saving Aborted", MessageKind::Warning, MessageButtons::Ok);
    DebugLog.Log("KVXDataManager:File Saving Aborted", 1);
    return -1;
  }

  const PrivateWorkFolder work;
  const LibraryClosedOnThrow closedOnThrow;
  const WorkingFile dataFile = work.file(kDataWorkingFile);
  const WorkingFile headersFile = work.file(kHeadersWorkingFile);
  DebugLog.Log("KVXDataManager:KVX Make", 5);
  errno = 0;
  int rc = work.ok() ? kvxmake(kFileType, FieldText(identification), duration, start, FieldText(title), dataFile,
                               headersFile)
                     : kKvxCreateError;
  const int error = errno;
  if (rc != 0) {
    return Failed(*this, "kvxmake", rc, "KVXDataManager:KVX Make Failed", Library::LeaveAsIs, LogLine::AfterErrorText,
                  WorkingFilesReason(work, rc, error));
  }
  DebugLog.Log("KVXDataManager:KVX open", 5);
  rc = kvxopen(dataFile, headersFile);
  if (rc != 0) {
    return Failed(*this, "kvxopen", rc, "KVXDataManager:KVX Open Failed");
  }

  DebugLog.Log("KVXDataManager:Application Areas", 5);
  for (int i = 0; i < kAreasWrittenBack; ++i) {
    const ApplicationArea& area = appAreas[static_cast<std::size_t>(i)];
    // Area 1 is written below, once, with the demographics now in force.
    if (area.size <= 0 || area.number == kAnalysisRangeArea || area.number == kDemographicsArea) continue;
    const std::int32_t size = std::min<std::int32_t>(area.size, static_cast<std::int32_t>(area.data.size()));
    if (kvxputarea(size, area.data.data(), area.number) != 0) DebugLog.Log("Error Writing Application Areas", 1);
  }
  const auto header = EncodeRecorderHeader(RecorderHeader);
  kvxputarea(static_cast<std::int32_t>(kHeaderAreaSize), header.data(), kHeaderArea);
  kvxputarea(static_cast<std::int32_t>(kDemogTextSize), reinterpret_cast<const std::uint8_t*>(DemogRecord.text),
             kDemographicsArea);
  kvxputarea(static_cast<std::int32_t>(noteText.size()), reinterpret_cast<const std::uint8_t*>(noteText.data()),
             kNoteArea);

  std::uint16_t n = 0;
  for (int k = 0; k < channelCount && k < kMaxChannels; ++k) {
    ChannelRecord& slot = channels[static_cast<std::size_t>(k)];
    ChannelHeader& h = slot.header;
    if (h.type == kTypeHidden && !HiddenTypesUnlocked) continue;
    DebugLog.Log("KVXDataManager:Add Channel", 5);
    if (h.epochLength < 1) h.epochLength = 1;
    const bool interval = h.type == kTypeSleepBlocks;
    ChannelHeader stored = h;
    if (interval) {
      stored.displayMax = 0.0f;
      stored.epochLength = 1;
      stored.epochCount = 1024;
      h.displayMax = 1.0f;
    } else {
      // Only the epochs the channel holds can be written; the stored header says so.
      stored.epochCount = std::min(h.epochCount, slot.capacity);
    }
    rc = kvxaddchannel(EncodeChannelHeader(stored));
    if (rc < 0) {
      return Failed(*this, "kvxaddchannel", rc, "KVXDataManager:Error in function kvxaddchannel", Library::Close);
    }
    if (interval) {
      kvxsetintervalcount(h.intervalCount, n);
      rc = kvxputinterval(slot.intervalEnds, slot.intervalStarts, h.intervalCount, 0, n);
    } else {
      DebugLog.Log("KVXDataManager:KVX putdata", 5);
      errno = 0;
      rc = kvxputdata(slot.valid, slot.values, stored.epochCount, 0, n);
    }
    if (rc < 0) {
      return Failed(*this, "kvxputdata", rc, "KVXDataManager:Error in Function kvxputdata", Library::Close,
                    LogLine::AfterErrorText, interval ? std::string() : WithSystemReason(rc, errno));
    }
    ++n;
  }

  DebugLog.Log("KVXDataManager:KVX close\n", 5);
  errno = 0;
  rc = kvxclose();
  if (rc != 0) {
    return Failed(*this, "kvxclose", rc, "KVXDataManager:Error in Function  kvxclose", Library::LeaveAsIs,
                  LogLine::AfterErrorText, WithSystemReason(rc, errno));
  }
  DebugLog.Log("KVXDataManager:KVX zip", 5);
  DebugLog.Log(FormatText("Writing File %s", givenPath.c_str()), 1);
  rc = kvxzip(dataFile, headersFile, path);
  if (rc != 0) {
    return Failed(*this, "kvxzip", rc, FormatText("kvxzip error :%i", rc), Library::LeaveAsIs,
                  LogLine::BeforeErrorText, KvxZipFailure());
  }
  DebugLog.Log("KVXDataManager:Save finished", 5);
  return 0;
}

int CKVXDataManager::OpenDataFile(const std::string& givenPath) {
  const std::string path = AbsolutePath(givenPath);
  int rc = kvxkvx(path);
  if (rc != 0) {
    return Failed(*this, "kvxkvx", rc);
  }
  const PrivateWorkFolder work;
  const LibraryClosedOnThrow closedOnThrow;
  const WorkingFile dataFile = work.file(kDataWorkingFile);
  const WorkingFile headersFile = work.file(kHeadersWorkingFile);
  rc = work.ok() ? kvxunzip(dataFile, headersFile, path) : kKvxCreateError;
  if (rc != 0) {
    return Failed(*this, "kvxunzip", rc, {}, Library::LeaveAsIs, LogLine::AfterErrorText,
                  WorkingFilesReason(work, rc, 0));
  }
  rc = kvxopen(dataFile, headersFile);
  if (rc != 0) {
    return Failed(*this, "kvxopen", rc);
  }

  // The file is read into a fresh manager that replaces this one only when all of it was read.
  auto fresh = std::make_unique<CKVXDataManager>();
  fresh->noteText = noteText;
  rc = fresh->ReadMasterHeader();
  if (rc != 0) {
    return Failed(*this, "kvxgetmaster", rc, {}, Library::Close);
  }

  StagedRecords staged;
  if (kvxgetareasize(kHeaderArea) == static_cast<int>(kHeaderAreaSize)) {
    staged.header.emplace();
    kvxgetarea(*staged.header, kHeaderArea);
  }
  if (kvxgetareasize(kDemographicsArea) > 0) {
    // A larger area has no room in the text block and is refused by the library.
    rc = kvxgetarea(staged.demographics.emplace(), kDemographicsArea);
    if (rc != 0) {
      return Failed(*this, "kvxgetarea", rc, {}, Library::Close);
    }
  }

  // Read now: the room for the kept arrays is worked out once the recording is read, when
  // nothing may fail.
  const std::uint64_t budget = RecordingMemoryBudget();
  rc = fresh->ReadChannels(spareArrays);
  if (rc != 0) return rc;
  // The areas were counted with the channels: only a file that fits has them read.
  fresh->ReadApplicationAreas();
  kvxclose();
  fresh->SetChannelScales();

  // From here on nothing fails: the recording read replaces this one, whose arrays are kept for
  // the next open as far as the budget leaves room beside the recording now held.
  std::uint64_t held = CarriedRecordingSize(*fresh).bytes;
  for (const ChannelRecord& slot : fresh->channels) held += SpareChannelArrays::BytesOf(slot.values, slot.valid);
  TakeRecording(std::move(*fresh), budget - std::min(budget, held));
  if (staged.header) DecodeRecorderHeader(staged.header->data(), kHeaderAreaSize, RecorderHeader);
  // A recording shows its own patient or none: the fields of the one before must not stay
  // where this file's text has no line for them, nor when it has no demographics at all.
  DemogClear(DemogRecord);
  if (staged.demographics) {
    std::memcpy(DemogRecord.text, staged.demographics->data(), kDemogTextSize);
    DemogParse(DemogRecord);
  }
  return 0;
}

int CKVXDataManager::ReadMasterHeader() {
  char fileType[kKvxFileTypeSize] = {};
  std::uint8_t further[kKvxFurtherSize] = {};
  const int rc = kvxgetmaster(fileType, further, identification, duration, start, title, channelCount);
  if (rc != 0) return rc;
  std::copy(std::begin(further), std::end(further), masterExtra.begin());
  title[kMasterTextSize - 1] = '\0';
  identification[kMasterTextSize - 1] = '\0';
  return 0;
}

void CKVXDataManager::ReadApplicationAreas() {
  appAreaCount = 0;
  ForEachTableArea([&](std::int32_t number, int size) {
    ApplicationArea& entry = appAreas[static_cast<std::size_t>(appAreaCount)];
    entry.number = number;
    entry.size = size;
    entry.data.assign(static_cast<std::size_t>(size), 0);
    kvxgetarea(entry.data, number);
    ++appAreaCount;
  });
}

int CKVXDataManager::ReadChannels(SpareChannelArrays& spare) {
  const int count = std::min<int>(channelCount, kMaxChannels);
  // First what the file's headers say each channel will hold, with nothing allocated: the
  // headers, the intervals (they have their place in the slot), each channel's epochs and
  // where its values lie in the file.
  int timeBase = -1;  // the first channel of values
  std::array<std::pair<std::uint64_t, int>, kMaxChannels> blocks;
  int valueChannels = 0;
  for (int i = 0; i < count; ++i) {
    ChannelRecord& slot = channels[static_cast<std::size_t>(i)];
    const auto channel = static_cast<std::uint16_t>(i);
    ChannelHeaderBytes bytes{};
    int rc = kvxgetchannel(bytes, channel);
    if (rc < 0) {
      return Failed(*this, "kvxgetchannel", rc, "KVXDataManager:Error in Function  kvxgetchannel", Library::Close,
                    LogLine::BeforeErrorText);
    }
    slot.header = DecodeChannelHeader(bytes.data());
    slot.written = 0;
    if (slot.header.type == kTypeSleepBlocks) {
      rc = kvxgetinterval(slot.intervalEnds, slot.intervalStarts, slot.header.intervalCount, 0, channel);
      if (rc != 0) {
        return Failed(*this, "kvxgetinterval", rc, "KVXDataManager:Error in Function  kvxgetinterval", Library::Close,
                      LogLine::BeforeErrorText);
      }
      // The file stores an interval channel without a maximum; in memory it is charted from 0 to 1,
      // as it was when saved (a maximum of 0 labelled its axis 0, 0, 0 under bars of 1).
      slot.header.displayMax = 1.0f;
      continue;
    }
    // The header's count is the one the values are read with: it must be what the data holds.
    std::uint64_t offset = 0;
    rc = kvxgetepochs(channel);
    if (rc >= 0 && static_cast<std::uint32_t>(rc) != slot.header.epochCount) rc = kKvxIllegalEpochs;
    if (rc >= 0) rc = kvxgetdataoffset(channel, offset);
    if (rc < 0) {
      return Failed(*this, "kvxgetdata", rc, "KVXDataManager:Error in Function  kvxgetdata", Library::Close,
                    LogLine::BeforeErrorText);
    }
    blocks[static_cast<std::size_t>(valueChannels++)] = {offset, i};
    if (timeBase < 0) timeBase = i;
  }
  // Interval channels take the epochs of the first channel of values; without one, their own.
  RecordingSize size;
  ForEachTableArea([&](std::int32_t number, int areaSize) {
    if (number != kDemographicsArea) size.AddAreas(static_cast<std::uint64_t>(areaSize));
  });
  for (int i = 0; i < count; ++i) {
    const ChannelHeader& h = channels[static_cast<std::size_t>(i)].header;
    if (h.type != kTypeSleepBlocks) {
      size.Add(h.epochCount);
    } else {
      size.Add(timeBase >= 0 ? channels[static_cast<std::size_t>(timeBase)].header.epochCount : LoneIntervalEpochs(i));
    }
  }
  const std::uint64_t budget = RecordingMemoryBudget();
  if (RefuseOversizedRecording(size, RecordingRoad::DataFile)) {
    kvxclose();
    return kKvxBufferRequestFailed;
  }

  // The data part may be held whole while it is read (inflated at once, the fastest way) only
  // where the budget has room for it beside the arrays it fills and the areas; otherwise it is
  // inflated as it streams, in the order the file holds the values, once.
  kvxsetdataroom(budget - std::min(budget, size.bytes));
  std::sort(blocks.begin(), blocks.begin() + valueChannels);
  for (int b = 0; b < valueChannels; ++b) {
    const int i = blocks[static_cast<std::size_t>(b)].second;
    ChannelRecord& slot = channels[static_cast<std::size_t>(i)];
    const std::uint32_t n = slot.header.epochCount;
    slot.values = spare.TakeValues(n);
    slot.valid = spare.TakeFlags(n);
    slot.capacity = n;
    const int rc = kvxgetdata(slot.valid, slot.values, n, 0, static_cast<std::uint16_t>(i));
    if (rc < 0) {
      return Failed(*this, "kvxgetdata", rc, "KVXDataManager:Error in Function  kvxgetdata", Library::Close,
                    LogLine::BeforeErrorText);
    }
    slot.written = n;
  }
  channelCount = static_cast<std::int16_t>(count);
  // Interval channels take their time base from the channels read, so they are built last.
  for (int i = 0; i < count; ++i)
    if (channels[static_cast<std::size_t>(i)].header.type == kTypeSleepBlocks) BuildIntervalChannel(i);
  return 0;
}

}  // namespace lt
