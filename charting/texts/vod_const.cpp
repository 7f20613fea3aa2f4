#include "charting/texts/vod_const.h"

namespace lt {

const std::string VodMsg_VodExtension = "vlm";

#define VOD_TEXT(name, text) std::string name;
#include "charting/texts/vod_const_texts.inc"
#undef VOD_TEXT

void VodSetConstants() {
#define VOD_TEXT(name, text) name = text;
#include "charting/texts/vod_const_texts.inc"
#undef VOD_TEXT
}

namespace {

// Counts down on each start-up and up on each shut-down, so nested users share one set.
int UnitCounter = 0;

}  // namespace

void VodConstInitialization() {
  if (UnitCounter-- == 0) VodSetConstants();
}

void VodConstFinalization() {
  if (++UnitCounter == 0) {
#define VOD_TEXT(name, text) name.clear();
#include "charting/texts/vod_const_texts.inc"
#undef VOD_TEXT
  }
}

namespace {

// Defined after the texts in this file, so they exist when it runs.
struct VodConstUnit {
  VodConstUnit() { VodConstInitialization(); }
  ~VodConstUnit() { VodConstFinalization(); }
} const TheVodConstUnit;

}  // namespace

}  // namespace lt
