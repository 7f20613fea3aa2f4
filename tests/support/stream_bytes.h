#pragma once
// Stream bytes written out by hand in tests of the component streaming format.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/classes/streaming.h"

namespace lt::test {

using Bytes = std::vector<std::uint8_t>;

// A short string: its length in one byte, then its characters.
inline Bytes Str(const std::string& Text) {
  Bytes bytes;
  bytes.reserve(Text.size() + 1);
  bytes.push_back(static_cast<std::uint8_t>(Text.size()));
  bytes.insert(bytes.end(), Text.begin(), Text.end());
  return bytes;
}

inline Bytes Cat(std::initializer_list<Bytes> Parts) {
  Bytes all;
  for (const Bytes& part : Parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The published properties of Instance as the writer streams them.
inline Bytes Written(TPersistent& Instance) {
  TWriter writer;
  writer.WriteProperties(Instance);
  return writer.Data();
}

// Reads every property of Data into Instance.
inline void ReadInto(TPersistent& Instance, const Bytes& Data) {
  TReader reader(Data);
  while (!reader.AtEnd()) reader.ReadProperty(Instance);
}

}  // namespace lt::test
