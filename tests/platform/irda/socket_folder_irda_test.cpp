// The socket-folder stack against a small device served on a thread of the test.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/irda/socket_folder_irda.h"
#include "platform/irda/socket_folder_wire.h"
#include "support/scoped_env.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// One device: answers the IrCOMM query, accepts one connection (9-wire only) and echoes
// each chunk it gets; a chunk "bye" makes it close the connection.
class EchoDevice {
public:
  // Binds a Unix stream socket at path, so the stack under test finds it as a device named by the
  // file's name, and serves it on its own thread until destroyed.
  explicit EchoDevice(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    thread_ = std::thread([this] { serve(); });
  }
  // stop_ is set before join because serve and talk poll with a 10 ms timeout and check stop_
  // between polls; the listener is closed only once the thread is done with it.
  ~EchoDevice() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

private:
  // Connections are taken one at a time, and talk returns before the next accept.
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) talk(fd);
    }
  }

  // A peer that closes before a whole request arrives gets no answer. A query gets one reply and
  // the connection is closed; a connect gets one yes or no byte, and after yes each later chunk is
  // echoed.
  void talk(int fd) {
    std::vector<std::uint8_t> bytes;
    irdawire::Request request;
    std::size_t used = 0;
    // DecodeRequest runs on all the bytes gathered so far, starting from none, and recv is called
    // only while it asks for more.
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
      // A null attribute encodes a not-found reply, which the socket turns into a false iasQuery.
      const auto reply = irdawire::EncodeQueryReply(known ? &attribute : nullptr);
      ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      return (void)::close(fd);
    }
    // Only nine-wire requests get kYes; after kNo the echo loop never runs and the connection
    // closes.
    const std::uint8_t answer = request.nineWire ? irdawire::kYes : irdawire::kNo;
    ::send(fd, &answer, 1, MSG_NOSIGNAL);
    while (answer == irdawire::kYes && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      std::uint8_t chunk[64];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      // A chunk is compared as recv returned it, so "bye" ends the session only when it arrives as
      // a 3-byte chunk of its own; the socket sees the close as ECONNRESET.
      if (n <= 0 || (n == 3 && std::memcmp(chunk, "bye", 3) == 0)) break;
      ::send(fd, chunk, static_cast<std::size_t>(n), MSG_NOSIGNAL);
    }
    ::close(fd);
  }

  int listener_ = -1;
  // Atomic because the test thread sets it while the serving thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class SocketFolderIrdaTest : public ::testing::Test {
protected:
  std::string folder() const { return dir_.path().string(); }
  test::ScopedTempDir dir_;
};

// A folder that does not exist, or that holds only a regular file, lists no devices and the call
// still succeeds; the stale entry shows the list is cleared.
TEST_F(SocketFolderIrdaTest, AMissingOrEmptyFolderHasNoDevices) {
  std::vector<IrdaDeviceInfo> devices{{1, "stale"}};
  ASSERT_TRUE(SocketFolderIrda(folder() + "/none").createSocket()->enumerateDevices(5, devices));
  EXPECT_TRUE(devices.empty());
  std::ofstream(dir_.file("not-a-socket")) << "x";
  ASSERT_TRUE(SocketFolderIrda(folder()).createSocket()->enumerateDevices(5, devices));
  EXPECT_TRUE(devices.empty());
}

