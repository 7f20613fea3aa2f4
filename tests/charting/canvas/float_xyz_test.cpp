/*
 * TFloatXYZ fires its change event only when a coordinate really changes, its properties survive a
 * write and read through the platform streaming classes, and Assign copies the point.
 */
#include <gtest/gtest.h>

#include "charting/canvas/float_xyz.h"
#include "platform/classes/streaming.h"

namespace lt {
namespace {

TEST(FloatXYZ, NotifiesOnRealChangesAndStreamsWhatIsNotZero) {
  int changes = 0;
  TFloatXYZ point([&](TObject*) { ++changes; });
  point.SetX(1.5);
  // Same value again, so only two of the three setters fire.
  point.SetX(1.5);
  point.SetZ(-2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(point.Point(), (TFloatPoint3D{1.5, 0, -2}));

  TWriter writer;
  writer.WriteProperties(point);
  TFloatXYZ back;
  // Reading properties until the stream ends rebuilds the same point in a default-made object.
  TReader reader(writer.Data());
  while (!reader.AtEnd()) reader.ReadProperty(back);
  EXPECT_EQ(back.Point(), point.Point());

  TFloatXYZ copy;
  copy.Assign(&point);
  EXPECT_EQ(copy.Point(), point.Point());
}

}  // namespace
}  // namespace lt
