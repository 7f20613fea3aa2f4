/*
 * Builds the two facility windows as six-row grids of captions beside line edits or beside value
 * labels, each widget's object name matching its member.
 */
#include "recordings/windows/facility_info_forms.h"

#include <QGridLayout>

#include "recordings/windows/form_rows.h"

namespace lt {

TFacilityInfoEdit::TFacilityInfoEdit(QWidget* parent) : Form("TFacilityInfoEdit", parent) {
  setWindowTitle(QStringLiteral("Facility Information"));
  // Constructing the grid with this installs it on the form, so the widgets added to it are
  // reparented to the form.
  auto* grid = new QGridLayout(this);
  // Each edit row accepts at most 99 characters.
  NameEdit = AddEditRow(grid, 0, "Name", "NameEdit", 99);
  DepartmentEdit = AddEditRow(grid, 1, "Department", "DepartmentEdit", 99);
  StreetEdit = AddEditRow(grid, 2, "Street", "StreetEdit", 99);
  CityStateZipEdit = AddEditRow(grid, 3, "City/State/ZIP", "CityStateZipEdit", 99);
  TelephoneEdit = AddEditRow(grid, 4, "Telephone", "TelephoneEdit", 99);
  FaxEdit = AddEditRow(grid, 5, "Fax", "FaxEdit", 99);
}

TFacilityInfoLabels::TFacilityInfoLabels(QWidget* parent) : Form("TFacilityInfoLabels", parent) {
  setWindowTitle(QStringLiteral("Facility Information"));
  auto* grid = new QGridLayout(this);
  NameLabel = AddValueRow(grid, 0, "Name", "NameLabel");
  DepartmentLabel = AddValueRow(grid, 1, "Department", "DepartmentLabel");
  StreetLabel = AddValueRow(grid, 2, "Street", "StreetLabel");
  CityStateZipLabel = AddValueRow(grid, 3, "City/State/ZIP", "CityStateZipLabel");
  TelephoneLabel = AddValueRow(grid, 4, "Telephone", "TelephoneLabel");
  FaxLabel = AddValueRow(grid, 5, "Fax", "FaxLabel");
}

}  // namespace lt
