/*
 * Starts a Python FTP server as a child process for tests and exposes its files and command log.
 * The constructor creates root and work folders in a temporary directory, writes accounts, TLS
 * mode, drop setting and lifetime to work/config.json, starts the script and waits up to 30
 * seconds for a first line 'READY <port>'. Served files are plain files under root, so tests put
 * and inspect them directly on disk. The destructor closes the server's standard input to end it,
 * killing it after five seconds.
 */
#include "support/ftp_test_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace lt::test {

namespace {

// Debian's interpreter, where python3-pyftpdlib installs, whatever python3 comes first on PATH.
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartTimeoutMs = 30'000;
constexpr int kLifeS = 300;

QString Script() {
  return QString::fromStdString(SourceTreePath("tests/support/ftp_server.py"));
}

// Off breaks out to the final return, so a value outside the enum also maps to 'off'.
QString TlsName(FtpTestTls tls) {
  switch (tls) {
    case FtpTestTls::Offered: return QStringLiteral("offered");
    case FtpTestTls::Required: return QStringLiteral("required");
    case FtpTestTls::Off: break;
  }
  return QStringLiteral("off");
}

}  // namespace

// tls_ only records whether TLS is on, which decides whether certificate() has a path to give.
FtpTestServer::FtpTestServer(const FtpTestServerOptions& options) : tls_(options.tls != FtpTestTls::Off) {
  QDir(dir_.path()).mkdir(QStringLiteral("root"));
  QDir(dir_.path()).mkdir(QStringLiteral("work"));
  QJsonArray accounts;
  for (const FtpTestAccount& account : options.accounts)
    accounts.append(QJsonObject{{"user", QString::fromStdString(account.user)},
                                {"password", QString::fromStdString(account.password)},
                                {"perm", QString::fromStdString(account.perm)}});
  // root("") and work("") give the two folder paths themselves.
  const QJsonObject config{{"root", QString::fromStdString(root(""))},
                           {"work", QString::fromStdString(work(""))},
                           {"accounts", accounts},
                           {"tls", TlsName(options.tls)},
                           {"drop_after", options.dropAfter},
                           {"life", kLifeS}};
  WriteFileBytes(work("config.json"), QJsonDocument(config).toJson().toStdString());

  // The server's standard error goes to server.log so that a failed start can be reported with it.
  process_.setStandardErrorFile(QString::fromStdString(work("server.log")));
  process_.start(QString::fromLatin1(kPython), {Script(), QString::fromStdString(work("config.json"))});
  const QDeadlineTimer deadline(kStartTimeoutMs);
  QByteArray output;
  // Output may arrive in pieces, so it accumulates until a newline appears, the deadline passes or
  // nothing more comes in the remaining time.
  while (!output.contains('\n') && !deadline.hasExpired() && process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
    output += process_.readAllStandardOutput();
  if (!output.startsWith("READY ")) {
    ADD_FAILURE() << "the FTP test server did not start: " << output.toStdString()
                  << ReadFileBytes(work("server.log"));
    return;
  }
  // Skips the six characters of 'READY ' and parses the rest: 'READY 40123\n' gives 40123.
  port_ = output.mid(6).trimmed().toInt();
}

FtpTestServer::~FtpTestServer() {
  // Closing its input ends the server; a server that died on purpose is already gone.
  process_.closeWriteChannel();
  // A server that has already exited finishes at once; one that keeps running after its input
  // closes is killed after five seconds.
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished();
  }
}

std::string FtpTestServer::address() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::string FtpTestServer::certificate() const {
  // Empty when TLS is off; otherwise the path of cert.pem in work.
  return tls_ ? work("cert.pem") : std::string();
}

void FtpTestServer::putFile(const std::string& name, const std::string& bytes) {
  WriteFileBytes(root(name), bytes);
}

bool FtpTestServer::hasFile(const std::string& name) const {
  return std::filesystem::exists(root(name));
}

std::string FtpTestServer::file(const std::string& name) const {
  return ReadFileBytes(root(name));
}

std::vector<std::string> FtpTestServer::commands() const {
  std::vector<std::string> lines;
  // commands.log is read afresh on each call, one command per line, so the result reflects what
  // the server has logged so far.
  std::istringstream log(ReadFileBytes(work("commands.log")));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

bool FtpTestServer::received(const std::string& command) const {
  const std::vector<std::string> all = commands();
  // Matches whole lines exactly, so 'USER x' does not match 'USER xy'.
  return std::find(all.begin(), all.end(), command) != all.end();
}

std::string FtpTestServer::root(const std::string& name) const {
  return (std::filesystem::path(dir_.path().toStdString()) / "root" / name).string();
}

std::string FtpTestServer::work(const std::string& name) const {
  return (std::filesystem::path(dir_.path().toStdString()) / "work" / name).string();
}

}  // namespace lt::test
