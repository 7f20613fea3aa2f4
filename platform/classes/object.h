#pragma once
// Root of the class library's object tree and its change-notification event.

#include <functional>
#include <string>
#include <typeinfo>

namespace lt {

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;

  // The name of the object's most derived class, without namespaces ("TChartPen").
  // Streams, class registries and error texts use it.
  std::string ClassName() const;
};

// The class name of a C++ type as ClassName spells it.
std::string ClassNameOf(const std::type_info& Type);

// The class library's change event: the object that changed passes itself.
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace lt
