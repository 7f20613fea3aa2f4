#pragma once
// Infrared devices "in range" as Unix-domain sockets in a folder (wire format in
// socket_folder_wire.h): a simulator, or a bridge to real hardware, serves each device on
// its own socket file. The devices are listed in the order of their file names.

#include <string>

#include "platform/irda/irda_socket.h"

namespace lt {

class SocketFolderIrda : public IrdaStack {
public:
  explicit SocketFolderIrda(std::string folder) : folder_(std::move(folder)) {}
  std::unique_ptr<IrdaSocket> createSocket() override;
  const std::string& folder() const { return folder_; }

private:
  std::string folder_;
};

// The folder the program looks in when nothing else is set:
// $XDG_RUNTIME_DIR/lumatrack-irda, or /tmp/lumatrack-irda without that variable.
std::string DefaultIrdaDeviceFolder();

}  // namespace lt
