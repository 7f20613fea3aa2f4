// The small windows of the factory jig: the sample grid and the countdown.
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "link/jig/factory_jig.h"
#include "link/windows/data_out_form.h"
#include "link/windows/factory_delay_form.h"

namespace lt {
namespace {

// FormShow writes 15 and starts Timer1. Each Timer1Timer call, made directly here rather than
// waiting on the timer, counts down by one, with the number padded to two characters (" 9"). At 0
// the timer stops and the result becomes mrOk.
TEST(FactoryDelay, CountsFifteenSecondsDownAndClosesItself) {
  TFactoryDelay& window = FactoryDelay();
  window.FormShow();
  EXPECT_EQ(window.windowTitle(), "Delay");
  EXPECT_EQ(window.Label1->text(), "15 Seconds to Complete");
  EXPECT_TRUE(window.Timer1->isActive());
  // The result is set to mrNone so the check after six ticks proves no result is set before zero.
  window.setResult(mrNone);
  for (int tick = 1; tick <= 6; ++tick) window.Timer1Timer();
  EXPECT_EQ(window.Label1->text(), " 9 Seconds to Complete");
  EXPECT_EQ(window.result(), mrNone);
  for (int tick = 7; tick <= 15; ++tick) window.Timer1Timer();
  EXPECT_EQ(window.Label1->text(), " 0 Seconds to Complete");
  EXPECT_FALSE(window.Timer1->isActive());
  EXPECT_EQ(window.result(), mrOk);
}

TEST(DataOut, ARowASampleWithItsIndex) {
  // X and Y get distinct values per index so each row can be matched to its sample. Z gets 65535
  // to show it is printed as an unsigned value.
  for (std::size_t i = 0; i < kJigSampleCount; ++i) {
    JigSamples.X[i] = static_cast<std::uint16_t>(1000 + i);
    JigSamples.Y[i] = static_cast<std::uint16_t>(2000 + i);
    JigSamples.Z[i] = 65535;
  }
  TDataOut& window = DataOut();
  window.FormShow();
  const QTableWidget& grid = *window.StringGrid1;
  // One row per sample, with the sample index in column 0 and X, Y, Z in columns 1 to 3.
  ASSERT_EQ(grid.rowCount(), 64);
  ASSERT_EQ(grid.columnCount(), 4);
  EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "Sample");
  EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), "Z Value");
  EXPECT_EQ(grid.item(0, 0)->text(), "0");
  EXPECT_EQ(grid.item(63, 0)->text(), "63");
  EXPECT_EQ(grid.item(5, 1)->text(), "1005");
  EXPECT_EQ(grid.item(5, 2)->text(), "2005");
  EXPECT_EQ(grid.item(5, 3)->text(), "65535");
  EXPECT_EQ(window.windowTitle(), "DataOut");
  // JigSamples is global, so it is cleared for later tests.
  JigSamples = {};
}

}  // namespace
}  // namespace lt
