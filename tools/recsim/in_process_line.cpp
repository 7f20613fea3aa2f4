/*
 * Connects a program's serial code to a FrontEnd inside one process. The constructor installs a
 * device opener that hands out a Device bound to this line and refuses a second open while one is
 * open or while busy_ is set; the destructor puts the previous opener back. Time moves only when
 * the program calls: each read, write and inputQueued runs advance, which ticks the front end at
 * the clock's time and moves what output_ releases into toProgram_. Writes reach the front end's
 * receive one byte at a time. replug bumps generation_, so every Device made before it fails with
 * EIO.
 */
#include "tools/recsim/in_process_line.h"

#include <cerrno>

#include "platform/clock.h"

namespace lt::recsim {

class InProcessLine::Device : public SerialDevice {
public:
  // The generation is taken at open, so a later replug marks this handle stale.
  explicit Device(InProcessLine& line) : line_(line), generation_(line.generation_) {}
  ~Device() override { close(); }

  int readSettings(SerialLineSettings& settings) override {
    settings = line_.settings_;
    return 0;
  }
  int configure(const SerialLineSettings& settings) override {
    line_.settings_ = settings;
    return 0;
  }
  int read(std::uint8_t* buffer, std::size_t size, std::size_t& count) override {
    count = 0;
    if (stale()) return EIO;
    line_.advance();
    while (count < size && !line_.toProgram_.empty()) {
      buffer[count++] = line_.toProgram_.front();
      line_.toProgram_.pop_front();
    }
    // Bytes queued before a hang-up are still delivered; EIO comes only once nothing is left to
    // read.
    return count == 0 && size > 0 && line_.hungUp_ ? EIO : 0;
  }
  int write(const std::uint8_t* data, std::size_t size, std::size_t& written) override {
    line_.advance();
    written = 0;
    if (stale() || line_.hungUp_) return EIO;
    const std::uint64_t now = line_.nowUs();
    // The front end's answers to these bytes are timed from now.
    line_.output_.setNow(now);
    for (; written < size; ++written) {
      line_.sentByProgram_.push_back(data[written]);
      line_.frontEnd_.receive(data[written], now, line_.output_);
    }
    return 0;
  }
  int inputQueued(std::size_t& count) override {
    count = 0;
    if (stale()) return EIO;
    line_.advance();
    count = line_.toProgram_.size();
    return count == 0 && line_.hungUp_ ? EIO : 0;
  }
  int outputQueued(std::size_t& count) override {
    count = 0;
    // Writes reach the front end at once, so nothing ever waits for output.
    return 0;
  }
  bool hasModemLines() const override { return true; }
  int setLine(SerialLine line, bool on) override {
    (line == SerialLine::Dtr ? line_.dtr_ : line_.rts_) = on;
    return 0;
  }
  int modemStatus(SerialModemStatus& status) override {
    status = {};
    return 0;
  }
  int setBreak(bool) override { return 0; }
  int takeLineErrors(SerialLineErrors& errors) override {
    errors = {};
    return 0;
  }
  int close() override {
    // A stale handle leaves open_ alone, because open_ may now belong to a handle opened after the
    // replug.
    if (!stale()) line_.open_ = false;
    return 0;
  }

private:
  // A handle from before a replug.
  bool stale() const { return generation_ != line_.generation_; }

  InProcessLine& line_;
  int generation_;
};

InProcessLine::InProcessLine(FrontEnd& frontEnd, std::uint32_t baudRate)
    : frontEnd_(frontEnd), output_(baudRate) {
  previous_ = SetSerialDeviceOpener([this](const std::string&, int& error) -> std::unique_ptr<SerialDevice> {
    if (busy_ || open_) {
      error = EBUSY;
      return nullptr;
    }
    error = 0;
    open_ = true;
    ++opens_;
    return std::make_unique<Device>(*this);
  });
}

InProcessLine::~InProcessLine() { SetSerialDeviceOpener(std::move(previous_)); }

void InProcessLine::replug() {
  ++generation_;
  hungUp_ = false;
  open_ = false;
  toProgram_.clear();
}

// The clock has millisecond resolution, so times step by 1000 µs.
std::uint64_t InProcessLine::nowUs() const { return clock().monotonicMs() * 1000; }

void InProcessLine::advance() {
  // After a hang-up the front end gets no more ticks and no further bytes arrive.
  if (hungUp_) return;
  const std::uint64_t now = nowUs();
  output_.setNow(now);
  frontEnd_.tick(now, output_);
  std::vector<std::uint8_t> arrived;
  // Bytes released together with the hang-up are still appended, ahead of the EIO that read
  // returns once they are used up.
  if (output_.release(now, arrived)) hungUp_ = true;
  toProgram_.insert(toProgram_.end(), arrived.begin(), arrived.end());
}

}  // namespace lt::recsim
