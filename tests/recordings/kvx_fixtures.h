#pragma once
// Recordings and data files for the data-file tests: a sample recording that uses
// every kind of channel, a comparison of two recordings, and a way to alter the
// parts of a stored file (to build bad input from a good file).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_layout.h"

namespace lt::test {

// A recording of epochs minutes: ZCM and PIM with gaps (10000.0) and a cleared flag,
// light (no automatic range), sleep (two-state), and sleep blocks (interval channel).
void FillSampleRecording(CKVXDataManager& dm, std::uint32_t epochs);

// Channels, values (bit for bit), flags, intervals, texts, start, duration and the
// first count entries of the application-area table.
void ExpectSameRecording(const CKVXDataManager& expected, const CKVXDataManager& actual);

// Unpacks the stored file at path, lets alter change its parts, and packs it again.
void AlterStoredFile(const std::string& path,
                     const std::function<void(KvxHeadersPart& headers, std::vector<std::uint8_t>& data)>& alter);

// Builds a stored file from library calls made by fill on freshly made working files.
void BuildStoredFile(const std::string& path, const std::function<void()>& fill);

// Packs the two working files into path as data files were packed before: by libzip from
// the files themselves, deflated by zlib at the file's level.
void PackTheEarlierWay(const std::string& dataFile, const std::string& headersFile, const std::string& path);

// A ZIP written by other means, with the named entries stored uncompressed.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace lt::test
