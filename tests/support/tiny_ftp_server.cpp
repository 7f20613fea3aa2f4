/*
 * Runs a small FTP server on a worker thread. The constructor starts a listener there and blocks
 * until its port is known, and each incoming control connection becomes a Session parented to the
 * worker. A Session splits control input into CRLF-terminated lines, records every line in the
 * shared State and answers by verb. PASV or EPSV opens a data listener, over which RETR, LIST,
 * NLST and STOR then move bytes. Accounts, files, received commands and refusals live in State
 * behind its mutex, which the test thread reaches through the public methods.
 */
#include "support/tiny_ftp_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace lt::test {

namespace {

// One control connection and its passive data connections.
class Session : public QObject {
public:
  // The session takes ownership of the control socket, so both are deleted together once the peer
  // disconnects and deleteLater runs; the 220 greeting goes out before any command is read.
  Session(QTcpSocket* control, std::shared_ptr<TinyFtpServer::State> state, QObject* parent)
      : QObject(parent), control_(control), state_(std::move(state)) {
    control_->setParent(this);
    connect(control_, &QTcpSocket::readyRead, this, &Session::readCommands);
    connect(control_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    reply("220 Tiny FTP ready");
  }

private:
  // Send or Receive marks a transfer waiting on the data connection to finish.
  enum class Transfer { None, Send, Receive };

  void reply(const std::string& line) { control_->write(QByteArray::fromStdString(line + "\r\n")); }

  // Bytes may arrive split anywhere, so input_ keeps any unfinished tail: "USER a\r\nPA" handles
  // "USER a" and keeps "PA" until the rest arrives.
  void readCommands() {
    input_ += control_->readAll().toStdString();
    std::size_t end;
    while ((end = input_.find("\r\n")) != std::string::npos) {
      const std::string line = input_.substr(0, end);
      input_.erase(0, end + 2);
      handle(line);
    }
  }

  // Splits at the first space: "STOR out.bin" gives verb STOR and argument out.bin, while "PWD"
  // gives an empty argument. The line is recorded before any check, so refused and rejected
  // commands still appear in commands().
  void handle(const std::string& line) {
    const std::size_t blank = line.find(' ');
    const std::string verb = line.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
    std::unique_lock lock(state_->mutex);
    state_->commands.push_back(line);
    // USER, PASS and QUIT are answered before the refusal check, so refusing them has no effect;
    // every other verb needs a login first.
    const bool refused = state_->refused.count(verb) != 0;
    if (verb == "USER") {
      user_ = argument;
      reply("331 Password required");
    } else if (verb == "PASS") {
      const auto account = state_->accounts.find(user_);
      // A failed PASS also clears an earlier login, and an unknown user never matches.
      loggedIn_ = account != state_->accounts.end() && account->second == argument;
      reply(loggedIn_ ? "230 Logged in" : "530 Login incorrect");
    } else if (verb == "QUIT") {
      reply("221 Bye");
      control_->disconnectFromHost();
    } else if (!loggedIn_) {
      reply("530 Not logged in");
    } else if (refused) {
      reply("550 Refused");
    } else if (verb == "PWD") {
      // Only one folder exists, so PWD, CWD and TYPE are acknowledged without changing anything.
      reply("257 \"/\" is the current folder");
    } else if (verb == "CWD") {
      reply("250 OK");
    } else if (verb == "TYPE") {
      reply("200 Type set");
    } else if (verb == "PASV" || verb == "EPSV") {
      openPassive(verb == "EPSV");
    } else if (verb == "SIZE") {
      const auto found = state_->files.find(argument);
      // Answers with the byte count, e.g. "213 5" for a five-byte file.
      reply(found == state_->files.end() ? "550 No such file" : "213 " + std::to_string(found->second.size()));
    } else if (verb == "NLST" || verb == "LIST") {
      // NLST sends bare names and LIST ls-style lines with the real size; both go in name order
      // from the map, each line ending in CRLF, over the data connection.
      std::string listing;
      for (const auto& [name, bytes] : state_->files)
        listing += (verb == "NLST" ? name : "-rw-r--r-- 1 ftp ftp " + std::to_string(bytes.size()) +
                                                " Jan 01 00:00 " + name) + "\r\n";
      send(listing);
    } else if (verb == "RETR") {
      const auto found = state_->files.find(argument);
      if (found == state_->files.end()) reply("550 No such file");
      else send(found->second);
    } else if (verb == "STOR") {
      storeName_ = argument;
      transfer_ = Transfer::Receive;
      reply("150 Ready to receive");
      // finishReceive locks the same non-recursive mutex, so the lock is released first; if the
      // data socket had already closed before STOR arrived, the upload is complete and is stored
      // at once.
      lock.unlock();
      if (data_ && data_->state() != QAbstractSocket::ConnectedState) finishReceive();
    } else if (verb == "DELE") {
      // erase returns how many entries it removed, so 0 means the file did not exist.
      reply(state_->files.erase(argument) ? "250 Deleted" : "550 No such file");
    } else {
      reply("502 Not implemented");
    }
  }

  // Each PASV or EPSV replaces any earlier data listener with a fresh one on a system-chosen local
  // port. Sockets accepted by the old listener are its children and go with it, which is why data_
  // is a QPointer. PASV splits the port into two bytes: 50000 gives 195,80, since 195 × 256 + 80 =
  // 50000.
  void openPassive(bool extended) {
    delete passive_;
    passive_ = new QTcpServer(this);
    passive_->listen(QHostAddress::LocalHost);
    connect(passive_, &QTcpServer::newConnection, this, &Session::acceptData);
    const int port = passive_->serverPort();
    if (extended) {
      reply("229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)");
    } else {
      reply("227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," +
            std::to_string(port % 256) + ")");
    }
  }

  // upload_ restarts with each data connection. When the peer closes, a pending send is confirmed
  // with 226 and a pending receive is stored. If RETR or a listing came before the client
  // connected, the bytes go out now.
  void acceptData() {
    data_ = passive_->nextPendingConnection();
    upload_.clear();
    connect(data_, &QTcpSocket::readyRead, this, [this] { upload_ += data_->readAll().toStdString(); });
    connect(data_, &QTcpSocket::disconnected, this, [this] {
      if (transfer_ == Transfer::Send) {
        transfer_ = Transfer::None;
        reply("226 Transfer complete");
      } else if (transfer_ == Transfer::Receive) {
        finishReceive();
      }
    });
    if (transfer_ == Transfer::Send) startSending();
  }

  // Works in either order with the data connection: if it already exists the bytes go out at once,
  // otherwise acceptData sends them when the client connects.
  void send(const std::string& bytes) {
    outgoing_ = bytes;
    transfer_ = Transfer::Send;
    reply("150 Opening data connection");
    if (data_) startSending();
  }

  // disconnectFromHost lets the written bytes leave first; the disconnected handler then answers
  // 226.
  void startSending() {
    data_->write(QByteArray::fromStdString(outgoing_));
    data_->disconnectFromHost();
  }

  // Picks up bytes the readyRead handler has not yet taken, then replaces the whole file under
  // storeName_.
  void finishReceive() {
    upload_ += data_->readAll().toStdString();
    transfer_ = Transfer::None;
    {
      std::lock_guard lock(state_->mutex);
      state_->files[storeName_] = upload_;
    }
    reply("226 Stored");
  }

  QTcpSocket* control_;
  std::shared_ptr<TinyFtpServer::State> state_;
  std::string input_;
  std::string user_;
  bool loggedIn_ = false;
  QTcpServer* passive_ = nullptr;
  QPointer<QTcpSocket> data_;
  Transfer transfer_ = Transfer::None;
  std::string outgoing_;
  std::string upload_;
  std::string storeName_;
};

}  // namespace

// BlockingQueuedConnection waits until the lambda has run on the server thread, so port_ is set
// before the constructor returns; the listener and every session are children of worker_ and live
// on that thread.
TinyFtpServer::TinyFtpServer() : state_(std::make_shared<State>()), thread_(std::make_unique<QThread>()) {
  worker_ = new QObject;
  worker_->moveToThread(thread_.get());
  thread_->start();
  QMetaObject::invokeMethod(
      worker_,
      [this] {
        auto* listener = new QTcpServer(worker_);
        listener->listen(QHostAddress::LocalHost);
        port_ = listener->serverPort();
        QObject::connect(listener, &QTcpServer::newConnection, worker_, [this, listener] {
          while (QTcpSocket* control = listener->nextPendingConnection()) new Session(control, state_, worker_);
        });
      },
      Qt::BlockingQueuedConnection);
}

TinyFtpServer::~TinyFtpServer() {
  // The sockets belong to the server's thread and go there, before it ends.
  QMetaObject::invokeMethod(
      worker_, [this] { qDeleteAll(worker_->children()); }, Qt::BlockingQueuedConnection);
  // worker_ is deleted from this thread only after the server thread has stopped.
  thread_->quit();
  thread_->wait();
  delete worker_;
}

// port_ is fixed once construction has finished.
std::string TinyFtpServer::address() const {
  return "127.0.0.1:" + std::to_string(port_);
}

void TinyFtpServer::addAccount(const std::string& user, const std::string& password) {
  std::lock_guard lock(state_->mutex);
  state_->accounts[user] = password;
}

void TinyFtpServer::putFile(const std::string& name, const std::string& bytes) {
  std::lock_guard lock(state_->mutex);
  state_->files[name] = bytes;
}

bool TinyFtpServer::hasFile(const std::string& name) const {
  std::lock_guard lock(state_->mutex);
  return state_->files.count(name) != 0;
}

std::string TinyFtpServer::file(const std::string& name) const {
  std::lock_guard lock(state_->mutex);
  const auto found = state_->files.find(name);
  return found == state_->files.end() ? std::string() : found->second;
}

// Returns a copy, so the caller reads it without holding the lock while sessions keep appending.
std::vector<std::string> TinyFtpServer::commands() const {
  std::lock_guard lock(state_->mutex);
  return state_->commands;
}

void TinyFtpServer::refuse(const std::string& verb) {
  std::lock_guard lock(state_->mutex);
  state_->refused.insert(verb);
}

}  // namespace lt::test
