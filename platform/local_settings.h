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

// The value stored under key ("Section/Name"), or defaultValue when there is none. The file
// is read only when it is a regular file of this user's that no other user may write, reached
// through no link of another user (open_file.h): otherwise every value is its default, and one
// line on standard error and in the log names the file and why. A file larger than 1 MiB is
// neither read nor written.
std::string LocalSetting(const std::string& key, const std::string& defaultValue);
// Stores value under key: the file's text, with the key set as Qt's settings class sets it in
// its INI form, is put in place of the old one whole, by the one writer (file_replace.h). Nothing is written through
// a symbolic link at the name, and a file that a read would not use (another user's, or one
// others may write) is left as it is: its values never reach a file that a read would trust.
// Each setting not saved is said in one line on standard error and in the log, with its key
// and why.
// The change is made under the lock of the file (settings_lock.h), on the file as it is then,
// so runs of the program setting values at once keep each other's.
void SetLocalSetting(const std::string& key, const std::string& value);

// Removes the private copies of the file that runs which ended (killed while they read or set
// a value) left in the system's folder for temporary files; the number removed.
int RemoveEndedSettingsCopies();

}  // namespace lt
