#pragma once
// What every fuzz target stands on: set up once per process, an offscreen QApplication,
// a private folder that is the program directory, the data directory and the current
// directory, a Ui that answers every box with OK and cancels every dialog, and a cap on
// the size of any file the process writes (so a reader that fills the disk fails at once).
// Inputs that stand for a file are placed by PlaceFile. With libFuzzer, the names on the
// command line are made absolute before it starts (LLVMFuzzerInitialize), as the current
// directory changes under it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lt::fuzz {

inline constexpr std::uint64_t kMaxWrittenFileBytes = 64u << 20;

// Sets up on the first call; later calls do nothing.
void SetUp();

// The private folder.
const std::string& Folder();

// Puts an input where a reader expects the file at path. The first byte chooses what the
// name becomes, so the readers meet every kind of thing a name can be: values 0 to 3 a
// regular file holding the rest of the input, 4 a folder, 5 a link to /dev/zero, 6 a pipe
// without a writer, 7 a link to a sparse file of 4 GiB.
void PlaceFile(const std::string& path, std::span<const std::uint8_t> input);

}  // namespace lt::fuzz
