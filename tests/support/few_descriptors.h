#pragma once
// Running out of file descriptors, for tests of what a refusal then says: work run in a child
// process that can open only so many descriptors more.

#include <functional>
#include <string>

namespace lt::test {

// Runs work in a child process in which exactly free descriptors can still be opened, and
// returns what work returned; beginning "child failed" when the child could not run it.
std::string WithFreeDescriptors(int free, const std::function<std::string()>& work);

}  // namespace lt::test
