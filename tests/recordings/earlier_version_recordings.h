#pragma once
// The recordings behind the data files that earlier versions of the program saved, kept in
// tests/recordings/fixtures/earlier_versions/ as "<commit>-<name>.kvx". Each recipe builds,
// from nothing but its own code, the recording, the recorder header and the demographics as
// those versions held them when they saved the file and as they opened it again. The files
// were made once: a throwaway program built against each commit's library ran these recipes
// and saved each through SaveDataFile. So the recipes share no helper with other tests, and
// none of their figures may change.

#include <cstdint>
#include <vector>

#include "recordings/data_manager.h"

namespace lt::test {

struct EarlierRecording {
  const char* name;
  // Fills the manager (from a fresh one), RecorderHeader and DemogRecord.
  void (*build)(CKVXDataManager& dm);
  // A file without a channel of values: its interval channels take their own epoch count.
  bool intervalsOnly;
};

const std::vector<EarlierRecording>& EarlierRecordings();

// The commits whose saves are kept: b2bb79a, whose files libzip packed, and f7ee914, whose
// files the program's own writer packed. 064dd9a saves these recordings to the same bytes as
// f7ee914.
inline constexpr const char* kEarlierVersions[] = {"b2bb79a", "f7ee914"};

// The epoch count, and the epoch length in seconds, that every version stores for an
// interval channel whatever it held.
inline constexpr std::uint32_t kStoredIntervalEpochs = 1024;
inline constexpr std::uint32_t kStoredIntervalEpochLength = 1;

}  // namespace lt::test
