#pragma once
// An object's properties written to stream bytes and read back from them, as form
// resources hold them.

#include "platform/classes/streaming.h"
#include "support/stream_bytes.h"

namespace lt::test {

inline Bytes WrittenProperties(TPersistent& Instance) {
  TWriter writer;
  writer.WriteProperties(Instance);
  return writer.Data();
}

inline void ReadPropertiesFrom(TPersistent& Instance, const Bytes& Data) {
  TReader reader(Data);
  while (!reader.AtEnd()) reader.ReadProperty(Instance);
}

}  // namespace lt::test