// b is made first yet a is listed first, so the listing goes by name, and each id is the one
// DeviceIdForName gives for that name.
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
  // An id that matches no socket name fails with EHOSTUNREACH.
  EXPECT_FALSE(socket->iasQuery(12345, "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(socket->lastError(), EHOSTUNREACH);

  // This device takes 9-wire connections only.
  EXPECT_FALSE(socket->connect(devices[0].deviceId, "IrDA:IrCOMM"));
  // The device answers kNo to a connect made without nine-wire mode, and the socket reports
  // ECONNREFUSED.
  EXPECT_EQ(socket->lastError(), ECONNREFUSED);
  ASSERT_TRUE(socket->setNineWireMode(true));
  ASSERT_TRUE(socket->connect(devices[0].deviceId, "IrDA:IrCOMM"));

  std::uint8_t got[8] = {};
  // With nothing sent, timeout 0 returns -1 with ETIMEDOUT instead of blocking.
  EXPECT_EQ(socket->receive(got, sizeof got, 0), -1);
  EXPECT_EQ(socket->lastError(), ETIMEDOUT);
  const std::uint8_t sent[] = {'C', 'R', 0, 0};
  ASSERT_EQ(socket->send(sent, sizeof sent), 4);
  int total = 0;
  // The echo may come back in pieces, so receive runs until all 4 bytes are in, each time with the
  // room left in got.
  while (total < 4) {
    const int n = socket->receive(got + total, sizeof got - static_cast<std::size_t>(total), 3000);
    ASSERT_GT(n, 0);
    total += n;
  }
  EXPECT_EQ(std::memcmp(got, sent, 4), 0);

  // bye makes the device close, which the socket reports as ECONNRESET; close succeeds, a second
  // close too, and a send after close fails with ENOTCONN.
  ASSERT_EQ(socket->send(reinterpret_cast<const std::uint8_t*>("bye"), 3), 3);
  EXPECT_EQ(socket->receive(got, sizeof got, 3000), -1);
  EXPECT_EQ(socket->lastError(), ECONNRESET);
  EXPECT_TRUE(socket->close());
  EXPECT_TRUE(socket->close());
  EXPECT_EQ(socket->send(sent, sizeof sent), -1);
  EXPECT_EQ(socket->lastError(), ENOTCONN);
}

// Lists a new socket's devices and keeps only their names, so whole listings can be compared.
std::vector<std::string> Names(SocketFolderIrda& folder) {
  std::vector<IrdaDeviceInfo> devices;
  EXPECT_TRUE(folder.createSocket()->enumerateDevices(5, devices));
  std::vector<std::string> names;
  for (const IrdaDeviceInfo& d : devices) names.push_back(d.name);
  return names;
}

// With XDG_RUNTIME_DIR set, the folder lies under it. Empty counts as unset, and the folder then
// goes under TMPDIR with the effective uid in its name, so each user gets a folder of its own.
TEST_F(SocketFolderIrdaTest, WithoutXdgRuntimeDirEachUserHasAPrivateFolderOfItsOwn) {
  const test::ScopedEnv temporary("TMPDIR", folder());
  {
    const test::ScopedEnv runtime("XDG_RUNTIME_DIR", folder() + "/run");
    EXPECT_EQ(DefaultIrdaDeviceFolder(), folder() + "/run/lumatrack-irda");
  }
  const test::ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");  // as good as unset
  const std::string own = folder() + "/lumatrack-irda-" + std::to_string(geteuid());
  ASSERT_EQ(DefaultIrdaDeviceFolder(), own);
  // Listing the missing folder creates it as a directory with mode exactly 0700, owned by the
  // effective user.
  SocketFolderIrda irda(own);
  EXPECT_TRUE(Names(irda).empty());
  struct stat info {};
  ASSERT_EQ(stat(own.c_str(), &info), 0);  // made on first use
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, geteuid());
}

// A folder whose mode lets group or others write, sticky or not, is refused with one error message
// and is used again once its mode closes it to their writing.
TEST_F(SocketFolderIrdaTest, AFolderOfAnotherUserOrOpenToOthersIsRefusedOnceWithAMessage) {
  const std::string devices = dir_.file("devices");
  ASSERT_EQ(mkdir(devices.c_str(), 0700), 0);
  EchoDevice device(devices + "/a-device");
  SocketFolderIrda irda(devices);
  const std::string openToOthers = "The infrared device folder " + devices +
                                   " may be written by other users and is not used. Make it private: chmod 700 " +
                                   devices;
  for (const mode_t mode : {0770, 0702, 01777}) {
    SCOPED_TRACE(mode);
    test::ScriptedUi ui;
    ui.expectMessage(openToOthers);
    chmod(devices.c_str(), mode);
    // Three listings give one message; the next mode of the loop gets its own message only because
    // the folder was accepted in between.
    for (int look = 0; look < 3; ++look) {  // the connect loop looks again and again
      std::vector<IrdaDeviceInfo> found;
      EXPECT_FALSE(irda.createSocket()->enumerateDevices(5, found));
      EXPECT_TRUE(found.empty());
    }
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    // 0755 lets others read but not write, which is accepted.
    chmod(devices.c_str(), 0755);  // closed to writing by others again
    EXPECT_EQ(Names(irda), std::vector<std::string>{"a-device"});
  }

  // Another user's folder: made so as root; as anybody else, the root folder.
  std::string foreign = "/";
  // Only root can give a folder to another user; anyone else uses /, which is not theirs.
  if (geteuid() == 0) {
    foreign = dir_.file("foreign");
    ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  }
  test::ScriptedUi ui;
  // The messages are expected in order: the other user's folder first, then a regular file given
  // as the folder.
  ui.expectMessage("The infrared device folder " + foreign + " belongs to another user and is not used.")
      .expectMessage("The infrared device folder " + dir_.file("file") + " is not a folder.");
  std::vector<IrdaDeviceInfo> found;
  EXPECT_FALSE(SocketFolderIrda(foreign).createSocket()->enumerateDevices(5, found));
  std::ofstream(dir_.file("file")) << "x";
  EXPECT_FALSE(SocketFolderIrda(dir_.file("file")).createSocket()->enumerateDevices(5, found));
}

