#include "recordings/kvx/zip_writer.h"

#include <limits>

#include "recordings/kvx/file_io.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/record_writer.h"

namespace lt {
namespace {

constexpr std::uint16_t kMadeByUnix = 0x033F;  // Unix, format 6.3
constexpr std::uint16_t kNeededToExtract = 20;  // 2.0: deflate
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint64_t kMost32 = std::numeric_limits<std::uint32_t>::max();

// The DOS date and time of t in local time; before 1980 the format's first second, after 2107 its last.
struct DosTime {
  std::uint16_t time = 0;
  std::uint16_t date = (1 << 5) | 1;  // 1980-01-01
};

DosTime ToDos(std::time_t t) {
  std::tm tm{};
  if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return {};
  if (tm.tm_year > 207) return {(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
  return {static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2)),
          static_cast<std::uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday)};
}

// The fields a local header and its central directory entry share, from the version needed on.
void CommonFields(RecordWriter& r, const ZipEntryOut& e) {
  const DosTime dos = ToDos(e.modified);
  r.U16(kNeededToExtract);
  r.U16(0);  // flags: no data descriptor, normal compression, name in ASCII
  r.U16(kDeflated);
  r.U16(dos.time);
  r.U16(dos.date);
  r.U32(e.crc);
  r.U32(static_cast<std::uint32_t>(e.deflated.size()));
  r.U32(static_cast<std::uint32_t>(e.size));
  r.U16(static_cast<std::uint16_t>(e.name.size()));
  r.U16(0);  // no extra field
}

}  // namespace

int WriteZipArchive(int fd, std::span<const ZipEntryOut> entries) {
  std::uint64_t at = 0;
  RecordWriter central;
  for (const ZipEntryOut& e : entries) {
    if (e.size > kMost32 || e.deflated.size() > kMost32 || at > kMost32 || e.name.size() > 0xFFFF)
      return kKvxWriteError;
    RecordWriter local;
    local.U32(0x04034b50);
    CommonFields(local, e);
    local.Bytes(e.name.data(), e.name.size());
    central.U32(0x02014b50);
    central.U16(kMadeByUnix);
    CommonFields(central, e);
    central.U16(0);  // no comment
    central.U16(0);  // first disk
    central.U16(0);  // internal attributes
    central.U32(e.mode << 16);
    central.U32(static_cast<std::uint32_t>(at));
    central.Bytes(e.name.data(), e.name.size());
    if (!WriteAt(fd, local.out.data(), local.out.size(), at) ||
        !WriteAt(fd, e.deflated.data(), e.deflated.size(), at + local.out.size()))
      return kKvxWriteError;
    at += local.out.size() + e.deflated.size();
  }
  const std::size_t centralSize = central.out.size();
  if (at > kMost32 || entries.size() > 0xFFFF) return kKvxWriteError;
  RecordWriter end;
  end.U32(0x06054b50);
  end.U16(0);  // this disk
  end.U16(0);  // the disk where the central directory starts
  end.U16(static_cast<std::uint16_t>(entries.size()));
  end.U16(static_cast<std::uint16_t>(entries.size()));
  end.U32(static_cast<std::uint32_t>(centralSize));
  end.U32(static_cast<std::uint32_t>(at));
  end.U16(0);  // no comment
  if (!WriteAt(fd, central.out.data(), centralSize, at) ||
      !WriteAt(fd, end.out.data(), end.out.size(), at + centralSize))
    return kKvxWriteError;
  return kKvxOk;
}

}  // namespace lt
