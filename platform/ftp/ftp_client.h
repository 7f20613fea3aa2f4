#pragma once
// A small FTP client with one session at a time: attach, connect, list, transfer mode,
// get, put and delete. Every operation blocks until the server has answered (or a time-out
// has passed). Results are 0 or a count on success and a negative FtpResult on failure.
// The password is handed to the server only; the client never logs or shows it.

#include <string>

namespace lt {

enum FtpResult : int {
  kFtpOk = 0,
  kFtpNotAttached = -1,    // an operation before Attach
  kFtpNotConnected = -2,   // an operation before a successful Connect
  kFtpBadArgument = -3,    // a server address or name the client will not send
  kFtpConnectFailed = -4,  // no answer from the server, or no FTP server there
  kFtpLoginFailed = -5,    // the server refused the user name or password
  kFtpTransferFailed = -6, // the server refused the command or the transfer broke off
  kFtpLocalFileError = -7, // the local file could not be read or written
  kFtpTlsFailed = -8,      // TLS was required but not offered, or the server's certificate is not trusted
};

// A few words on a result, for the log: "login refused", "no trusted TLS session", ...
const char* FtpResultText(int result);

// Whether the session runs over TLS (AUTH TLS on the control connection, then protected
// data connections).
enum class FtpTls {
  Try,      // when the server offers it; in the clear otherwise, which anyone on the way can
            // bring about by refusing AUTH TLS, and then reads the password
  Require,  // or no session: the password never goes out in the clear
  Off,      // always in the clear, the password readable on the way
};

struct FtpTlsPolicy {
  FtpTls use = FtpTls::Require;
  // PEM certificates to trust for the server instead of the system's; empty: the system's.
  // The server's certificate is always verified, so a TLS session is never made with a
  // server that cannot prove its name, nor does such a server get the password in the clear.
  std::string caFile;
};

enum class FtpListKind { Full = 0, NamesOnly = 1 };

// 'A' (text, the FTP default) or 'B' (binary).
inline constexpr char kFtpAscii = 'A';
inline constexpr char kFtpBinary = 'B';

class FtpClient {
public:
  virtual ~FtpClient() = default;

  // Prepares the client for use; the other operations fail until it has run.
  virtual int Attach() = 0;
  // The TLS policy of the sessions that Connect opens from now on.
  virtual void SetTls(const FtpTlsPolicy& policy) = 0;
  // Logs in to server ("host" or "host:port"; port 21 when none is given). Ends any
  // session before it. 0 when logged in.
  virtual int Connect(const std::string& server, const std::string& user, const std::string& password) = 0;
  // The listing of the current remote folder: at most capacity bytes of text, lines
  // ended by LF or CR LF, not zero-terminated. The count placed in buffer.
  virtual int List(FtpListKind kind, char* buffer, int capacity) = 0;
  virtual int SetTransferMode(char mode) = 0;
  // spec "remote:local": fetches the remote file into the local file. The local name
  // holds no ':', so the remote one may. The local file is replaced only by a complete copy.
  virtual int Get(const std::string& spec) = 0;
  // spec "local:remote": sends the local file under the remote name. The local name holds
  // no ':', so the remote one may.
  virtual int Put(const std::string& spec) = 0;
  virtual int Delete(const std::string& remoteName) = 0;
};

// The client in force: the one installed by setFtpClient, else the libcurl one.
FtpClient& ftpClient();
// Installs a client; nullptr restores the libcurl one. Returns the one installed before.
FtpClient* setFtpClient(FtpClient* replacement);

}  // namespace lt
