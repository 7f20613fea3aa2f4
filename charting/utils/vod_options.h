#pragma once
// The options of the library's editors, kept between runs. They live in the program's
// local settings file under the section "VodEditor" (the original kept them in the
// registry of the current user).

#include <string>

namespace lt {

// The stored value of Key, or Default when there is none (or it cannot be read).
bool VodReadBoolOption(const std::string& Key, bool Default);
int VodReadIntegerOption(const std::string& Key, int Default);
std::string VodReadStringOption(const std::string& Key, const std::string& Default);
// Stores Value under Key; a failure to write is silent.
void VodSaveBoolOption(const std::string& Key, bool Value);
void VodSaveIntegerOption(const std::string& Key, int Value);
void VodSaveStringOption(const std::string& Key, const std::string& Value);

}  // namespace lt
