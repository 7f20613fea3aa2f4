#include "platform/pump.h"

#include <QCoreApplication>

namespace lt {

namespace {

class QtPump : public Pump {
public:
  void processMessages() override {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  }
};

Pump* installed = nullptr;

}  // namespace

Pump& pump() {
  static QtPump qtPump;
  return installed ? *installed : qtPump;
}

Pump* setPump(Pump* replacement) {
  Pump* before = installed;
  installed = replacement;
  return before;
}

}  // namespace lt
