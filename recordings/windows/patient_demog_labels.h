#pragma once
// The patient demographics viewer: shows the fields of DemogRecord and opens the
// editor on Edit.

#include "platform/form.h"

class QLabel;
class QPushButton;

namespace lt {

class TPatientDemogEdit;

class TPatientDemogLabels : public Form {
  Q_OBJECT
public:
  explicit TPatientDemogLabels(TPatientDemogEdit& editor, QWidget* parent = nullptr);

  QLabel* PatientNameLabel;
  QLabel* PatientNumberLabel;
  QLabel* GenderLabel;
  QLabel* DOBLabel;
  QLabel* PhysicianLabel;
  QLabel* FacilityLabel;
  QLabel* TechLabel;
  QPushButton* EditBtn;
  QPushButton* FinishedBtn;

  void FormShow();
  void Refresh();
  void EditClick();
  void CancelClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  TPatientDemogEdit& editor_;
};

// The one viewer of the program, over the one editor.
TPatientDemogLabels& PatientDemogLabels();

}  // namespace lt
