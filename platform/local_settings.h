#pragma once
// Settings of the Linux build that the recorder settings record has no room for (serial
// device paths, the FTP server and its TLS use, hashes of access codes, outside programs).
// They live in their own INI file in the program directory, so the settings record stays
// byte-compatible. No password belongs here: the file is readable by others.

#include <string>

namespace lt {

inline constexpr const char* kLocalSettingsFileName = "LumatrackLocal.ini";

// The folder that holds the file; set once the program directory is known.
void SetLocalSettingsFolder(const std::string& folder);
// The path of a file of that name in the same folder.
std::string LocalSettingsFile(const std::string& name);

// The value stored under key ("Section/Name"), or defaultValue when there is none. A file
// of that name that is no regular file, or larger than 1 MiB, is neither read nor written;
// nothing is written through a symbolic link of that name (one line on standard error says
// the setting was not saved).
std::string LocalSetting(const std::string& key, const std::string& defaultValue);
void SetLocalSetting(const std::string& key, const std::string& value);

}  // namespace lt
