#pragma once
// The reaction-test file "temp.pvt" in the program directory: the trials of a
// recorder's reaction test (PVT), written while its image is decoded. The save command
// copies it beside the data file. Lines end with CR LF. Nothing is written through a link
// of that name: the file is made anew in its place (one of another user's is refused), and
// only this user's regular file with no other name is appended to (a second name put there
// between two trials could be any file of the user's). A file that cannot be made or written is
// said once a decode, with why, as every written file is (written_file.h).

#include <cstdint>

namespace lt {

inline constexpr const char* kPvtFileName = "temp.pvt";

// Written by the decoder, read by the file writers.
struct ReactionTestState {
  std::uint32_t trialCounter = 0;   // 0 when the file is created, + 1 at every trial header
  std::uint32_t trialStart = 0;     // recorder time of the current trial
  std::uint32_t responseIndex = 0;  // trial index of the current response
  std::uint32_t responseCount = 0;  // raw count of the current response (1/32 ms)
};
extern ReactionTestState ReactionTest;

// Creates the file empty and restarts the trial counter.
void PvtFileCreate();
// Appends the 16 header lines of the trial starting at ReactionTest.trialStart, from
// PvtSettings and the recorder's serial number.
void PvtFileWriteTrialHeader();
// Appends "index,  ms" for the current response.
void PvtFileWriteReaction();
// Appends the end-of-trial line "0,  0".
void PvtFileWriteTrialEnd();

}  // namespace lt
