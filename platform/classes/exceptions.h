#pragma once
// The class library's exception family: every error it raises carries its message text.

#include <stdexcept>
#include <string>

namespace lt {

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
  std::string Message() const { return what(); }
};

// The silent exception (Abort): ends the handling of the current message; the event
// loop swallows it without a message box.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

// An Assign between classes that cannot copy each other.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A component name that is not an identifier or is already used by a sibling.
class EComponentError : public Exception {
public:
  using Exception::Exception;
};

// An index outside a list or collection.
class EListError : public Exception {
public:
  using Exception::Exception;
};

// A class name unknown to a class registry.
class EClassNotFound : public Exception {
public:
  using Exception::Exception;
};

// A stream that cannot be read: cut short, a value of the wrong kind, an unknown property.
class EReadError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace lt
