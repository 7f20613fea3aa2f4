/*
 * Brings the main window up on screen with the application's real services, so tests can open the
 * chart window, load recordings whose channels carry chosen display maxima, take pictures of the
 * window and locate series values in it. The constructor swaps in the real services and shows the
 * window. The destructor closes the charts, flushes deferred deletes and only then restores the
 * test services.
 */
#include "graphs_window_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>

#include "app/graphs/window/graphs_window.h"
#include "charting/chart/custom_chart.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"

namespace lt::test {

GraphsOnScreen::GraphsOnScreen() {
  setAppServices(&realServices_);
  // The modal is expected before show() because the start-up of the shown main window opens it.
  ui_.expectModal("Tactsplash", nullptr);
  main_.resize(1280, 900);
  main_.show();
  QCoreApplication::sendPostedEvents();  // the start-up of the shown main window
}

GraphsOnScreen::~GraphsOnScreen() {
  // Closed windows are deleted while the real services are still installed, so their deferred
  // deletes run against the services they were built with.
  CloseGraphs();
  DeleteClosedWindows();
  setAppServices(&services_);
}

void GraphsOnScreen::Load(const std::vector<ShownChannel>& channels) {
  std::vector<TestChannel> made;
  for (const ShownChannel& c : channels) made.emplace_back("CH", c.type, c.values, c.description);
  MakeRecording(made);
  // displayMax is matched by position, so recording channel k takes channels[k]; it is set after
  // MakeRecording, which builds the channels.
  for (std::size_t k = 0; k < channels.size(); ++k) DataManager.channels[k].header.displayMax = channels[k].displayMax;
}

TGraphs& GraphsOnScreen::Show(const std::vector<ShownChannel>& channels) {
  Load(channels);
  ShowGraphs();
  return Graphs();
}

TGraphs& GraphsOnScreen::Graphs() const {
  TGraphs* graphs = lt::Graphs();
  EXPECT_NE(graphs, nullptr);
  return *graphs;
}

// Only DeferredDelete events are sent, so widgets closed with deleteLater are destroyed without
// running any other posted event.
void GraphsOnScreen::DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QImage GraphsOnScreen::Picture() const { return Graphs().grab().toImage(); }

QPoint GraphsOnScreen::PointOf(int chart, double x, double y) const {
  TChart& shown = *Graphs().SlotOf(chart).chart.chart;
  // The chart's own axes turn the series values into pixels local to that chart, which mapTo then
  // moves into the window's coordinates.
  const QPoint local(shown.BottomAxis()->CalcXPosValue(x), shown.LeftAxis()->CalcYPosValue(y));
  return shown.mapTo(&Graphs(), local);
}

std::vector<float> Flat(std::size_t n, float v) { return std::vector<float>(n, v); }

}  // namespace lt::test
