#pragma once
// The hourglass while a server operation blocks the window; the cursor that showed
// before comes back when the guard goes, also when guards nest.

#include <QApplication>

namespace lt {

class HourglassCursor {
public:
  HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace lt
