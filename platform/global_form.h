#pragma once
// The one instance of a window class that lives from its first use (start-up creates
// them all) until the application object goes, as every window of the program does.

#include <QCoreApplication>

namespace lt {

template <class T>
class GlobalForm {
public:
  static T& instance() {
    if (!window_) {
      window_ = new T;
      // Windows must go before the application object does.
      qAddPostRoutine(&GlobalForm::destroy);
    }
    return *window_;
  }

private:
  static void destroy() {
    delete window_;
    window_ = nullptr;
  }
  static inline T* window_ = nullptr;
};

}  // namespace lt
