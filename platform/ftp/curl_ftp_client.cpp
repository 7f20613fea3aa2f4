#include "platform/ftp/curl_ftp_client.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/files/file_replace.h"
#include "platform/ftp/transfer_spec.h"

namespace lt {

namespace {

// Every operation blocks the caller, so none may wait without end on a silent server.
constexpr long kConnectTimeoutS = 10;
constexpr long kResponseTimeoutS = 30;
// A transfer that moves less than a byte a second for this long has stalled.
constexpr long kStallTimeS = 30;
constexpr int kPollMs = 10;

bool IsSendableServer(const std::string& server) {
  return !server.empty() && std::all_of(server.begin(), server.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

long CurlTlsUse(FtpTls use) {
  switch (use) {
    case FtpTls::Require: return CURLUSESSL_ALL;
    case FtpTls::Off: return CURLUSESSL_NONE;
    case FtpTls::Try: break;
  }
  return CURLUSESSL_TRY;
}

bool IsTlsFailure(CURLcode code) {
  return code == CURLE_USE_SSL_FAILED || code == CURLE_SSL_CONNECT_ERROR || code == CURLE_PEER_FAILED_VERIFICATION ||
         code == CURLE_SSL_CACERT_BADFILE || code == CURLE_SSL_CERTPROBLEM;
}

struct ListingSink {
  char* buffer;
  std::size_t capacity;
  std::size_t used = 0;
};

std::size_t WriteListing(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<ListingSink*>(user);
  const std::size_t bytes = size * count;
  const std::size_t taken = std::min(bytes, sink.capacity - sink.used);
  std::copy_n(data, taken, sink.buffer + sink.used);
  sink.used += taken;
  // Stops the transfer once the buffer is full: what did not fit is not wanted.
  return taken;
}

std::size_t WriteFile(char* data, std::size_t size, std::size_t count, void* user) {
  auto& file = *static_cast<FileReplacement*>(user);
  return file.Write(data, size * count) ? size * count : 0;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

CurlFtpClient::~CurlFtpClient() {
  EndSession();
}

void CurlFtpClient::EndSession() {
  // The connections live in the multi handle's cache; cleaning it up closes them.
  if (multi_) curl_multi_cleanup(multi_);
  if (handle_) curl_easy_cleanup(handle_);
  multi_ = nullptr;
  handle_ = nullptr;
  connected_ = false;
}

CURLcode CurlFtpClient::Perform() {
  if (curl_multi_add_handle(multi_, handle_) != CURLM_OK) return CURLE_FAILED_INIT;
  int running = 1;
  while (running) {
    if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
    // A short wait: libcurl does not always wake the loop when the data connection of a
    // transfer is ready to be made, and would otherwise idle for a whole second.
    if (running) curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
  }
  CURLcode result = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  curl_multi_remove_handle(multi_, handle_);
  return result;
}

int CurlFtpClient::Attach() {
  if (!attached_) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return kFtpNotAttached;
    attached_ = true;
  }
  return kFtpOk;
}

void CurlFtpClient::SetTls(const FtpTlsPolicy& policy) {
  tls_ = policy;
}

int CurlFtpClient::Connect(const std::string& server, const std::string& user, const std::string& password) {
  if (!attached_) return kFtpNotAttached;
  EndSession();
  handle_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (!handle_ || !multi_) return kFtpConnectFailed;
  if (!IsSendableServer(server)) return kFtpBadArgument;
  server_ = server;
  user_ = user;
  password_ = password;
  if (const int configured = Configure(""); configured != kFtpOk) return configured;
  // Logging in and reading the working folder proves the account without moving a file.
  curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
  const CURLcode code = Perform();
  if (code == CURLE_LOGIN_DENIED) return kFtpLoginFailed;
  if (IsTlsFailure(code)) return kFtpTlsFailed;
  if (code != CURLE_OK) return kFtpConnectFailed;
  connected_ = true;
  return kFtpOk;
}

int CurlFtpClient::List(FtpListKind kind, char* buffer, int capacity) {
  if (capacity <= 0) return kFtpBadArgument;
  if (const int prepared = Prepare(""); prepared != kFtpOk) return prepared;
  ListingSink sink{buffer, static_cast<std::size_t>(capacity)};
  curl_easy_setopt(handle_, CURLOPT_DIRLISTONLY, kind == FtpListKind::NamesOnly ? 1L : 0L);
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &WriteListing);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = Perform();
  const bool full = sink.used == sink.capacity;
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && full)) return kFtpTransferFailed;
  return static_cast<int>(sink.used);
}

int CurlFtpClient::SetTransferMode(char mode) {
  if (!attached_) return kFtpNotAttached;
  if (mode != kFtpAscii && mode != kFtpBinary) return kFtpBadArgument;
  binary_ = mode == kFtpBinary;
  return kFtpOk;
}

int CurlFtpClient::Get(const std::string& spec) {
  const std::optional<FtpTransferNames> names = SplitGetSpec(spec);
  if (!names) return kFtpBadArgument;
  if (const int prepared = Prepare(names->remote); prepared != kFtpOk) return prepared;
  // Written beside the target by the one writer and put in its place only when complete, so a
  // broken transfer leaves the file there before untouched (and a link at its name is replaced,
  // never written through).
  FileReplacement file(names->local);
  if (!file.ok()) return kFtpLocalFileError;
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &WriteFile);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &file);
  const CURLcode code = Perform();
  if (code == CURLE_WRITE_ERROR) return kFtpLocalFileError;
  if (code != CURLE_OK) return kFtpTransferFailed;
  return file.Commit() ? kFtpOk : kFtpLocalFileError;
}

