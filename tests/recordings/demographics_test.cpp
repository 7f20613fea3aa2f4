#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <string>

#include "recordings/byte_fields.h"
#include "recordings/demographics.h"
#include "recordings/windows/patient_demog_edit.h"
#include "recordings/windows/patient_demog_labels.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

void SetText(DemographicsRecord& r, const std::string& text) {
  std::memset(r.text, 0, sizeof r.text);
  std::memcpy(r.text, text.data(), std::min(text.size(), sizeof r.text));
}

class Demographics : public ::testing::Test {
protected:
  void SetUp() override { DemogClear(DemogRecord); }
  void TearDown() override { DemogClear(DemogRecord); }
};

TEST_F(Demographics, ParseTakesCrEndedLinesOnlyAndKeepsFieldsOfMissingKeys) {
  DemographicsRecord& r = DemogRecord;
  CopyFixedText(r.pdob, "01/02/1990");
  CopyFixedText(r.rdoc, "Dr Old");
  SetText(r, "pname=Jane Doe\r\npsex=Female\r\npdob=03/04/1950");
  DemogParse(r);
  EXPECT_EQ(FieldText(r.pname), "Jane Doe");
  EXPECT_EQ(FieldText(r.psex), "Female");
  EXPECT_EQ(FieldText(r.pdob), "01/02/1990");
  EXPECT_EQ(FieldText(r.rdoc), "Dr Old");
}

TEST_F(Demographics, ParseSkipsUnknownAndMalformedLinesAndTakesValuesAsTheyAre) {
  DemographicsRecord& r = DemogRecord;
  SetText(r, "junk\r\nPNAME=x\r\nrtech=A=B; \"q\"\r\nrfac=\r\npcode=77\r\n");
  CopyFixedText(r.rfac, "before");
  DemogParse(r);
  EXPECT_EQ(FieldText(r.rtech), "A=B; \"q\"");
  EXPECT_EQ(FieldText(r.rfac), "");
  EXPECT_EQ(FieldText(r.pcode), "77");
  EXPECT_EQ(FieldText(r.pname), "");

  DemographicsRecord none;
  SetText(none, "pname=no line end");
  DemogParse(none);
  EXPECT_EQ(FieldText(none.pname), "");
}

TEST_F(Demographics, OversizedInputIsCutNeverOverrun) {
  DemographicsRecord& r = DemogRecord;
  // A full block with no terminator, a line far longer than the line buffer and
  // values longer than their fields.
  std::string text = "psex=" + std::string(30, 'S') + "\r\npdob=" + std::string(30, '1') + "\r\npname=" +
                     std::string(400, 'N') + "\r\n";
  text += "rdoc=" + std::string(kDemogTextSize - text.size() - 5, 'D');
  ASSERT_EQ(text.size(), kDemogTextSize);
  SetText(r, text);
  DemogParse(r);
  EXPECT_EQ(FieldText(r.psex), std::string(9, 'S'));
  EXPECT_EQ(FieldText(r.pdob), std::string(10, '1'));
  EXPECT_EQ(FieldText(r.pname), std::string(99, 'N'));
  EXPECT_EQ(FieldText(r.rdoc), "");
}

TEST_F(Demographics, ClearAndBuildLeaveNoEarlierBytesInTheBlock) {
  DemographicsRecord& r = DemogRecord;
  SetText(r, std::string(kDemogTextSize, 'X'));
  DemogClear(r);
  for (char c : r.text) ASSERT_EQ(c, '\0');

  SetText(r, std::string(kDemogTextSize, 'X'));
  CopyFixedText(r.pname, "A");
  DemogBuild(r);
  const std::string built = "pname=A\r\npcode=\r\npsex=\r\npdob=\r\nrdoc=\r\nrfac=\r\nrtech=\r\n";
  EXPECT_EQ(FieldText(r.text), built);
  for (std::size_t i = built.size(); i < kDemogTextSize; ++i) ASSERT_EQ(r.text[i], '\0') << i;
}

class DemogEditor : public Demographics {
protected:
  TPatientDemogEdit editor;
  test::ScriptedUi script;

  // Shows the editor through the Ui, lets fill() act on the shown window and
  // presses Save; returns the modal result.
  int ShowAndSave(const std::function<void(TPatientDemogEdit&)>& fill) {
    script.expectModal("TPatientDemogEdit", [&](QDialog& shown) {
      shown.show();
      fill(editor);
      editor.SaveBtn->click();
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
  DemogRecord.text[1500] = 'Z';  // must not survive the rebuild
  const int result = ShowAndSave([](TPatientDemogEdit& e) {
    e.PatientNameEdit->setText("Jane Doe");
    e.PatNumEdit->setText("");
    e.Gender->setCurrentIndex(1);
    e.DOBEdit->setText("03041950");
    e.PhysNameEdit->setText("");
  });
  EXPECT_EQ(result, mrOk);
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
    EXPECT_EQ(viewer.PatientNameLabel->text().toStdString(), "New Name");
    EXPECT_EQ(viewer.DOBLabel->text().toStdString(), "01/02/1990");
    viewer.FinishedBtn->click();
    return shown.result();
  });
  EXPECT_EQ(viewer.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace lt
