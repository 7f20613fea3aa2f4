#pragma once
// The patient demographics editor: edits the fields of DemogRecord and rebuilds
// its text block on Save.

#include "platform/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lt {

class TPatientDemogEdit : public Form {
  Q_OBJECT
public:
  explicit TPatientDemogEdit(QWidget* parent = nullptr);

  QLineEdit* PatientNameEdit;
  QLineEdit* PatNumEdit;
  QComboBox* Gender;
  QLineEdit* DOBEdit;
  QLineEdit* PhysNameEdit;
  QLineEdit* RefFacilityEdit;
  QLineEdit* TechNameEdit;
  QPushButton* SaveBtn;
  QPushButton* CancelBtn;

  void FormShow();
  void SaveClick();
  void CancelClick();

protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace lt
