#include "platform/irda/irda_socket.h"

#include "platform/irda/socket_folder_irda.h"
#include "platform/local_settings.h"
#include "platform/service_slot.h"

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

ServiceSlot<IrdaStack>& slot() {
  static ConfiguredFolderIrda configured;
  static ServiceSlot<IrdaStack> installed(configured);
  return installed;
}

}  // namespace

IrdaStack& irdaStack() { return slot().get(); }

IrdaStack* setIrdaStack(IrdaStack* replacement) { return slot().install(replacement); }

}  // namespace lt
