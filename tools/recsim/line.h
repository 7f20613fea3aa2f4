#pragma once
// How a protocol front end of the simulator meets its transport (an in-process serial
// device, a pseudo-terminal, later a socket): bytes in, bytes out, time in microseconds.

#include <cstddef>
#include <cstdint>

namespace lt::recsim {

// Where a front end sends. Bytes leave in order, paced at the line's rate.
class LineOutput {
public:
  virtual ~LineOutput() = default;
  virtual void send(const std::uint8_t* data, std::size_t size) = 0;
  // The bytes start leaving at atUs (a time to come), or once the line is free if that is
  // later. An output without a clock of its own sends them at once.
  virtual void sendAt(std::uint64_t /*atUs*/, const std::uint8_t* data, std::size_t size) { send(data, size); }
  // The line goes away once what was sent before has left.
  virtual void hangUp() = 0;
};

// One side of a conversation: the recorder in its cradle, in host mode, on IrDA, or the jig.
class FrontEnd {
public:
  virtual ~FrontEnd() = default;
  // A byte has arrived from the program.
  virtual void receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) = 0;
  // Time has passed; called often (every millisecond or every poll of the program).
  virtual void tick(std::uint64_t nowUs, LineOutput& out) = 0;
};

}  // namespace lt::recsim
