#pragma once
// Work run in a child process of its own, for what must not touch the test process (limits,
// namespaces): the text it gives back.

#include <functional>
#include <optional>
#include <string>

namespace lt::test {

// Forks, runs work in the child and returns what it returned; none when the child did not end
// normally. The child ends without running this process's exit handlers.
std::optional<std::string> ResultInChild(const std::function<std::string()>& work);

}  // namespace lt::test
