#pragma once
// The far end of an infrared connection as a program object: a device that answers IAS
// queries, accepts or refuses connections and talks over them. The in-process stack calls
// it directly; a socket-folder server carries the same calls over a socket.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/irda/irda_socket.h"

namespace lt {

// What a device sends through while a connection is open.
class IrdaPeerLink {
public:
  virtual ~IrdaPeerLink() = default;
  // Bytes toward the program, in order.
  virtual void send(const std::uint8_t* data, std::size_t size) = 0;
  // Ends the connection once what was sent before has been delivered.
  virtual void hangUp() = 0;
};

class IrdaPeer {
public:
  virtual ~IrdaPeer() = default;
  // The attribute of the device's information service; false when it has none.
  virtual bool iasQuery(const std::string& className, const std::string& attributeName, IasAttribute& attribute) = 0;
  // A connection to serviceName; false refuses it.
  virtual bool accept(const std::string& serviceName, bool nineWire) = 0;
  // Bytes from the program at nowMs (the program's clock).
  virtual void receive(const std::uint8_t* data, std::size_t size, std::uint64_t nowMs, IrdaPeerLink& link) = 0;
  // Time has passed; called whenever the program waits for or looks at the connection.
  virtual void tick(std::uint64_t nowMs, IrdaPeerLink& link) = 0;
  // The connection has ended (closed by the program or cut).
  virtual void disconnected() = 0;
};

}  // namespace lt
