#pragma once
// Temporary names that repeat, for the life of the object: they stand in for a clash with a
// leftover or a planted file (or link) of the same name, which a replacement must step over.

#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_replace.h"

namespace lt::test {

class RepeatedNames {
public:
  explicit RepeatedNames(std::vector<std::string> names) {
    pending() = std::move(names);
    before_ = SetTemporaryNameSource(Next);
  }
  ~RepeatedNames() { SetTemporaryNameSource(before_); }
  RepeatedNames(const RepeatedNames&) = delete;
  RepeatedNames& operator=(const RepeatedNames&) = delete;

private:
  static std::vector<std::string>& pending() {
    static std::vector<std::string> names;
    return names;
  }
  static std::string Next() {
    const std::string name = pending().front();
    pending().erase(pending().begin());
    return name;
  }

  TemporaryNameSource before_;
};

}  // namespace lt::test
