#pragma once
// The Unlock window's three access codes: where each lives in the local settings, the
// built-in one that stands until a setting replaces it, and whether a typed code is it.

#include <string>

namespace lt {

// The three codes live in the local settings as salted hashes (app/access/access_code.h);
// these hashes of the built-in codes stand until a setting replaces them.
inline constexpr const char* kFeedbackCodeKey = "Unlock/FeedbackCode";
inline constexpr const char* kFeedbackCodeDefault =
    "pbkdf2-sha256$20000$b7981dbbff1ffd48b94269e76bd6b78f$b3f61a6fbf00ba84aacb5f6e6e552bee08db924af7d6911873b6d27004e53441";
inline constexpr const char* kImportCodeKey = "Unlock/ImportCode";
inline constexpr const char* kImportCodeDefault =
    "pbkdf2-sha256$20000$e6169756098dad0c98cf295e2138c729$a1dfe0e92c484f970e149752987f7e7ab416a62389a0a5bb4fa5b7d27dca8545";
inline constexpr const char* kDeveloperCodeKey = "Unlock/DeveloperCode";
inline constexpr const char* kDeveloperCodeDefault =
    "pbkdf2-sha256$20000$602717c9a6da05892f2d7c1ee82b3da6$b63ce576291ea3926ef2536a1aff5ab46ce6850fa43a61fbdba6347f07eac551";

// True when typed is the code whose hash the setting key holds (defaultHash without the
// setting). A setting that is no usable hash matches nothing, and the log says why.
bool IsCode(const std::string& typed, const char* key, const char* defaultHash);

}  // namespace lt
