#pragma once
// The factory test jig on its own serial port (JigCommPort): short ASCII commands, each
// character followed by a 100 ms pause, whose replies echo the command; and the block of
// motion samples that the jig reads from a recorder. The jig's waits sleep without
// pumping messages. The port is opened for each command and closed after it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lt {

inline constexpr std::size_t kJigReplySize = 108;
inline constexpr std::size_t kJigSampleCount = 64;
inline constexpr unsigned kJigCharacterPauseMs = 100;
inline constexpr unsigned kJigPollMs = 50;
inline constexpr int kJigPolls = 100;
inline constexpr unsigned kJigSampleSettleMs = 500;
inline constexpr std::uint32_t kJigBaud = 38400;

// Commands, as sent.
inline constexpr const char* kJigAlive = "&V\r";
inline constexpr const char* kJigLightOff = "&L0\r";
inline constexpr const char* kJigLightOn = "&L1\r";
inline constexpr const char* kJigMotorOff = "&M0\r";
inline constexpr const char* kJigMotorOn = "&M1\r";
inline constexpr const char* kJigReadData = "CQ";
inline constexpr const char* kJigDisconnect = "CD";

// What the jig sent after the last command; a first byte of 0 means nothing came.
extern std::array<std::uint8_t, kJigReplySize> JigReply;

struct JigSampleArrays {
  std::uint16_t X[kJigSampleCount] = {};
  std::uint16_t Y[kJigSampleCount] = {};
  std::uint16_t Z[kJigSampleCount] = {};
};
// The last sample block read.
extern JigSampleArrays JigSamples;

// Opens JigCommPort at 38400 baud with DTR and RTS raised: 0, or SioReset's code.
int JigOpen();
// Drops DTR and RTS and closes the port: SioDone's result.
int JigClose();
// JigOpen, or the warning "Could Not Open Serial Port": true when the port is open.
bool JigOpenOrWarn();
// Each character, then 100 ms.
void JigSend(const std::string& bytes);
// Polls every 50 ms, up to 100 times: 0 once the character came, else -1.
int JigWaitFor(std::uint8_t character);
// JigReply := what is waiting (as much as it holds; the rest is dropped).
void JigReadAll();
// True when the reply begins with the three characters of echo.
bool JigReplyBegins(const char* echo);
// After "CQ": 'D', 64 samples of X, Y and Z (high byte first), "CO". 0, or -1 after the
// box "Missing Response" when the block did not come whole.
int JigReadSamples();

}  // namespace lt
