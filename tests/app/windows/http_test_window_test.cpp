/*
 * Drives the HTML test window against real loopback sockets. A small listener plays the web
 * server, the host it listens on goes into the local settings, and the window's button starts the
 * request. Events are pumped until the status label reads closed, then the request bytes, the
 * status at the moment the request arrived and the memo text are checked. A port with no listener
 * exercises the error message instead.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include <gtest/gtest.h>

#include "app/windows/http_test_window.h"
#include "platform/local_settings.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// Handles events until done() holds; false when the loopback peer has not got there in
// five seconds, which only a broken test machine takes.
bool EventsUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.hasExpired(5000)) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A web server on this machine that answers the first request with answer (or, with an
// empty answer, closes the connection without one).
class LocalWebServer {
public:
  LocalWebServer(ThtmLtEst& window, std::string answer) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this, &window, answer] {
      QTcpSocket* peer = server_.nextPendingConnection();
      QObject::connect(peer, &QTcpSocket::readyRead, [this, &window, peer, answer] {
        request += peer->readAll().toStdString();
        // readyRead may deliver the request in pieces, so nothing is answered until the blank line
        // that ends the headers has arrived.
        if (request.find("\r\n\r\n") == std::string::npos) return;
        // Recorded before answering, so the test sees the status the window held while its request
        // was in flight.
        stateWhenAsked = window.Label2->text();
        if (answer.empty()) peer->disconnectFromHost();
        else peer->write(answer.data(), static_cast<qint64>(answer.size()));
      });
    });
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }

  std::string request;
  QString stateWhenAsked;

private:
  QTcpServer server_;
};

class HttpTestWindowTest : public ::testing::Test {
protected:
  // Settings go to a fresh temporary folder, so the host one test stores does not reach another;
  // dir is declared before window and so exists before the window is built.
  HttpTestWindowTest() { SetLocalSettingsFolder(dir.path().string()); }
  test::ScopedTempDir dir;
  ThtmLtEst window;
};

TEST_F(HttpTestWindowTest, SendsOneRequestAndShowsTheAnswer) {
  EXPECT_EQ(window.windowTitle(), "HTML Test");
  LocalWebServer server(window, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
  SetLocalSetting("HttpTest/Host", server.host());
  window.Button1->click();
  EXPECT_EQ(window.Label2->text(), "connecting...");
  ASSERT_TRUE(EventsUntil([&] { return window.Label2->text() == "closed"; }));
  EXPECT_EQ(server.request, "GET / HTTP/1.1 \r\nHost: " + server.host() + " \r\n\r\n");
  EXPECT_EQ(server.stateWhenAsked, "connected, sending request...");
  // The answer's CRLF line ends show as single newlines in the memo.
  EXPECT_EQ(window.Memo1->toPlainText(), "HTTP/1.1 200 OK\nContent-Length: 5\n\nhello");
}

TEST_F(HttpTestWindowTest, AServerThatClosesWithoutAnswerIsNoError) {
  LocalWebServer server(window, "");
  SetLocalSetting("HttpTest/Host", server.host());
  test::ScriptedUi ui;  // any message box fails the test
  window.Button1->click();
  ASSERT_TRUE(EventsUntil([&] { return window.Label2->text() == "closed"; }));
  EXPECT_FALSE(server.request.empty());
  EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
}

TEST_F(HttpTestWindowTest, ARefusedConnectionShowsTheSocketErrorCode) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  SetLocalSetting("HttpTest/Host", "127.0.0.1:" + std::to_string(closed.serverPort()));
  // Listening and then closing leaves a port that nothing is bound to, so the connection is
  // refused.
  closed.close();
  test::ScriptedUi ui;
  ui.expectMessage("10061");
  window.Button1->click();
  ASSERT_TRUE(EventsUntil([&] { return !ui.messages.empty(); }));
  EXPECT_EQ(ui.messages[0].caption, "onError");
  // The failed attempt never moves the status past connecting.
  EXPECT_EQ(window.Label2->text(), "connecting...");
}

}  // namespace
}  // namespace lt
