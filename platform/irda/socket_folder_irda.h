#pragma once
// Infrared devices "in range" as Unix-domain sockets in a folder (wire format in
// socket_folder_wire.h): a simulator, or a bridge to real hardware, serves each device on
// its own socket file. The devices are listed in the order of their file names.
// Only this user's devices count: the folder must belong to this user and be closed to
// writing by anybody else (a missing one is created so), and a socket is listed and talked
// to only when the process serving it runs as this user.

#include <string>

#include "platform/irda/irda_socket.h"

namespace lt {

// The user id of the process serving the far end of a connected Unix-domain socket, as the
// kernel recorded it (SO_PEERCRED); -1 when it cannot be told.
long SocketPeerUid(int fd);

class SocketFolderIrda : public IrdaStack {
public:
  // peerUid tells whose process serves a connection; tests stand in for the kernel there.
  explicit SocketFolderIrda(std::string folder, long (*peerUid)(int fd) = SocketPeerUid)
      : folder_(std::move(folder)), peerUid_(peerUid) {}
  std::unique_ptr<IrdaSocket> createSocket() override;
  const std::string& folder() const { return folder_; }

private:
  std::string folder_;
  long (*peerUid_)(int fd);
};

// The folder the program looks in when nothing else is set: $XDG_RUNTIME_DIR/lumatrack-irda,
// or without that variable the per-user lumatrack-irda-<uid> in the system's temporary
// folder ($TMPDIR, else /tmp).
std::string DefaultIrdaDeviceFolder();

// Empty when folder is a folder of this user that nobody else may write (a missing one is
// made so, mode 0700; one that cannot be made holds nobody); otherwise why it is not used,
// in words for the user.
std::string IrdaDeviceFolderRefusal(const std::string& folder);

}  // namespace lt
