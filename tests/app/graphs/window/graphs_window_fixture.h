#pragma once
// A fixture for the chart window on screen: the main window shown (offscreen) at a fixed
// size with the application's real services, so ShowGraphs opens the real window in its
// MDI area; recordings of channels with chosen display ranges; pictures of the window.

#include <QImage>
#include <QPoint>

#include <vector>

#include "app/app_fixture.h"
#include "app/graphs/window/graphs_form.h"
#include "app/windows/main_app_services.h"

namespace lt::test {

struct ShownChannel {
  std::uint16_t type;
  std::vector<float> values;
  float displayMax = 100.0f;  // 1.0: a two-state channel
  std::string description = "Channel";
};

class GraphsOnScreen : public AppTest {
protected:
  GraphsOnScreen();
  ~GraphsOnScreen() override;

  // Replaces the recording with these channels (one-minute epochs).
  static void Load(const std::vector<ShownChannel>& channels);
  // Loads them and shows the charts.
  TGraphs& Show(const std::vector<ShownChannel>& channels);
  TGraphs& Graphs() const;
  // Lets the closed windows go.
  static void DeleteClosedWindows();

  // The window as painted now, and where a value of a chart's series lands in it.
  QImage Picture() const;
  QPoint PointOf(int chart, double x, double y) const;

  MainAppServices realServices_;
};

// n values of v.
std::vector<float> Flat(std::size_t n, float v);

}  // namespace lt::test
