#include "charting/texts/vod_const.h"

namespace lt {

// The texts are made before the default-priority statics of other files, whose start-ups
// (the series registrations) may read them before this file's own start-up has run.
#define VOD_EARLY __attribute__((init_priority(200)))

const std::string VodMsg_VodExtension VOD_EARLY = "vlm";

#define VOD_TEXT(name, text) std::string name VOD_EARLY;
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
