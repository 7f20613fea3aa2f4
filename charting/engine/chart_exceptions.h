#pragma once
// Errors that the chart engine raises: user-level errors of charts and series
// (ChartException) and of axis properties (AxisException), and failed internal
// consistency checks (EAssertionFailed). Each carries only its message.

#include <string>

#include "platform/classes/exceptions.h"

namespace lt {

class ChartException : public Exception {
public:
  using Exception::Exception;
};

class AxisException : public Exception {
public:
  using Exception::Exception;
};

class EAssertionFailed : public Exception {
public:
  using Exception::Exception;
};

// Raises EAssertionFailed with Message unless Condition holds.
inline void VodAssert(bool Condition, const std::string& Message) {
  if (!Condition) throw EAssertionFailed(Message);
}

}  // namespace lt