// The kernel's record of who serves a socket, but the one named "planted" shown as served by
// another user, and every one of them once othersOnly is set.
std::atomic<bool> othersOnly{false};
// Stands in for SocketPeerUid so a socket can look served by a different uid without a second
// user: it adds 1 to the uid the socket really reports.
long PeerUidWithAPlantedSocket(int fd) {
  const long uid = SocketPeerUid(fd);
  sockaddr_un peer{};
  socklen_t size = sizeof peer;
  getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size);
  const std::string path = peer.sun_path;
  // The last 8 characters are compared because /planted is 8 long; a shorter path cannot match.
  const bool planted = path.size() >= 8 && path.compare(path.size() - 8, 8, "/planted") == 0;
  return planted || othersOnly ? uid + 1 : uid;
}

// The listing drops the socket whose server uid differs, and a query by planted's id then fails as
// if there were no such device.
TEST_F(SocketFolderIrdaTest, ASocketServedByAnotherUserIsNeitherListedNorTalkedTo) {
  EchoDevice planted(dir_.file("planted"));
  EchoDevice own(dir_.file("own"));
  SocketFolderIrda irda(folder(), PeerUidWithAPlantedSocket);
  auto socket = irda.createSocket();
  std::vector<IrdaDeviceInfo> devices;
  ASSERT_TRUE(socket->enumerateDevices(5, devices));
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, "own");
  IasAttribute attribute;
  EXPECT_FALSE(socket->iasQuery(irdawire::DeviceIdForName("planted"), "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(socket->lastError(), EHOSTUNREACH);
  ASSERT_TRUE(socket->iasQuery(devices[0].deviceId, "IrDA:IrCOMM", "Parameters", attribute));

  // A socket file replaced after it was listed: its new server is checked before it is spoken to.
  othersOnly = true;
  // Now the listed own socket looks foreign too: query and connect check the server again before
  // speaking and fail with EPERM.
  EXPECT_FALSE(socket->iasQuery(devices[0].deviceId, "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(socket->lastError(), EPERM);
  // Nine-wire mode is set first, as the echo device needs it; the EPERM that follows shows the
  // check comes before the device's own answer.
  EXPECT_FALSE(socket->setNineWireMode(true) && socket->connect(devices[0].deviceId, "IrDA:IrCOMM"));
  EXPECT_EQ(socket->lastError(), EPERM);
  // Cleared because othersOnly is a global that later tests would see.
  othersOnly = false;
}

// The same with the kernel's own record: a child that makes the socket and then becomes
// another user before it listens. Only root can become another user.
TEST_F(SocketFolderIrdaTest, ASocketOfAProcessThatBecameAnotherUserIsNotListed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can serve a socket as another user";
  const std::string path = dir_.file("planted");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child binds while still root and switches group, then user, before listen, so the file is
  // root's while the listening process is another user's; any failing step ends the child with
  // status 1, and the probe below then times out.
  if (child == 0) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || setgid(65534) != 0 ||
        setuid(65534) != 0 || listen(listener, 4) != 0)
      _exit(1);
    // Each connection is accepted and dropped so that probes and the stack's checks get through;
    // the child runs until it is killed.
    for (;;) {
      const int fd = accept(listener, nullptr, nullptr);
      if (fd >= 0) close(fd);
    }
  }
  EchoDevice own(dir_.file("own"));
  SocketFolderIrda irda(folder());
  // The child listens once its socket file answers.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int probe = -1;
  // fork gives no sign of when listen is done, so a connect is tried every 5 ms for up to 10
  // seconds.
  while (probe < 0 && std::chrono::steady_clock::now() < deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    probe = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(probe);
      probe = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ASSERT_GE(probe, 0);
  EXPECT_EQ(SocketPeerUid(probe), 65534);
  close(probe);
  EXPECT_EQ(Names(irda), std::vector<std::string>{"own"});
  // The child loops forever, so it is killed and reaped here.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace lt
