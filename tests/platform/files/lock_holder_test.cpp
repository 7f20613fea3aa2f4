// The holder of a lock is read from the system's list of locks: only a lock held (not one waited
// for) of the kind flock takes, on the file's own device and number.

#include "platform/files/lock_holder.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <string>

namespace lt {
namespace {

TEST(LockHolder, TheListNamesTheProcessThatHoldsAFlockOnTheFile) {
  const dev_t device = makedev(0x103, 0x2a);
  const ino_t number = 1234567;
  struct Case {
    const char* what;
    std::string locks;
    pid_t holder;
  };
  const Case cases[] = {
      {"held", "1: FLOCK  ADVISORY  WRITE 4242 103:2a:1234567 0 EOF\n", 4242},
      {"held shared, among others",
       "1: POSIX  ADVISORY  WRITE 77 103:2a:1234567 0 EOF\n"
       "2: FLOCK  ADVISORY  WRITE 88 103:2a:7654321 0 EOF\n"
       "3: FLOCK  ADVISORY  READ  4343 103:2a:1234567 0 EOF\n",
       4343},
      {"only waited for", "1: -> FLOCK  ADVISORY  WRITE 99 103:2a:1234567 0 EOF\n", 0},
      {"another device", "1: FLOCK  ADVISORY  WRITE 4242 103:2b:1234567 0 EOF\n", 0},
      {"a holder this process cannot see", "1: FLOCK  ADVISORY  WRITE -1 103:2a:1234567 0 EOF\n", 0},
      {"a line cut short", "1: FLOCK  ADVISORY  WRITE 4242 103:2a", 0},
      {"no list", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FlockHolderIn(c.locks, device, number), c.holder) << c.what;
}

}  // namespace
}  // namespace lt
