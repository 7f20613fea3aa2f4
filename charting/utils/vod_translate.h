#pragma once
// Hooks through which a program translates the library's dialogs and texts; without them
// everything stays as written.

#include <functional>
#include <string>
#include <vector>

namespace lt {

class TComponent;

// Translates Control and the controls on it, passing over those in Skip.
using TVodTranslateHook = std::function<void(TComponent* Control, const std::vector<TComponent*>& Skip)>;
// Translates one text in place.
using TVodTranslateStringHook = std::function<void(std::string& Text)>;

inline TVodTranslateHook VodTranslateHook;
inline TVodTranslateStringHook VodTranslateStringHook;

void VodTranslateControl(TComponent* Control, const std::vector<TComponent*>& Skip = {});
// Text as the hook translates it (unchanged without a hook).
std::string VodTranslateString(std::string Text);

}  // namespace lt
