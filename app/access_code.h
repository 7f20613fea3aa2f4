#pragma once
// Access codes of the Unlock window, kept only as salted hashes, so that neither the program
// nor its settings file holds a code: "pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key
// in hex, the key PBKDF2-HMAC-SHA256 of the code's UTF-8 bytes. tools/hash-code makes them.

#include <string>

namespace lt {

// True when stored is a well-formed hash of that kind.
bool IsAccessCodeHash(const std::string& stored);
// True when stored is a well-formed hash of code. Compares in constant time.
bool AccessCodeMatches(const std::string& code, const std::string& stored);

}  // namespace lt
