/*
 * Tests the seam between program code and Qt: a scripted UI answers message boxes and modal forms
 * in the order set and records them, and helpers turn pipe-separated filter pairs into Qt file
 * dialog filters and saved file names.
 */
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/qt_ui.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

TEST(UiSeam, ScriptedAnswersMessagesInOrderAndRecordsThem) {
  test::ScriptedUi script;
  // Answers are consumed in the order given, with MessageDlg and MessageBox drawing from the same
  // script.
  script.expectMessage("first", mrYes).expectMessage("second", mrNo);
  EXPECT_EQ(MessageDlg("first", MessageKind::Confirmation, MessageButtons::YesNo), mrYes);
  EXPECT_EQ(MessageBox("second", "Caption", MessageButtons::YesNo), mrNo);
  ASSERT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(script.messages[1].caption, "Caption");
  EXPECT_EQ(script.messages[0].kind, MessageKind::Confirmation);
}

TEST(UiSeam, FormShowModalRunsTheScriptOnTheNamedForm) {
  Form form("TSomeForm");
  QPushButton* ok = new QPushButton(&form);
  // Clicking ok sets the form's modal result, which the script then returns through
  // shown.result().
  QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.setModalResult(mrOk); });
  test::ScriptedUi script;
  script.expectModal("TSomeForm", [ok](QDialog& shown) {
    ok->click();
    return shown.result();
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(script.modals, std::vector<std::string>{"TSomeForm"});
}

TEST(UiSeam, EscapeOnAFormMeansCancel) {
  Form form("TSomeForm");
  form.setModalResult(mrOk);
  // reject, which Escape triggers, replaces an earlier mrOk with mrCancel.
  form.reject();
  EXPECT_EQ(form.modalResult(), mrCancel);
}

TEST(UiSeam, FilterPairsBecomeQtFilters) {
  EXPECT_EQ(QtFilterFromPairs("KVX Files|*.kvx|Heart Rate File|*.hrf"), "KVX Files (*.kvx);;Heart Rate File (*.hrf)");
  EXPECT_EQ(QtFilterFromPairs("Images|*.bmp;*.jpg"), "Images (*.bmp *.jpg)");
  EXPECT_EQ(QtFilterFromPairs(""), "");
}

TEST(UiSeam, ASaveDialogLeavesTheOverwriteQuestionToACallerThatAsksItsOwn) {
  for (const bool callerAsks : {true, false}) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = "Save KVX File";
    request.filter = "KVX File|*.kvx|Text File|*.txt";
    // filterIndex counts from 1, so 2 selects the Text File pair.
    request.filterIndex = 2;
    request.confirmOverwrite = !callerAsks;
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // DontConfirmOverwrite is set exactly when confirmOverwrite is false, leaving the question to
    // the caller.
    EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), callerAsks);
    EXPECT_EQ(dialog->windowTitle(), "Save KVX File");
    EXPECT_EQ(dialog->selectedNameFilter(), "Text File (*.txt)");
  }
}

TEST(UiSeam, ASavedNameWithoutExtensionTakesTheChosenFiltersOwn) {
  const std::string filter = "KVX File|*.kvx|Text File|*.txt;*.csv|All|*.*";
  EXPECT_EQ(WithFilterExtension("/d/rec", filter, 1), "/d/rec.kvx");
  EXPECT_EQ(WithFilterExtension("/d/rec", filter, 2), "/d/rec.txt");
  // Index 3 is *.*, which adds no extension, and index 4 is past the last pair, so the name is
  // left unchanged.
  EXPECT_EQ(WithFilterExtension("/d/rec", filter, 3), "/d/rec");
  EXPECT_EQ(WithFilterExtension("/d/rec", filter, 4), "/d/rec");
  EXPECT_EQ(WithFilterExtension("/d/rec.bin", filter, 1), "/d/rec.bin");
  // A dot in a folder name does not count as an extension, and a trailing slash leaves no file
  // name to extend.
  EXPECT_EQ(WithFilterExtension("/d.x/rec", filter, 1), "/d.x/rec.kvx");
  EXPECT_EQ(WithFilterExtension("/d/", filter, 1), "/d/");
}

}  // namespace
}  // namespace lt
