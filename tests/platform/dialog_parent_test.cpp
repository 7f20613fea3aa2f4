// Every box and dialog of the Qt Ui belongs to a window: the active one, else the main
// window. Between two modal boxes no window is active, and a box without a window is placed
// by the window manager as it likes (in the screen's corner, its title bar off the screen).
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog_parent.h"
#include "platform/form.h"
#include "platform/qt_ui.h"

namespace lt {
namespace {

class DialogParentTest : public ::testing::Test {
protected:
  DialogParentTest() {
    main_.setObjectName(QStringLiteral("main"));
    main_.winId();
    SetMainWindow(&main_);
  }
  ~DialogParentTest() override { SetMainWindow(nullptr); }

  // What the next modal box or dialog belongs to, noted when it is up; it is then closed.
  void NoteAndCloseTheNextModal() {
    QTimer::singleShot(0, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      parents_.push_back(modal->parentWidget());
      transientParents_.push_back(modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr);
      modal->close();
    });
  }

  QMainWindow main_;  // never shown, so never active
  QtUi ui_;
  std::vector<QWidget*> parents_;
  std::vector<QWindow*> transientParents_;
};

TEST_F(DialogParentTest, BoxesShownOneAfterTheOtherWithNoWindowActiveBelongToTheMainWindow) {
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  MessageRequest request;
  request.text = "File Written";
  for (int box = 0; box < 2; ++box) {
    NoteAndCloseTheNextModal();
    ui_.message(request);
  }
  EXPECT_EQ(parents_, (std::vector<QWidget*>{&main_, &main_}));
}

TEST_F(DialogParentTest, FileDialogsAndFormsBelongToTheMainWindowToo) {
  NoteAndCloseTheNextModal();
  ui_.fileDialog(FileDialogRequest{});
  Form form("TSomeForm");
  NoteAndCloseTheNextModal();
  ui_.showModal(form);
  ASSERT_EQ(parents_.size(), 2u);
  EXPECT_EQ(parents_[0], &main_);
  // The program's windows are made once, without a parent: the window system's parent places them.
  EXPECT_EQ(parents_[1], nullptr);
  EXPECT_EQ(transientParents_[1], main_.windowHandle());
}

TEST_F(DialogParentTest, TheActiveWindowComesFirst) {
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  if (QApplication::activeWindow() != &other) GTEST_SKIP() << "this platform activates no window";
  EXPECT_EQ(DialogParent(), &other);
  other.hide();
  QApplication::processEvents();
  if (QApplication::activeWindow() == nullptr) {
    EXPECT_EQ(DialogParent(), &main_);
  }
}

}  // namespace
}  // namespace lt
