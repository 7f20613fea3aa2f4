#include "platform/irda/irda_socket.h"

#include "platform/irda/socket_folder_irda.h"
#include "platform/local_settings.h"

namespace lt {

namespace {

// The socket folder named by the local setting at the time a socket is made, so a change
// of the setting takes effect at the next connection.
class ConfiguredFolderIrda : public IrdaStack {
public:
  std::unique_ptr<IrdaSocket> createSocket() override {
    return SocketFolderIrda(LocalSetting("IrDA/DeviceFolder", DefaultIrdaDeviceFolder())).createSocket();
  }
};

IrdaStack* installed = nullptr;

}  // namespace

IrdaStack& irdaStack() {
  static ConfiguredFolderIrda configured;
  return installed ? *installed : configured;
}

IrdaStack* setIrdaStack(IrdaStack* replacement) {
  IrdaStack* before = installed;
  installed = replacement;
  return before;
}

}  // namespace lt
