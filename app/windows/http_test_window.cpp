/*
 * Runs the "HTML Test" window, which sends one HTTP GET over a non-blocking TCP socket and shows
 * the reply. A press of Button1 reads the host setting, splits it into host and port, and starts
 * the connection. The socket's signals then drive each step: connected sends the request,
 * readyRead shows the bytes and closes, disconnected updates the status, and errorOccurred shows a
 * numbered box. Label2 shows the current step, host_ keeps the setting between the press and the
 * send, and the reply goes into Memo1.
 */
#include "app/windows/http_test_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"
#include "platform/local_settings.h"

namespace lt {

namespace {

// Used whenever the setting has no usable port after a colon.
constexpr quint16 kHttpPort = 80;

// "host" or "host:port".
void SplitHost(const std::string& setting, QString& host, quint16& port) {
  // Starts from the whole setting and port 80, so any return below leaves the setting unsplit.
  host = QString::fromStdString(setting);
  port = kHttpPort;
  // Looks for the last colon only. For example, "example.com:8080" gives host "example.com" and
  // port 8080.
  const qsizetype colon = host.lastIndexOf(':');
  if (colon < 0) return;
  bool number = false;
  const uint value = host.mid(colon + 1).toUInt(&number);
  // A suffix that is not a number, is 0 or is above 65535 keeps the whole text as the host with
  // port 80. For example, "example.com:abc" connects to "example.com:abc" on port 80.
  if (!number || value == 0 || value > 65535) return;
  port = static_cast<quint16>(value);
  // The host is cut at the colon only once the port is accepted.
  host.truncate(colon);
}

// The number shown for a socket error: the Windows Sockets code of that error, as the
// program's users and documents know them.
int SocketErrorCode(QAbstractSocket::SocketError error) {
  // Qt errors with no case here all show 10022.
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;          // WSAECONNREFUSED
    case QAbstractSocket::HostNotFoundError: return 11001;               // WSAHOST_NOT_FOUND
    case QAbstractSocket::SocketAccessError: return 10013;               // WSAEACCES
    case QAbstractSocket::SocketResourceError: return 10055;             // WSAENOBUFS
    case QAbstractSocket::SocketTimeoutError: return 10060;              // WSAETIMEDOUT
    case QAbstractSocket::NetworkError: return 10050;                    // WSAENETDOWN
    case QAbstractSocket::AddressInUseError: return 10048;               // WSAEADDRINUSE
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;  // WSAEADDRNOTAVAIL
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045; // WSAEOPNOTSUPP
    default: return 10022;                                               // WSAEINVAL
  }
}

}  // namespace

ThtmLtEst::ThtmLtEst(QWidget* parent) : Form("ThtmLtEst", parent) {
  setWindowTitle(QStringLiteral("HTML Test"));
  MySocket = new QTcpSocket(this);
  MySocket->setObjectName(QStringLiteral("MySocket"));
  Button1 = NamedButton(this, "Button1", "Button1");
  Label1 = NamedLabel(this, "Label1", "Label1");
  Label2 = NamedLabel(this, "Label2", "Label2");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  auto* layout = new QVBoxLayout(this);
  for (QWidget* control : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(Label2), static_cast<QWidget*>(Memo1),
                           static_cast<QWidget*>(Memo2)})
    layout->addWidget(control);
  resize(480, 400);

  // Each later step runs from a socket signal, so the window stays responsive while connecting.
  connect(Button1, &QPushButton::clicked, this, &ThtmLtEst::Button1Click);
  connect(MySocket, &QTcpSocket::connected, this, &ThtmLtEst::MySocketConnect);
  connect(MySocket, &QTcpSocket::readyRead, this, &ThtmLtEst::MySocketRead);
  connect(MySocket, &QTcpSocket::disconnected, this, &ThtmLtEst::MySocketDisconnect);
  connect(MySocket, &QTcpSocket::errorOccurred, this, &ThtmLtEst::MySocketError);
}

void ThtmLtEst::Button1Click() {
  // A connection still open from the last press is dropped, not reused.
  MySocket->abort();
  // host_ keeps the setting as written, port included, so the request's Host line carries
  // "host:port" when one was given.
  host_ = LocalSetting("HttpTest/Host", kDefaultHttpTestHost);
  QString host;
  quint16 port;
  SplitHost(host_, host, port);
  Label2->setText(QStringLiteral("connecting..."));
  MySocket->connectToHost(host, port);
}

void ThtmLtEst::MySocketConnect() {
  Label2->setText(QStringLiteral("connected, sending request..."));
  // The request is built only once connected, from host_ as stored at the press.
  const std::string request = "GET / HTTP/1.1 \r\nHost: " + host_ + " \r\n\r\n";
  MySocket->write(request.data(), static_cast<qint64>(request.size()));
}

// Takes only the bytes that have arrived by the first readyRead; closing right after means any
// later part of the answer is not read.
void ThtmLtEst::MySocketRead() {
  Label2->setText(QStringLiteral("opened"));
  QString text = QString::fromUtf8(MySocket->readAll());
  // CRLF line ends become single newlines so the text box does not show doubled breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo1->appendPlainText(text);
  // Closing here ends the exchange and leads to the disconnected signal, which sets the label to
  // "closed".
  MySocket->close();
}

void ThtmLtEst::MySocketDisconnect() {
  Label2->setText(QStringLiteral("closed"));
}

void ThtmLtEst::MySocketError(QAbstractSocket::SocketError error) {
  // The server closing its end is the normal end of an answer, reported by the disconnect.
  if (error == QAbstractSocket::RemoteHostClosedError) return;
  // The box text is only the number from SocketErrorCode, titled "onError".
  MessageBox(std::to_string(SocketErrorCode(error)), "onError");
}

}  // namespace lt
