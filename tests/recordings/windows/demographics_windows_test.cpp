/*
 * Tests the patient demographics editor and its read-only viewer against the global DemogRecord,
 * with ScriptedUi standing in for modal runs and message boxes. Each test starts and ends with a
 * cleared record, so fixed-size fields set with CopyFixedText in one test do not leak into the
 * next. A modal dialog is driven from inside an expectModal callback, which shows it, works its
 * widgets, clicks a button and returns the dialog's result for ShowModal to report.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "recordings/byte_fields.h"
#include "recordings/demographics.h"
#include "recordings/windows/patient_demog_edit.h"
#include "recordings/windows/patient_demog_labels.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

class DemogEditor : public ::testing::Test {
protected:
  void SetUp() override { DemogClear(DemogRecord); }
  void TearDown() override { DemogClear(DemogRecord); }

  TPatientDemogEdit editor;
  test::ScriptedUi script;

  // Shows the editor through the Ui, lets fill() act on the shown window and
  // presses Save; returns the modal result.
  int ShowAndSave(const std::function<void(TPatientDemogEdit&)>& fill) {
    // The callback replaces a real modal loop; showing the dialog first lets the editor load
    // DemogRecord into its widgets before fill() changes them.
    script.expectModal("TPatientDemogEdit", [&](QDialog& shown) {
      shown.show();
      fill(editor);
      editor.SaveBtn->click();
      // Save sets an accepting result only when the input passes, so reading it here reports
      // acceptance or refusal through ShowModal.
      const int result = shown.result();
      shown.hide();
      return result;
    });
    return editor.ShowModal();
  }
};

TEST_F(DemogEditor, ShowFillsTheEditsAndPicksGender) {
  struct Case {
    const char* psex;
    const char* shown;
  };
  // 'male' and 'Male' both select Male, while an empty psex falls to Female.
  for (const Case& c : {Case{"male", "Male"}, Case{"Male", "Male"}, Case{"", "Female"}, Case{"Female", "Female"}}) {
    CopyFixedText(DemogRecord.psex, c.psex);
    CopyFixedText(DemogRecord.pname, "Name");
    CopyFixedText(DemogRecord.pdob, "12/31/1999");
    editor.show();
    EXPECT_EQ(editor.Gender->currentText().toStdString(), c.shown) << c.psex;
    EXPECT_EQ(editor.PatientNameEdit->text().toStdString(), "Name");
    EXPECT_EQ(editor.DOBEdit->text().toStdString(), "12/31/1999");
    editor.hide();
  }
}

TEST_F(DemogEditor, SaveWritesTheFieldsAndTheSevenLines) {
  // A mark deep in the text buffer shows whether Save clears the whole field rather than only the
  // bytes it rewrites.
  DemogRecord.text[1500] = 'Z';  // must not survive the rebuild
  const int result = ShowAndSave([](TPatientDemogEdit& e) {
    e.PatientNameEdit->setText("Jane Doe");
    e.PatNumEdit->setText("");
    e.Gender->setCurrentIndex(1);
    // Eight digits typed as mmddyyyy are stored with slashes: 03041950 becomes 03/04/1950.
    e.DOBEdit->setText("03041950");
    e.PhysNameEdit->setText("");
  });
  EXPECT_EQ(result, mrOk);
  // The text block holds seven key=value lines in this fixed order, each ended by CR LF; an empty
  // edit still yields its line with nothing after '='.
  EXPECT_EQ(FieldText(DemogRecord.text),
            "pname=Jane Doe\r\npcode=\r\npsex=Female\r\npdob=03/04/1950\r\nrdoc=\r\nrfac=\r\nrtech=\r\n");
  EXPECT_EQ(DemogRecord.text[1500], '\0');
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(DemogEditor, SaveRefusesIncompleteInput) {
  struct Case {
    const char* name;
    const char* date;
    const char* message;
  };
  // Two malformed dates and one empty name; each must be refused with a Warning and leave text and
  // rdoc unchanged.
  const Case cases[] = {
      {"Jane", "03  1950", "Incorrect Format for DOB (mm/dd/yyyy)"},
      {"Jane", "", "Incorrect Format for DOB (mm/dd/yyyy)"},
      {"", "03041950", "Patient Name field cannot be empty"},
  };
  for (const Case& c : cases) {
    DemogClear(DemogRecord);
    CopyFixedText(DemogRecord.pname, "Before");
    CopyFixedText(DemogRecord.rdoc, "Dr Before");
    const int result = ShowAndSave([&](TPatientDemogEdit& e) {
      script.expectMessage(c.message);
      e.PatientNameEdit->setText(c.name);
      e.DOBEdit->setText(c.date);
      e.PhysNameEdit->setText("Dr After");
    });
    EXPECT_NE(result, mrOk) << c.message;
    EXPECT_EQ(script.messages.back().caption, "Warning");
    EXPECT_EQ(FieldText(DemogRecord.rdoc), "Dr Before");
    EXPECT_EQ(FieldText(DemogRecord.text), "");
    // The date refusal leaves every field as it was; the name refusal has taken the new date.
    EXPECT_EQ(FieldText(DemogRecord.pname), std::string(c.message)[0] == 'I' ? "Before" : "");
  }
}

// Cancel closes with mrCancel before anything typed is written back, so the changed name never
// reaches DemogRecord.
TEST_F(DemogEditor, CancelChangesNothing) {
  CopyFixedText(DemogRecord.pname, "Kept");
  script.expectModal("TPatientDemogEdit", [&](QDialog& shown) {
    shown.show();
    editor.PatientNameEdit->setText("Changed");
    editor.CancelBtn->click();
    return shown.result();
  });
  EXPECT_EQ(editor.ShowModal(), mrCancel);
  EXPECT_EQ(FieldText(DemogRecord.pname), "Kept");
}

// The viewer is given this editor, so its Edit button runs it as a nested modal; the inner
// expectModal is registered before the click that opens it.
TEST_F(DemogEditor, ViewerShowsFieldsAndRefreshesAfterEditing) {
  TPatientDemogLabels viewer(editor);
  CopyFixedText(DemogRecord.pname, "Old Name");
  CopyFixedText(DemogRecord.psex, "Male");
  script.expectModal("TPatientDemogLabels", [&](QDialog& shown) {
    shown.show();
    EXPECT_EQ(viewer.PatientNameLabel->text().toStdString(), "Old Name");
    EXPECT_EQ(viewer.GenderLabel->text().toStdString(), "Male");
    script.expectModal("TPatientDemogEdit", [&](QDialog& edit) {
      edit.show();
      editor.PatientNameEdit->setText("New Name");
      editor.DOBEdit->setText("01021990");
      editor.SaveBtn->click();
      return edit.result();
    });
    viewer.EditBtn->click();
    // The labels change while the viewer stays open, so editing refreshes them after the editor
    // saves.
    EXPECT_EQ(viewer.PatientNameLabel->text().toStdString(), "New Name");
    EXPECT_EQ(viewer.DOBLabel->text().toStdString(), "01/02/1990");
    viewer.FinishedBtn->click();
    return shown.result();
  });
  // Finished closes the viewer with mrCancel, which is what ShowModal then reports.
  EXPECT_EQ(viewer.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace lt
