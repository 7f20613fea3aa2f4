/*
 * Stands in for the FTP client in window tests. The constructor installs the object through
 * setFtpClient and keeps the client it replaced, and the destructor puts that one back, so fakes
 * must be destroyed in reverse order of creation. Every client call except SetTls goes through
 * Record into calls, and also into callsWithoutHourglass when no wait override cursor is set at
 * that moment. Connect answers from a queue, and List and Put answer from fields the test sets
 * beforehand. Attach, SetTransferMode, Get and Delete report kFtpOk.
 */
#include "fake_ftp_client.h"

#include <QApplication>
#include <algorithm>

namespace lt::test {

FakeFtpClient::FakeFtpClient() : previous_(setFtpClient(this)) {}

FakeFtpClient::~FakeFtpClient() {
  setFtpClient(previous_);
}

bool HourglassShows() {
  const QCursor* cursor = QApplication::overrideCursor();
  // Only the application override cursor counts here.
  return cursor && cursor->shape() == Qt::WaitCursor;
}

void FakeFtpClient::Record(const std::string& call) {
  calls.push_back(call);
  if (!HourglassShows()) callsWithoutHourglass.push_back(call);
}

int FakeFtpClient::Attach() {
  Record("Attach");
  return kFtpOk;
}

void FakeFtpClient::SetTls(const FtpTlsPolicy& policy) {
  // Any policy other than Try or Require is recorded as "off".
  const char* use = policy.use == FtpTls::Try ? "try" : policy.use == FtpTls::Require ? "require" : "off";
  tls.push_back(policy.caFile.empty() ? use : use + (" " + policy.caFile));
}

int FakeFtpClient::Connect(const std::string& server, const std::string& user, const std::string& password) {
  Record("Connect " + server + " " + user);
  passwords.push_back(password);
  // An empty queue means success, so a test that queues nothing sees every connect succeed.
  if (connectResults.empty()) return kFtpOk;
  const int result = connectResults.front();
  connectResults.pop_front();
  return result;
}

int FakeFtpClient::List(FtpListKind kind, char* buffer, int capacity) {
  Record("List " + std::to_string(static_cast<int>(kind)));
  // A negative listResult is returned as it is, and the buffer is left untouched.
  if (listResult < 0) return listResult;
  // The listing is cut to capacity and no terminator is added. A 10-byte listing into a capacity
  // of 4 copies 4 bytes and returns 4.
  const int n = std::min(capacity, static_cast<int>(listing.size()));
  std::copy_n(listing.data(), n, buffer);
  return n;
}

int FakeFtpClient::SetTransferMode(char mode) {
  Record(std::string("Mode ") + mode);
  return kFtpOk;
}

int FakeFtpClient::Get(const std::string& spec) {
  Record("Get " + spec);
  return kFtpOk;
}

int FakeFtpClient::Put(const std::string& spec) {
  Record("Put " + spec);
  return putResult;
}

int FakeFtpClient::Delete(const std::string& remoteName) {
  Record("Delete " + remoteName);
  return kFtpOk;
}

}  // namespace lt::test
