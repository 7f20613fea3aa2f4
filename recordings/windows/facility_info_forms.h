/*
 * Declares an editable and a read-only facility window with the same six fields; the constructors
 * fill every widget pointer.
 */
#pragma once
// The "Facility Information" windows: controls only, without handlers; nothing opens them.

#include "platform/form.h"

class QLabel;
class QLineEdit;

namespace lt {

class TFacilityInfoEdit : public Form {
  Q_OBJECT
public:
  explicit TFacilityInfoEdit(QWidget* parent = nullptr);

  // The form owns these widgets through Qt parenting; the pointers do not own them.
  QLineEdit* NameEdit;
  QLineEdit* DepartmentEdit;
  QLineEdit* StreetEdit;
  QLineEdit* CityStateZipEdit;
  QLineEdit* TelephoneEdit;
  QLineEdit* FaxEdit;
};

class TFacilityInfoLabels : public Form {
  Q_OBJECT
public:
  explicit TFacilityInfoLabels(QWidget* parent = nullptr);

  QLabel* NameLabel;
  QLabel* DepartmentLabel;
  QLabel* StreetLabel;
  QLabel* CityStateZipLabel;
  QLabel* TelephoneLabel;
  QLabel* FaxLabel;
};

}  // namespace lt
