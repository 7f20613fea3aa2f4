// The socket-folder stack against a small device served on a thread of the test.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/irda/socket_folder_irda.h"
#include "platform/irda/socket_folder_wire.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// One device: answers the IrCOMM query, accepts one connection (9-wire only) and echoes
// each chunk it gets; a chunk "bye" makes it close the connection.
class EchoDevice {
public:
  explicit EchoDevice(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    thread_ = std::thread([this] { serve(); });
  }
  ~EchoDevice() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) talk(fd);
    }
  }

  void talk(int fd) {
    std::vector<std::uint8_t> bytes;
    irdawire::Request request;
    std::size_t used = 0;
    while (irdawire::DecodeRequest(bytes, request, used) == irdawire::Parse::NeedMore) {
      std::uint8_t chunk[64];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return (void)::close(fd);
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (request.kind == irdawire::kQuery) {
      IasAttribute attribute;
      attribute.type = kIasAttribOctetSeq;
      attribute.bytes = {0, 1, 4};
      const bool known = request.className == "IrDA:IrCOMM" && request.attributeName == "Parameters";
      const auto reply = irdawire::EncodeQueryReply(known ? &attribute : nullptr);
      ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      return (void)::close(fd);
    }
    const std::uint8_t answer = request.nineWire ? irdawire::kYes : irdawire::kNo;
    ::send(fd, &answer, 1, MSG_NOSIGNAL);
    while (answer == irdawire::kYes && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      std::uint8_t chunk[64];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0 || (n == 3 && std::memcmp(chunk, "bye", 3) == 0)) break;
      ::send(fd, chunk, static_cast<std::size_t>(n), MSG_NOSIGNAL);
    }
    ::close(fd);
  }

  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class SocketFolderIrdaTest : public ::testing::Test {
protected:
  std::string folder() const { return dir_.path().string(); }
  test::ScopedTempDir dir_;
};

TEST_F(SocketFolderIrdaTest, AMissingOrEmptyFolderHasNoDevices) {
  std::vector<IrdaDeviceInfo> devices{{1, "stale"}};
  ASSERT_TRUE(SocketFolderIrda(folder() + "/none").createSocket()->enumerateDevices(5, devices));
  EXPECT_TRUE(devices.empty());
  std::ofstream(dir_.file("not-a-socket")) << "x";
  ASSERT_TRUE(SocketFolderIrda(folder()).createSocket()->enumerateDevices(5, devices));
  EXPECT_TRUE(devices.empty());
}

TEST_F(SocketFolderIrdaTest, ListsSocketsByNameQueriesConnectsAndEchoes) {
  EchoDevice b(dir_.file("b-device"));
  EchoDevice a(dir_.file("a-device"));
  auto socket = SocketFolderIrda(folder()).createSocket();
  std::vector<IrdaDeviceInfo> devices;
  ASSERT_TRUE(socket->enumerateDevices(5, devices));
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].name, "a-device");
  EXPECT_EQ(devices[0].deviceId, irdawire::DeviceIdForName("a-device"));

  IasAttribute attribute;
  ASSERT_TRUE(socket->iasQuery(devices[0].deviceId, "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(attribute.type, kIasAttribOctetSeq);
  EXPECT_EQ(attribute.bytes, (std::vector<std::uint8_t>{0, 1, 4}));
  EXPECT_FALSE(socket->iasQuery(devices[0].deviceId, "IrDA:IrCOMM", "Other", attribute));
  EXPECT_FALSE(socket->iasQuery(12345, "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(socket->lastError(), EHOSTUNREACH);

  // This device takes 9-wire connections only.
  EXPECT_FALSE(socket->connect(devices[0].deviceId, "IrDA:IrCOMM"));
  EXPECT_EQ(socket->lastError(), ECONNREFUSED);
  ASSERT_TRUE(socket->setNineWireMode(true));
  ASSERT_TRUE(socket->connect(devices[0].deviceId, "IrDA:IrCOMM"));

  std::uint8_t got[8] = {};
  EXPECT_EQ(socket->receive(got, sizeof got, 0), -1);
  EXPECT_EQ(socket->lastError(), ETIMEDOUT);
  const std::uint8_t sent[] = {'C', 'R', 0, 0};
  ASSERT_EQ(socket->send(sent, sizeof sent), 4);
  int total = 0;
  while (total < 4) {
    const int n = socket->receive(got + total, sizeof got - static_cast<std::size_t>(total), 3000);
    ASSERT_GT(n, 0);
    total += n;
  }
  EXPECT_EQ(std::memcmp(got, sent, 4), 0);

  ASSERT_EQ(socket->send(reinterpret_cast<const std::uint8_t*>("bye"), 3), 3);
  EXPECT_EQ(socket->receive(got, sizeof got, 3000), -1);
  EXPECT_EQ(socket->lastError(), ECONNRESET);
  EXPECT_TRUE(socket->close());
  EXPECT_TRUE(socket->close());
  EXPECT_EQ(socket->send(sent, sizeof sent), -1);
  EXPECT_EQ(socket->lastError(), ENOTCONN);
}

}  // namespace
}  // namespace lt
