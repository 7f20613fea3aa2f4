/*
 * Copying goes from Assign to the source's AssignTo. When no override on either side handles it,
 * the base AssignTo calls the destination's AssignError, which throws EConvertError and reports a
 * null source as nil.
 */
#include "platform/classes/persistent.h"

#include "platform/classes/exceptions.h"

namespace lt {

void TPersistent::Assign(const TPersistent* Source) {
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::GetProperties(TPropList&) {}

void TPersistent::DefineProperties(TFiler&) {}

void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string sourceName = Source ? Source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

}  // namespace lt
