#pragma once
// A settings file for secrets (passwords), read only while no other user has access to it.
// Text of "[Section]" lines and "Name=value" lines; lines starting with ';' or '#' are
// comments. A value is the rest of its line with the blanks at both ends removed, taken as
// it stands (no quoting or escapes), so any other character can be part of a password.
// Nothing here logs or shows a value.

#include <map>
#include <string>

namespace lt {

struct PrivateSettings {
  std::map<std::string, std::string> values;  // by "Section/Name"
  // Why the file was not read ("is open to other users", ...); empty when it was read or
  // does not exist. A refused file yields no values.
  std::string refusal;
};

// Reads path. Refused when it is not a regular file of this user's, when group or others have
// any permission on it (it must be mode 0600 or 0400), when a symbolic link of another user
// leads to it, when it is larger than 64 KiB, or when it cannot be read.
PrivateSettings ReadPrivateSettings(const std::string& path);

}  // namespace lt
