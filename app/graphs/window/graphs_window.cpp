/*
 * Keeps at most one chart window, tracked by the guarded pointer shown. ShowGraphs closes any open
 * one, builds a new window only when the DataManager's recording can be charted, and makes it a
 * maximized MDI child when the main window exists. Its OnClose saves the page start and length, so
 * the page queries still answer after it closes.
 */
#include "app/graphs/window/graphs_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/graphs/window/graphs_form.h"
#include "app/windows/main_window.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

// The QPointer turns null when the window is deleted on close, so shown reads false even when the
// user closed the window.
QPointer<TGraphs> shown;
std::int32_t lastPageStart = 0;
std::int32_t lastPageLength = 0;

// The window itself, or the MDI child frame that holds it.
QWidget* Frame(TGraphs& graphs) {
  QWidget* parent = graphs.parentWidget();
  return qobject_cast<QMdiSubWindow*>(parent) ? parent : &graphs;
}

}  // namespace

void ShowGraphs() {
  // Either the flag or a live window is enough to close the old one first.
  if (GraphsShown == 1 || shown) CloseGraphs();
  if (!GraphsModel::CanChart(DataManager)) return;
  auto* graphs = new TGraphs(DataManager);
  graphs->setWindowTitle(QStringLiteral("Graphs"));
  graphs->OnClose = [](TGraphs& closing) {
    lastPageStart = closing.Model().PageStart();
    lastPageLength = closing.Model().PageLength();
  };
  QWidget* frame = graphs;
  if (LTMain) {
    // No border icons: the window goes when the recording does.
    frame = LTMain->ClientArea->addSubWindow(graphs, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  // Set on the frame, so closing an MDI child deletes the child and the window it holds.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->showMaximized();
  shown = graphs;
  GraphsShown = 1;
  graphs->BuildGraphs();
  frame->raise();
  if (auto* child = qobject_cast<QMdiSubWindow*>(frame)) LTMain->ClientArea->setActiveSubWindow(child);
  graphs->setFocus();
}

void CloseGraphs() {
  if (shown) Frame(*shown)->close();
  shown = nullptr;
  GraphsShown = 0;
}

TGraphs* Graphs() { return shown; }

// While a window is open the page comes from its model; once closed, the saved page is used.
std::int32_t GraphsPageStart() { return shown ? shown->Model().PageStart() : lastPageStart; }

std::int32_t GraphsPageLength() { return shown ? shown->Model().PageLength() : lastPageLength; }

}  // namespace lt
