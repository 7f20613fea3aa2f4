#pragma once
// The application object and its exception box: an exception that escapes a command is
// shown to the user, and the program goes on.

#include <QApplication>

#include <exception>

namespace lt {

// The message of an escaped exception in an error box captioned with the application's
// title (running out of memory in words of its own); an escaped object that is no
// exception shows an empty message.
void ShowException(std::exception_ptr error);

class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  // Delivers every window message; what a handler throws ends in the exception box.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace lt
