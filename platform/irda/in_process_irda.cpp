/*
 * Simulates an infrared neighbourhood whose devices are shared records pointing at IrdaPeer
 * objects. Each socket shares one State with the stack that made it, so a socket can outlive the
 * stack. The connected peer is called directly: bytes sent reach its receive at once, and its tick
 * runs whenever the socket sends or waits. The Connection given to the peer as its link queues the
 * peer's bytes for receive to take. Devices are never erased; leaving range clears inRange, which
 * find, enumeration and alive all check.
 */
#include "platform/irda/in_process_irda.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <set>
#include <vector>

#include "platform/clock.h"

namespace lt {

namespace {

struct Device {
  std::uint32_t id = 0;
  std::string name;
  IrdaPeer* peer = nullptr;
  // Cleared by removeDevice and by the stack's destructor and never set again; the record stays
  // listed so that connections holding it see it go.
  bool inRange = true;
};

// One open connection: the bytes on their way to the program.
struct Connection : IrdaPeerLink {
  std::shared_ptr<Device> device;
  std::deque<std::uint8_t> inbound;
  bool hungUp = false;

  void send(const std::uint8_t* data, std::size_t size) override {
    // Bytes sent after a hang-up are dropped; those queued before it can still be received.
    if (!hungUp) inbound.insert(inbound.end(), data, data + size);
  }
  void hangUp() override { hungUp = true; }
  bool alive() const { return !hungUp && device->inRange; }
};

}  // namespace

struct InProcessIrda::State {
  std::vector<std::shared_ptr<Device>> devices;
  std::set<Call> failing;
  int socketsCreated = 0;
  int connections = 0;
  int openConnections = 0;

  bool fails(Call call) const { return failing.count(call) != 0; }
  // Only devices in range are found; where an id repeats, the first one in range is returned.
  std::shared_ptr<Device> find(std::uint32_t id) const {
    for (const auto& d : devices)
      if (d->id == id && d->inRange) return d;
    return nullptr;
  }
};

namespace {

class InProcessSocket : public IrdaSocket {
public:
  explicit InProcessSocket(std::shared_ptr<InProcessIrda::State> state) : state_(std::move(state)) {}
  ~InProcessSocket() override { End(); }

  bool setOption(IrdaSocketOption, int value) override {
    // Any negative value is refused with EINVAL, whichever the option.
    if (state_->fails(InProcessIrda::Call::Option) || value < 0) return Fail(EINVAL);
    return true;
  }

  bool enumerateDevices(std::size_t maxDevices, std::vector<IrdaDeviceInfo>& devices) override {
    devices.clear();
    if (state_->fails(InProcessIrda::Call::Enumerate)) return Fail(EIO);
    for (const auto& d : state_->devices) {
      if (devices.size() == maxDevices) break;
      if (d->inRange) devices.push_back({d->id, d->name});
    }
    return true;
  }

  bool iasQuery(std::uint32_t deviceId, const std::string& className, const std::string& attributeName,
                IasAttribute& attribute) override {
    if (state_->fails(InProcessIrda::Call::IasQuery)) return Fail(EIO);
    const auto device = state_->find(deviceId);
    if (!device) return Fail(EHOSTUNREACH);
    return device->peer->iasQuery(className, attributeName, attribute) || Fail(ENOENT);
  }

  bool setNineWireMode(bool on) override {
    if (state_->fails(InProcessIrda::Call::NineWire)) return Fail(EINVAL);
    // Read only at connect time, as the nineWire flag passed to the peer's accept.
    nineWire_ = on;
    return true;
  }

  bool connect(std::uint32_t deviceId, const std::string& serviceName) override {
    // A socket holds at most one connection; after close it may connect again.
    if (connection_) return Fail(EISCONN);
    if (state_->fails(InProcessIrda::Call::Connect)) return Fail(ECONNREFUSED);
    const auto device = state_->find(deviceId);
    if (!device) return Fail(EHOSTUNREACH);
    if (!device->peer->accept(serviceName, nineWire_)) return Fail(ECONNREFUSED);
    connection_ = std::make_unique<Connection>();
    connection_->device = device;
    ++state_->connections;
    ++state_->openConnections;
    return true;
  }

