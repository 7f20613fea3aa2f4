/*
 * Plays the factory test jig as a FrontEnd that is fed one byte at a time. receive() gathers a
 * command, and command() records it, updates the lamp and motor state and schedules the answer on
 * the LineOutput at a future time. Every answer passes through later(), so the silent fault
 * applies to all of them in one place.
 */
#include "tools/recsim/jig_session.h"

#include <algorithm>

namespace lt::recsim {

namespace {

constexpr std::uint8_t kCr = '\r';
constexpr std::uint64_t kEchoDelayUs = 20'000;
constexpr std::uint64_t kLampWarmUpUs = 500'000;
constexpr std::uint64_t kSampleDelayUs = 50'000;
constexpr const char* kVersionText = " KVX JIG 2.1";

}  // namespace

JigSampleBlock JigMotionSamples(bool motorOn) {
  JigSampleBlock block{};
  for (std::size_t i = 0; i < kJigSampleCount; ++i) {
    // swing runs from -200 to 200; for i = 1 it is -163, giving X 1885, Y 2129 and Z 2808, since
    // the divisions truncate toward zero.
    const int swing = motorOn ? static_cast<int>((i * 37) % 401) - 200 : 0;
    block[i] = {static_cast<std::uint16_t>(2048 + swing), static_cast<std::uint16_t>(2048 - swing / 2),
                static_cast<std::uint16_t>(2848 + swing / 4)};
  }
  return block;
}

JigSession::JigSession(JigFaults faults) : faults_(faults) {}

void JigSession::later(std::uint64_t dueUs, const std::vector<std::uint8_t>& bytes, LineOutput& out) {
  if (!faults_.silent && !bytes.empty()) out.sendAt(dueUs, bytes.data(), bytes.size());
}

void JigSession::receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) {
  // Until a command has begun, only '&' or 'C' can start one.
  if (incoming_.empty() && byte != '&' && byte != 'C') return;  // noise between commands
  // An '&' command collects bytes up to CR, and the CR itself is not stored.
  if (incoming_.empty() || incoming_[0] == '&') {
    if (byte == kCr) {
      command(incoming_, nowUs, out);
      incoming_.clear();
    } else {
      incoming_ += static_cast<char>(byte);
    }
    return;
  }
  // A 'C' command is two bytes with no CR, so its second byte completes it.
  incoming_ += static_cast<char>(byte);  // 'C' and its letter
  command(incoming_, nowUs, out);
  incoming_.clear();
}

void JigSession::command(const std::string& text, std::uint64_t nowUs, LineOutput& out) {
  commands_.push_back(text);
  if (onEvent) onEvent("command " + text);
  // "CD" is recorded and logged but never answered.
  if (text == "CD") return;
  if (text == "CQ") {
    if (faults_.noSampleBlock) return;
    samples_ = JigMotionSamples(motorOn_);
    std::vector<std::uint8_t> block;
    for (const auto& sample : samples_)
      for (std::uint16_t value : sample) block.insert(block.end(), {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
    // A cut block also loses the "CO" trailer.
    if (faults_.sampleBytes >= 0) block.resize(std::min(block.size(), static_cast<std::size_t>(faults_.sampleBytes)));
    else block.insert(block.end(), {'C', 'O'});
    // 'D' goes out after 20 ms and the block after 50 ms.
    later(nowUs + kEchoDelayUs, {'D'}, out);
    later(nowUs + kSampleDelayUs, block, out);
    return;
  }
  std::uint64_t due = nowUs + kEchoDelayUs;
  std::string echo = text;
  if (text == "&L0") lampOn_ = false;
  else if (text == "&L1") {
    lampOn_ = true;
    // The lamp's echo waits 500 ms instead of 20 ms.
    due = nowUs + kLampWarmUpUs;
  } else if (text == "&M0") motorOn_ = false;
  else if (text == "&M1") motorOn_ = true;
  else if (text == "&V") echo += kVersionText;
  else echo = "&?";
  // The cut happens before the CR, so the CR is always sent.
  echo.resize(std::min(echo.size(), faults_.echoLength));
  std::vector<std::uint8_t> bytes(echo.begin(), echo.end());
  bytes.push_back(kCr);
  later(due, bytes, out);
}

}  // namespace lt::recsim
