/*
 * Image filters driven by one integer amount; each changes the pixels of a rectangle in place and
 * clamps every channel to 0..255. Each Apply calls the base filter's Apply first and returns at
 * once when Lines is then empty.
 */
#include "charting/filters/amount_filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "charting/core/rounding.h"
#include "platform/classes/properties.h"

namespace lt {

namespace {

// Amounts are free integers: sums and products are taken in 64 bits before the limit.
std::uint8_t Clamped(std::int64_t Value) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(Value, 0, 255)); }

}  // namespace

void TAmountFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  // The scroll spans 100 in percent, else 255, and starts at 0 for filters with FOnlyPositive.
  const int range = FPercent ? 100 : 255;
  Creator.AddScroll("Amount", "Amount", FOnlyPositive ? 0 : -range, range);
  Creator.AddCheckBox("Percent", "Percent");
}

void TAmountFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Integer("Amount", [this] { return FAmount; }, [this](int v) { SetAmount(v); }, FAmountDefault);
  List.Boolean("Percent", [this] { return FPercent; }, [this](bool v) { SetPercent(v); }, true);
}

// ---- TMosaicFilter ----

TMosaicFilter::TMosaicFilter(TCollection* Collection) : TAmountFilter(Collection) {
  FAmount = 8;
  FOnlyPositive = true;
}

void TMosaicFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  const int n = FAmount;
  if (Lines.empty() || n < 1) return;
  // One block: every pixel takes the block's average colour.
  auto block = [this](int Left, int Top, int Columns, int Rows) {
    const double factor = 1.0 / (static_cast<double>(Columns) * Rows);
    std::int64_t sum[3] = {0, 0, 0};
    for (int y = Top; y < Top + Rows; ++y)
      for (int x = Left; x < Left + Columns; ++x)
        for (int k = 0; k < 3; ++k) sum[k] += Pixel(x, y)[k];
    std::uint8_t average[3];
    // An 8 x 8 block divides each channel sum by 64 and rounds.
    for (int k = 0; k < 3; ++k) average[k] = Clamped(Round64(static_cast<double>(sum[k]) * factor));
    for (int y = Top; y < Top + Rows; ++y)
      for (int x = Left; x < Left + Columns; ++x) std::copy_n(average, 3, Pixel(x, y));
  };
  // Blocks of N columns across a band; the rest of the row is one narrower block.
  auto band = [&](int Top, int Rows) {
    int x = R.Left;
    // Right is inclusive: with Left 0, Right 19 and N 8, blocks start at 0 and 8, and the rest is
    // one block of 19 - 16 + 1 = 4 columns.
    for (; x < R.Right - n; x += n) block(x, Top, n, Rows);
    if (R.Right - x + 1 > 0) block(x, Top, R.Right - x + 1, Rows);
  };
  int y = R.Top;
  // Rows split the same way, so the last band may be shorter than N.
  for (; y < R.Bottom - n; y += n) band(y, n);
  if (R.Bottom - y + 1 > 0) band(y, R.Bottom - y + 1);
}

// ---- TBrightnessFilter ----

void TBrightnessFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty() || FAmount == 0) return;
  // In percent the amount is a share of 255: Amount 20 adds 51.
  const int d = FPercent ? Round(255 * (FAmount * 0.01)) : FAmount;
  for (int y = R.Top; y <= R.Bottom; ++y)
    for (int x = R.Left; x <= R.Right; ++x)
      for (int k = 0; k < 3; ++k) Pixel(x, y)[k] = Clamped(std::int64_t{Pixel(x, y)[k]} + d);
}

// ---- TContrastFilter ----

void TContrastFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  for (int y = R.Top; y <= R.Bottom; ++y) {
    for (int x = R.Left; x <= R.Right; ++x) {
      for (int k = 0; k < 3; ++k) {
        const int c = Pixel(x, y)[k];
        const std::int64_t factor = FPercent ? Round(static_cast<float>(static_cast<double>(c) * FAmount * 0.01)) : FAmount;
        // The offset grows with the distance from 128 and truncates toward zero: with Amount 64
        // and no percent, 200 becomes 200 + 64 * 72 / 256 = 218 and 50 becomes 31. In percent the
        // factor scales with the channel too.
        Pixel(x, y)[k] = Clamped(c + factor * (c - 128) / 256);
      }
    }
  }
}

// ---- TGammaCorrectionFilter ----

TGammaCorrectionFilter::TGammaCorrectionFilter(TCollection* Collection) : TAmountFilter(Collection) {
  FAmount = 70;
  FAmountDefault = 70;
  FOnlyPositive = true;
}

void TGammaCorrectionFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  // The floor of 0.001 keeps an amount of 0 from dividing by zero.
  const double gamma = std::max(std::abs(FAmount) * 0.01, 0.001);
  std::array<std::uint8_t, 256> table{};
  // Each entry is 255 * (i / 255) ^ (1 / gamma); entry 0 stays 0, never taking log 0. At the
  // default gamma 0.7, 128 maps to 95.
  for (int i = 1; i < 256; ++i) table[static_cast<std::size_t>(i)] = Clamped(Round(std::exp(std::log(i / 255.0) / gamma) * 255));
  for (int y = R.Top; y <= R.Bottom; ++y)
    for (int x = R.Left; x <= R.Right; ++x)
      for (int k = 0; k < 3; ++k) Pixel(x, y)[k] = table[Pixel(x, y)[k]];
}

}  // namespace lt
