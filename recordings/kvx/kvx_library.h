#pragma once
// The data-file library: keeps a recording file as two working files (a data file
// and a headers file, each a name in a folder held open), packs them into the stored file
// and unpacks them again.
// It holds at most one open file; the calls after kvxopen act on it, and kvxclose
// writes what changed. Results are 0 (or a channel number) or a negative code of
// kvx_errors.h. Every count, size and offset read from a file is checked against
// the library's limits and the bytes present.

#include <cstdint>
#include <span>
#include <string>

#include "recordings/kvx/file_io.h"
#include "recordings/kvx/kvx_layout.h"

namespace lt {

// 0 when the file at path is a data file of this format.
int kvxkvx(const std::string& path);
// Makes the stored file at path ready for the kvxopen of these two working files: the
// headers part is read, the data part is left where it is and read in place by that open
// (inflated as it is read, so its values never go through the disk nor are held whole). Any
// other call of kvxopen, kvxmake or kvxunzip drops what was made ready. A file opened so
// is read only.
int kvxunzip(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path);
// Packs the two working files into the stored file at path (atomically; a link of the user's
// at path is followed and stays).
int kvxzip(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path);
// When the last kvxzip failed to make or replace the stored file: the step that failed and the
// system's reason, in words for the user ("Could not replace <file>: Operation not permitted").
// Empty otherwise.
const std::string& KvxZipFailure();
// Creates the two working files with this master header and no areas or channels.
int kvxmake(const std::string& fileType, const std::string& identification, std::uint32_t duration,
            std::uint32_t start, const std::string& title, const WorkingFile& dataFile,
            const WorkingFile& headersFile);
int kvxopen(const WorkingFile& dataFile, const WorkingFile& headersFile);
// Writes what changed into the working files and closes them.
int kvxclose();

int kvxgetmaster(char (&fileType)[kKvxFileTypeSize], std::uint8_t (&further)[kKvxFurtherSize],
                 char (&identification)[kKvxTextSize], std::uint32_t& duration, std::uint32_t& start,
                 char (&title)[kKvxTextSize], std::int16_t& channelCount);

// Size in bytes of an application area; 0 when there is none.
int kvxgetareasize(std::int32_t number);
// Copies the whole area into destination, which must hold it.
int kvxgetarea(std::span<std::uint8_t> destination, std::int32_t number);
int kvxputarea(std::int32_t size, const std::uint8_t* data, std::int32_t number);

int kvxgetchannel(std::span<std::uint8_t, kKvxChannelHeaderSize> header, std::uint16_t channel);
// Adds a channel; returns its number (0, 1, 2 ... in the order of adding).
int kvxaddchannel(std::span<const std::uint8_t, kKvxChannelHeaderSize> header);

// The epochs whose values the channel's data holds (what kvxgetdata gives back), known
// without reading them; or a negative code.
int kvxgetepochs(std::uint16_t channel);
// Where the channel's values lie in the data part (offset): a file is read fastest in that
// order, since its data part is inflated as it is read. 0 or a negative code.
int kvxgetdataoffset(std::uint16_t channel, std::uint64_t& offset);
// Lets the open file's data part be held whole while it is read when it takes at most room
// bytes (none by default): it is then inflated at once, the fastest way. A larger part is
// inflated as it is read, holding none of it. 0 or a negative code.
int kvxsetdataroom(std::uint64_t room);
// The fourth argument of the data and interval calls is always 0. A channel's values are
// written once: kvxputdata on a channel that holds values is kKvxIllegalChannel.
int kvxgetdata(std::span<std::uint8_t> flags, std::span<float> values, std::uint32_t epochCount, int,
               std::uint16_t channel);
int kvxputdata(std::span<const std::uint8_t> flags, std::span<const float> values, std::uint32_t epochCount, int,
               std::uint16_t channel);
int kvxgetinterval(std::span<std::uint32_t> ends, std::span<std::uint32_t> starts, std::int32_t count, int,
                   std::uint16_t channel);
int kvxputinterval(std::span<const std::uint32_t> ends, std::span<const std::uint32_t> starts, std::int32_t count,
                   int, std::uint16_t channel);
int kvxsetintervalcount(std::int32_t count, std::uint16_t channel);

}  // namespace lt
