#pragma once
// The patient demographics editor: edits the fields of DemogRecord and rebuilds
// its text block on Save.

#include "platform/form.h"
#include "platform/global_form.h"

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

// The one editor of the program.
inline TPatientDemogEdit& PatientDemogEdit() { return GlobalForm<TPatientDemogEdit>::instance(); }

}  // namespace lt
