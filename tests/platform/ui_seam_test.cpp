#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "platform/qt_ui.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

TEST(UiSeam, ScriptedAnswersMessagesInOrderAndRecordsThem) {
  test::ScriptedUi script;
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
  form.reject();
  EXPECT_EQ(form.modalResult(), mrCancel);
}

TEST(UiSeam, FilterPairsBecomeQtFilters) {
  EXPECT_EQ(QtFilterFromPairs("KVX Files|*.kvx|Heart Rate File|*.hrf"), "KVX Files (*.kvx);;Heart Rate File (*.hrf)");
  EXPECT_EQ(QtFilterFromPairs("Images|*.bmp;*.jpg"), "Images (*.bmp *.jpg)");
  EXPECT_EQ(QtFilterFromPairs(""), "");
}

}  // namespace
}  // namespace lt
