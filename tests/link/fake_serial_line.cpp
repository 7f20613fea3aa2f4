/*
 * Device implements SerialDevice over its FakeSerialLine's state. Reads and input counts first
 * call deliver, which moves bytes due by the clock into input_. Writes append to sent, and
 * settings and modem line changes are recorded on the line. The constructor installs an opener
 * that records each path and then either returns openError or a new Device. The destructor puts
 * the previous opener back. Each Device holds a reference to its line, so it must not outlive it.
 */
#include "fake_serial_line.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/clock.h"

namespace lt::test {

class FakeSerialLine::Device : public SerialDevice {
public:
  explicit Device(FakeSerialLine& line) : line_(line) {}
  ~Device() override { close(); }

  int readSettings(SerialLineSettings& settings) override {
    // With nothing configured yet, default settings are reported.
    settings = line_.configured.empty() ? SerialLineSettings{} : line_.configured.back();
    return 0;
  }
  int configure(const SerialLineSettings& settings) override {
    line_.configured.push_back(settings);
    // The settings are recorded even when an error is injected.
    return line_.configureError;
  }
  int read(std::uint8_t* buffer, std::size_t size, std::size_t& count) override {
    line_.deliver();
    count = std::min(size, line_.input_.size());
    std::copy_n(line_.input_.begin(), count, buffer);
    line_.input_.erase(line_.input_.begin(), line_.input_.begin() + static_cast<std::ptrdiff_t>(count));
    // EIO is reported only once the line is hung up and has nothing left for a caller that wanted
    // bytes. Bytes that arrived earlier can still be read.
    return count == 0 && size > 0 && line_.hungUp ? EIO : 0;
  }
  int write(const std::uint8_t* data, std::size_t size, std::size_t& written) override {
    written = 0;
    // On a hung-up line nothing is written, and written stays 0.
    if (line_.hungUp) return EIO;
    line_.sent.insert(line_.sent.end(), data, data + size);
    written = size;
    return 0;
  }
  int inputQueued(std::size_t& count) override {
    line_.deliver();
    count = line_.input_.size();
    return count == 0 && line_.hungUp ? EIO : 0;
  }
  int outputQueued(std::size_t& count) override {
    // Output counts as sent at once, so nothing is ever queued.
    count = 0;
    return 0;
  }
  bool hasModemLines() const override { return line_.modemLines; }
  int setLine(SerialLine line, bool on) override {
    (line == SerialLine::Dtr ? line_.dtr : line_.rts) = on;
    return 0;
  }
  int modemStatus(SerialModemStatus& status) override {
    status = {};
    // CTS and DCD are always reported on.
    status.cts = status.dcd = true;
    return 0;
  }
  int setBreak(bool) override { return 0; }
  int takeLineErrors(SerialLineErrors& errors) override {
    errors = {};
    // Each call reports a framing error.
    errors.framing = true;
    return 0;
  }
  int close() override {
    // Only a close of an open device counts, so the destructor after an explicit close adds
    // nothing.
    if (line_.isOpen) ++line_.closes;
    line_.isOpen = false;
    return 0;
  }

private:
  FakeSerialLine& line_;
};

FakeSerialLine::FakeSerialLine() {
  // The opener that was installed before is kept in previous_ for the destructor.
  previous_ = SetSerialDeviceOpener([this](const std::string& path, int& error) -> std::unique_ptr<SerialDevice> {
    openedPaths.push_back(path);
    error = openError;
    if (error) return nullptr;
    isOpen = true;
    return std::make_unique<Device>(*this);
  });
}

FakeSerialLine::~FakeSerialLine() { SetSerialDeviceOpener(std::move(previous_)); }

void FakeSerialLine::arriveAt(std::uint64_t atMs, const std::vector<std::uint8_t>& bytes) {
  scheduled_.emplace(atMs, bytes);
}

void FakeSerialLine::arriveNow(const std::vector<std::uint8_t>& bytes) { arriveAt(clock().monotonicMs(), bytes); }

void FakeSerialLine::deliver() {
  const std::uint64_t now = clock().monotonicMs();
  // The multimap is ordered by time, and bytes with equal times keep their insertion order.
  while (!scheduled_.empty() && scheduled_.begin()->first <= now) {
    const auto& bytes = scheduled_.begin()->second;
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    scheduled_.erase(scheduled_.begin());
  }
}

}  // namespace lt::test
