#pragma once
// Access codes of the Unlock window, kept only as salted hashes, so that neither the program
// nor its settings file holds a code: "pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key
// in hex, the key PBKDF2-HMAC-SHA256 of the code's UTF-8 bytes. tools/hash-code makes them.

#include <string>

namespace lt {

// Iterations a stored hash may have: fewer make guessing the code from the settings file
// cheap, more would freeze the window.
inline constexpr int kMinAccessCodeIterations = 10'000;
inline constexpr int kMaxAccessCodeIterations = 1'000'000;

// Empty when stored is a well-formed hash of that kind with an iteration count in range;
// otherwise why it is not taken, in words for the log that never quote stored (it may be a
// code written there in the clear).
std::string AccessCodeHashFault(const std::string& stored);
// True when stored is a hash AccessCodeHashFault takes and a hash of code. Compares in
// constant time.
bool AccessCodeMatches(const std::string& code, const std::string& stored);

}  // namespace lt
