/*
 * Checks TStringList: each string carries an integer object (0 when none is given), OnChange fires
 * once for each real change and never when nothing changes, and indexes outside the list raise
 * EListError and leave the list as it was.
 */
#include <gtest/gtest.h>

#include "platform/classes/exceptions.h"
#include "platform/classes/string_list.h"

namespace lt {
namespace {

TEST(StringList, ChangesAreToldOnceAndOnlyWhenReal) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.Add("a");
  list.AddObject("b", 7);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(list.Strings(1), "b");
  EXPECT_EQ(list.Objects(1), 7);
  EXPECT_EQ(list.Objects(0), 0);
  EXPECT_EQ(list.IndexOf("b"), 1);
  EXPECT_EQ(list.IndexOf("c"), -1);

  TStringList same;
  same.Add("a");
  same.AddObject("b", 7);
  list.Assign(&same);
  // Assign copied the same lines and objects, so the count stays at 2. SetLines then drops the 7
  // from "b", which is one change: 3.
  list.SetLines({"a", "b"});  // the same lines, but "b" loses its value
  EXPECT_EQ(changes, 3);
  list.SetLines({"a", "b"});
  list.Delete(0);
  list.Clear();
  list.Clear();
  // The repeated SetLines changes nothing. Delete makes 4 and the first Clear makes 5. The second
  // Clear, on an empty list, changes nothing.
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexesOutsideTheListRaise) {
  TStringList list;
  list.Add("a");
  EXPECT_THROW(list.Strings(1), EListError);
  EXPECT_THROW(list.Objects(-1), EListError);
  EXPECT_THROW(list.Delete(3), EListError);
  // Neither the failed Delete nor the failed reads changed the list.
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace lt
