#pragma once
// Infrared sockets: find the devices in range, ask a device's information service (IAS)
// for an attribute, choose IrCOMM 9-wire mode, connect to a service, send and receive with
// time-outs, close. Linux has no infrared stack any more, so the program reaches infrared
// devices through a stand-in installed here: devices served on Unix-domain sockets in a
// folder (SocketFolderIrda, the default) or devices inside the process (InProcessIrda).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lt {

// Attribute types of an IAS reply.
inline constexpr int kIasAttribInteger = 1;
inline constexpr int kIasAttribOctetSeq = 2;
inline constexpr int kIasAttribString = 3;

struct IrdaDeviceInfo {
  std::uint32_t deviceId = 0;
  std::string name;
};

struct IasAttribute {
  int type = 0;
  std::int32_t integer = 0;         // kIasAttribInteger
  std::vector<std::uint8_t> bytes;  // kIasAttribOctetSeq, kIasAttribString
};

enum class IrdaSocketOption { SendTimeoutMs, ReceiveBufferBytes, SendBufferBytes };

// One infrared socket. Failed calls leave an errno value for lastError().
class IrdaSocket {
public:
  virtual ~IrdaSocket() = default;

  virtual bool setOption(IrdaSocketOption option, int value) = 0;
  // The devices in range, at most maxDevices, in discovery order.
  virtual bool enumerateDevices(std::size_t maxDevices, std::vector<IrdaDeviceInfo>& devices) = 0;
  virtual bool iasQuery(std::uint32_t deviceId, const std::string& className, const std::string& attributeName,
                        IasAttribute& attribute) = 0;
  virtual bool setNineWireMode(bool on) = 0;
  virtual bool connect(std::uint32_t deviceId, const std::string& serviceName) = 0;
  // All of the bytes within the send time-out: the count sent, or -1.
  virtual int send(const std::uint8_t* data, std::size_t size) = 0;
  // Waits up to waitMs for bytes and takes what has arrived, at most capacity: the count,
  // or -1 (ETIMEDOUT when nothing came in time; ECONNRESET or ENOTCONN without a peer).
  virtual int receive(std::uint8_t* buffer, std::size_t capacity, unsigned waitMs) = 0;
  // Ends the connection; false when it could not be closed.
  virtual bool close() = 0;
  virtual int lastError() const = 0;
};

class IrdaStack {
public:
  virtual ~IrdaStack() = default;
  // A new socket, not connected; nullptr when none can be made.
  virtual std::unique_ptr<IrdaSocket> createSocket() = 0;
};

// The stack in force: the one installed by setIrdaStack, else the socket folder named by
// the local setting "IrDA/DeviceFolder".
IrdaStack& irdaStack();
// Installs a stack; nullptr restores the default. Returns the one installed before.
IrdaStack* setIrdaStack(IrdaStack* replacement);

}  // namespace lt
