#pragma once
// The charting library's texts: exception messages, default formats, names of axes and
// chart parts, captions. Each is a global string read by name wherever it is needed, so a
// translation can replace them in one place after start-up.

#include <string>

namespace lt {

// The chart-file extension that three of the texts are built from.
extern const std::string VodMsg_VodExtension;

#define VOD_TEXT(name, text) extern std::string name;
#include "charting/texts/vod_const_texts.inc"
#undef VOD_TEXT

// How many texts VodSetConstants assigns.
inline constexpr int VodConstCount = 342;

// Assigns every text its built-in wording; calling it again undoes a translation.
void VodSetConstants();

// Start-up and shut-down of the texts unit. Start-up runs once before main; the first
// start-up sets the texts and the last shut-down clears them.
void VodConstInitialization();
void VodConstFinalization();

}  // namespace lt
