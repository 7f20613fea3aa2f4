/*
 * Turns an exception that escapes event delivery into an error box. TApplication::notify catches
 * anything a handler throws and passes it to ShowException as an exception_ptr. ShowException
 * rethrows it only to pick the message. notify then returns false, so the event loop keeps
 * running.
 */
#include "app/windows/exception_box.h"

#include <QApplication>

#include <new>
#include <string>

#include "platform/ui.h"

namespace lt {

void ShowException(std::exception_ptr error) {
  std::string text;
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    // Its own text ("std::bad_alloc") tells a user nothing.
    text = "There is not enough memory for this command; it was stopped.";
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
  }
  MessageBox(text, QApplication::applicationName().toStdString(), MessageButtons::Ok, MessageKind::Error);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

}  // namespace lt