  int send(const std::uint8_t* data, std::size_t size) override {
    if (!connection_) return Fail(ENOTCONN), -1;
    // The peer is ticked first, so a hang-up or loss of range from that tick is seen before the
    // bytes go; the whole size is then reported as sent.
    Tick();
    if (!connection_->alive()) return Fail(ECONNRESET), -1;
    connection_->device->peer->receive(data, size, clock().monotonicMs(), *connection_);
    return static_cast<int>(size);
  }

  int receive(std::uint8_t* buffer, std::size_t capacity, unsigned waitMs) override {
    if (!connection_) return Fail(ENOTCONN), -1;
    const std::uint64_t start = clock().monotonicMs();
    for (;;) {
      Tick();
      auto& inbound = connection_->inbound;
      // Queued bytes are delivered after a hang-up while the device is in range: 5 bytes then a
      // hang-up give 3 and 2 to receives of capacity 3, and the third receive gets ECONNRESET.
      if (!inbound.empty() && connection_->device->inRange) {
        const std::size_t n = std::min(capacity, inbound.size());
        std::copy_n(inbound.begin(), n, buffer);
        inbound.erase(inbound.begin(), inbound.begin() + static_cast<std::ptrdiff_t>(n));
        return static_cast<int>(n);
      }
      if (!connection_->alive()) return Fail(ECONNRESET), -1;
      // With waitMs 0 the connection is looked at once; otherwise waiting goes in 1 ms sleeps on
      // the program's clock.
      if (clock().monotonicMs() - start >= waitMs) return Fail(ETIMEDOUT), -1;
      clock().sleepMs(1);
    }
  }

  bool close() override {
    // A refused close leaves the connection open.
    if (state_->fails(InProcessIrda::Call::Close)) return Fail(EIO);
    End();
    return true;
  }

  int lastError() const override { return error_; }

private:
  bool Fail(int code) {
    error_ = code;
    return false;
  }

  void Tick() {
    if (connection_->alive()) connection_->device->peer->tick(clock().monotonicMs(), *connection_);
  }

  void End() {
    if (!connection_) return;
    // Peers of devices out of range are not called, which after the stack's destructor keeps
    // sockets from reaching them.
    if (connection_->device->inRange) connection_->device->peer->disconnected();
    connection_.reset();
    --state_->openConnections;
  }

  std::shared_ptr<InProcessIrda::State> state_;
  std::unique_ptr<Connection> connection_;
  bool nineWire_ = false;
  int error_ = 0;
};

}  // namespace

// state_ is made before previous_ by declaration order, and the stack is in force as soon as it is
// constructed.
InProcessIrda::InProcessIrda() : state_(std::make_shared<State>()), previous_(setIrdaStack(this)) {}

InProcessIrda::~InProcessIrda() {
  setIrdaStack(previous_);
  // Sockets may outlive the neighbourhood; they must no longer reach its peers.
  for (const auto& d : state_->devices) d->inRange = false;
}

void InProcessIrda::addDevice(std::uint32_t deviceId, const std::string& name, IrdaPeer& peer) {
  auto device = std::make_shared<Device>();
  device->id = deviceId;
  device->name = name;
  device->peer = &peer;
  state_->devices.push_back(std::move(device));
}

// Every device with that id leaves range; a later addDevice with the same id adds a new record.
void InProcessIrda::removeDevice(std::uint32_t deviceId) {
  for (const auto& d : state_->devices)
    if (d->id == deviceId) d->inRange = false;
}

void InProcessIrda::failCall(Call call, bool fail) {
  if (fail) state_->failing.insert(call);
  else state_->failing.erase(call);
}

std::unique_ptr<IrdaSocket> InProcessIrda::createSocket() {
  // A refused create is not counted in socketsCreated.
  if (state_->fails(Call::Create)) return nullptr;
  ++state_->socketsCreated;
  return std::make_unique<InProcessSocket>(state_);
}

int InProcessIrda::socketsCreated() const { return state_->socketsCreated; }
int InProcessIrda::connections() const { return state_->connections; }
int InProcessIrda::openConnections() const { return state_->openConnections; }

}  // namespace lt