int CurlFtpClient::Put(const std::string& spec) {
  const std::optional<FtpTransferNames> names = SplitPutSpec(spec);
  if (!names) return kFtpBadArgument;
  if (const int prepared = Prepare(names->remote); prepared != kFtpOk) return prepared;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(names->local.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return kFtpLocalFileError;
  const long size = std::ftell(file.get());
  if (size < 0) return kFtpLocalFileError;
  std::rewind(file.get());
  curl_easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle_, CURLOPT_READDATA, file.get());
  curl_easy_setopt(handle_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  const CURLcode code = Perform();
  if (code == CURLE_READ_ERROR) return kFtpLocalFileError;
  return code == CURLE_OK ? kFtpOk : kFtpTransferFailed;
}

int CurlFtpClient::Delete(const std::string& remoteName) {
  if (!IsSendableRemoteName(remoteName)) return kFtpBadArgument;
  if (const int prepared = Prepare(""); prepared != kFtpOk) return prepared;
  const std::string command = "DELE " + remoteName;
  curl_slist* commands = curl_slist_append(nullptr, command.c_str());
  if (!commands) return kFtpTransferFailed;
  curl_easy_setopt(handle_, CURLOPT_QUOTE, commands);
  curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
  const CURLcode code = Perform();
  // The handle keeps a pointer to the list until its options are cleared.
  curl_easy_setopt(handle_, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(commands);
  return code == CURLE_OK ? kFtpOk : kFtpTransferFailed;
}

int CurlFtpClient::Prepare(const std::string& remotePath) {
  if (!attached_) return kFtpNotAttached;
  if (!connected_) return kFtpNotConnected;
  return Configure(remotePath);
}

int CurlFtpClient::Configure(const std::string& remotePath) {
  // Clears the options of the last request; the open connection stays in the handle.
  curl_easy_reset(handle_);
  curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_USERNAME, user_.c_str());
  curl_easy_setopt(handle_, CURLOPT_PASSWORD, password_.c_str());
  // Set alike for every request, so that each one reuses the session Connect opened.
  curl_easy_setopt(handle_, CURLOPT_USE_SSL, CurlTlsUse(tls_.use));
  curl_easy_setopt(handle_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
  curl_easy_setopt(handle_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!tls_.caFile.empty()) {
    curl_easy_setopt(handle_, CURLOPT_CAINFO, tls_.caFile.c_str());
    curl_easy_setopt(handle_, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutS);
  curl_easy_setopt(handle_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutS);
  curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, kStallTimeS);
  // Names are sent whole ("RETR a/b"), never walked folder by folder.
  curl_easy_setopt(handle_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  curl_easy_setopt(handle_, CURLOPT_TRANSFERTEXT, binary_ ? 0L : 1L);
  const std::string url = Url(remotePath);
  if (url.empty()) return kFtpBadArgument;
  curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
  return kFtpOk;
}

std::string CurlFtpClient::Url(const std::string& remotePath) const {
  // Each folder step is escaped on its own, so '/' keeps its meaning and a '#', '?' or
  // '%' in a name is sent as that character.
  std::string path;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = remotePath.find('/', start);
    const std::string step = remotePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    char* escaped = curl_easy_escape(handle_, step.c_str(), static_cast<int>(step.size()));
    if (!escaped) return {};
    path += escaped;
    curl_free(escaped);
    if (slash == std::string::npos) break;
    path += '/';
    start = slash + 1;
  }
  return "ftp://" + server_ + "/" + path;
}

}  // namespace lt
