#pragma once
// "HTML Test": sends one "GET /" to the web host of the local setting "HttpTest/Host"
// ("host" or "host:port", port 80 when none is given) and shows the first part of the
// answer. The socket never blocks: each step runs from its signal.

#include <QAbstractSocket>
#include <string>

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTcpSocket;

namespace lt {

inline constexpr const char* kDefaultHttpTestHost = "www.example.com";

class ThtmLtEst : public Form {
  Q_OBJECT
public:
  explicit ThtmLtEst(QWidget* parent = nullptr);

  void Button1Click();
  void MySocketConnect();
  void MySocketRead();
  void MySocketDisconnect();
  void MySocketError(QAbstractSocket::SocketError error);

  QTcpSocket* MySocket;
  QPushButton* Button1;
  QLabel* Label1;
  QLabel* Label2;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;

private:
  std::string host_;  // as the request names it
};

inline ThtmLtEst& htmLtEst() { return GlobalForm<ThtmLtEst>::instance(); }

}  // namespace lt
