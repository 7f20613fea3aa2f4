#pragma once
// Objects that can copy each other's published state (Assign) and know their owner.

#include "platform/classes/object.h"

namespace lt {

class TFiler;
class TPropList;

class TPersistent : public TObject {
public:
  // Copies Source into this object. The default asks Source to copy itself into this
  // one (AssignTo); when neither side knows the other it raises EConvertError
  // "Cannot assign a <source class> to a <this class>" (nil source: "nil").
  virtual void Assign(const TPersistent* Source);

  // The object that owns this one (a collection for its items, a component for the
  // components it created); none by default.
  virtual TPersistent* GetOwner() const { return nullptr; }

  // The published properties, parent class first (none by default).
  virtual void GetProperties(TPropList& List);
  // Stream properties beyond the published ones (blocks of their own, names of older
  // versions), each through Filer.DefineProperty; none by default.
  virtual void DefineProperties(TFiler& Filer);

protected:
  virtual void AssignTo(TPersistent* Dest) const;
  // Raises the EConvertError of a failed Assign from Source into this object.
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

}  // namespace lt
