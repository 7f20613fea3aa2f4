/*
 * A slot holds the Qt pump by default; pump() returns whichever pump is installed and setPump
 * swaps it.
 */
#include "platform/pump.h"

#include <QCoreApplication>

#include "platform/service_slot.h"

namespace lt {

namespace {

class QtPump : public Pump {
public:
  void processMessages() override {
    // Without an application object the call does nothing.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  }
};

ServiceSlot<Pump>& slot() {
  static QtPump qtPump;
  static ServiceSlot<Pump> installed(qtPump);
  return installed;
}

}  // namespace

Pump& pump() { return slot().get(); }

Pump* setPump(Pump* replacement) { return slot().install(replacement); }

}  // namespace lt
