/*
 * TFloatPoint3D holds the raw coordinates and compares memberwise; TFloatXYZ keeps one, reads each
 * axis directly and writes it through Store, so any change notice depends on the setters being
 * used.
 */
#pragma once
// A persistent 3D point of doubles that tells its owner when a coordinate changes.

#include "platform/classes/persistent.h"

namespace lt {

struct TFloatPoint3D {
  double X = 0;
  double Y = 0;
  double Z = 0;
  friend bool operator==(const TFloatPoint3D&, const TFloatPoint3D&) = default;
};

class TFloatXYZ : public TPersistent {
public:
  explicit TFloatXYZ(TNotifyEvent ChangedEvent = nullptr) : OnChange(std::move(ChangedEvent)) {}

  double X() const { return FPoint.X; }
  void SetX(double Value) { Store(FPoint.X, Value); }
  double Y() const { return FPoint.Y; }
  void SetY(double Value) { Store(FPoint.Y, Value); }
  double Z() const { return FPoint.Z; }
  void SetZ(double Value) { Store(FPoint.Z, Value); }
  TFloatPoint3D Point() const { return FPoint; }

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

  // Receives this object after a setter stores a new value; left empty, changes pass unreported.
  TNotifyEvent OnChange;

private:
  void Store(double& Field, double Value);
  TFloatPoint3D FPoint;
};

}  // namespace lt
