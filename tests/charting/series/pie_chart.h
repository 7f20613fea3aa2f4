#pragma once
// A 400 x 300 chart for the circled series' tests: 2D and without a legend, so a pie
// without marks fills the chart rectangle (13, 13, 387, 287): centre (200, 150), radii
// 187 and 137. Text metrics are fixed (6 pixels a character, lines of 13).

#include <gtest/gtest.h>

#include <vector>

#include "charting/chart/chart_fixture.h"
#include "charting/series/pie_series.h"

namespace lt::test {

class PieChart : public ::testing::Test {
protected:
  PieChart() {
    chart.SetView3D(false);
    chart.Legend().SetVisible(false);
  }

  // A pie on the chart, without marks and shadow, holding Values (in Colors when given).
  TPieSeries* AddPie(const std::vector<double>& Values = {}, const std::vector<TColor>& Colors = {}) {
    auto* pie = new TPieSeries(&chart);
    pie->SetParentChart(&chart);
    pie->Marks().SetVisible(false);
    pie->Shadow().SetVisible(false);
    for (std::size_t i = 0; i < Values.size(); ++i) pie->Add(Values[i], {}, i < Colors.size() ? Colors[i] : clAutoColor);
    return pie;
  }

  TColor Pixel(int X, int Y) { return chart.Recording->Surface().Canvas().GetPixel(X, Y); }

  PaintedChart chart;
};

}  // namespace lt::test
