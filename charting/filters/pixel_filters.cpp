/*
 * Per-pixel filters working in place on a rectangle's pixels, stored as blue, green, red bytes:
 * inversion, grey scale, per-channel offsets, hue, luminance and saturation offsets through the
 * HLS model, and a bevel of lightened and shaded edge rings. Each Apply calls the base filter's
 * Apply first and returns when Lines is then empty; CreateEditor and GetProperties add each
 * filter's own controls and published values after the base ones.
 */
#include "charting/filters/pixel_filters.h"

#include <algorithm>

#include "charting/core/rounding.h"
#include "charting/filters/hls_color.h"
#include "platform/classes/properties.h"

namespace lt {

namespace {

// Byte offsets of the channels within a pixel.
constexpr int kBlue = 0, kGreen = 1, kRed = 2;

std::uint8_t Clamped(int Value) { return static_cast<std::uint8_t>(std::clamp(Value, 0, 255)); }

}  // namespace

void TInvertFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  for (int y = R.Top; y <= R.Bottom; ++y)
    for (int x = R.Left; x <= R.Right; ++x)
      for (int k = 0; k < 3; ++k) Pixel(x, y)[k] = static_cast<std::uint8_t>(255 - Pixel(x, y)[k]);
}

// ---- TGrayScaleFilter ----

void TGrayScaleFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  for (int y = R.Top; y <= R.Bottom; ++y) {
    for (int x = R.Left; x <= R.Right; ++x) {
      std::uint8_t* p = Pixel(x, y);
      int grey;
      switch (FMethod) {
        // Example for red 200, green 100, blue 40: the mean gives 113, the eye weights 123, and
        // the 11/16/5 weights in 32nds (4000 >> 5) give 125.
        case gmSimple: grey = (p[kBlue] + p[kGreen] + p[kRed]) / 3; break;
        case gmEye: grey = Round(0.3 * p[kRed] + 0.59 * p[kGreen] + 0.11 * p[kBlue]); break;
        default: grey = (11 * p[kRed] + 16 * p[kGreen] + 5 * p[kBlue]) >> 5; break;
      }
      p[kBlue] = p[kGreen] = p[kRed] = Clamped(grey);
    }
  }
}

void TGrayScaleFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddCombo("Method", "Method");
}

void TGrayScaleFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  // The names follow the enumeration's order; gmSimple is the default.
  List.Enumeration<TGrayMethod>("Method", {"gmSimple", "gmEye", "gmEye2"}, [this] { return FMethod; },
                                [this](TGrayMethod v) { SetMethod(v); }, gmSimple);
}

// ---- TColorFilter ----

void TColorFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  // All-zero offsets return before touching any pixel; a single non-zero offset changes only its
  // channel.
  if (Lines.empty() || (FRed == 0 && FGreen == 0 && FBlue == 0)) return;
  for (int y = R.Top; y <= R.Bottom; ++y) {
    for (int x = R.Left; x <= R.Right; ++x) {
      std::uint8_t* p = Pixel(x, y);
      if (FRed != 0) p[kRed] = Clamped(p[kRed] + FRed);
      if (FGreen != 0) p[kGreen] = Clamped(p[kGreen] + FGreen);
      if (FBlue != 0) p[kBlue] = Clamped(p[kBlue] + FBlue);
    }
  }
}

void TColorFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  // Each offset spans -255..255, enough to drive a channel fully to 0 or 255.
  Creator.AddScroll("Red", "Red", -255, 255);
  Creator.AddScroll("Green", "Green", -255, 255);
  Creator.AddScroll("Blue", "Blue", -255, 255);
}

void TColorFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Integer("Red", [this] { return FRed; }, [this](int v) { SetRed(v); }, 0);
  List.Integer("Green", [this] { return FGreen; }, [this](int v) { SetGreen(v); }, 0);
  List.Integer("Blue", [this] { return FBlue; }, [this](int v) { SetBlue(v); }, 0);
}

// ---- THueLumSatFilter ----

void THueLumSatFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty() || (FHue == 0 && FLuminance == 0 && FSaturation == 0)) return;
  for (int y = R.Top; y <= R.Bottom; ++y) {
    for (int x = R.Left; x <= R.Right; ++x) {
      std::uint8_t* p = Pixel(x, y);
      int h, l, s;
      RGBToHLS(RGB(p[kRed], p[kGreen], p[kBlue]), h, l, s);
      // Offsets are clamped to 0..255, wider than the model's 0..240; HueToRGB wraps a hue past
      // 240 once and ChannelOf clamps the channels.
      if (FHue != 0) h = std::clamp(h + FHue, 0, 255);
      if (FLuminance != 0) l = std::clamp(l + FLuminance, 0, 255);
      if (FSaturation != 0) s = std::clamp(s + FSaturation, 0, 255);
      TColor rgb;
      HLSToRGB(h, l, s, rgb);
      p[kRed] = static_cast<std::uint8_t>(GetRValue(rgb));
      p[kGreen] = static_cast<std::uint8_t>(GetGValue(rgb));
      p[kBlue] = static_cast<std::uint8_t>(GetBValue(rgb));
    }
  }
}

void THueLumSatFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddScroll("Hue", "Hue", -255, 255);
  Creator.AddScroll("Luminance", "Luminance", -255, 255);
  Creator.AddScroll("Saturation", "Saturation", -255, 255);
}

void THueLumSatFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Integer("Hue", [this] { return FHue; }, [this](int v) { SetHue(v); }, 0);
  List.Integer("Luminance", [this] { return FLuminance; }, [this](int v) { SetLuminance(v); }, 0);
  List.Integer("Saturation", [this] { return FSaturation; }, [this](int v) { SetSaturation(v); }, 0);
}

// ---- TBevelFilter ----

void TBevelFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  auto light = [this](int x, int y) {
    for (int k = 0; k < 3; ++k) Pixel(x, y)[k] = static_cast<std::uint8_t>(std::min(255, Pixel(x, y)[k] + FBright));
  };
  auto shade = [this](int x, int y) {
    for (int k = 0; k < 3; ++k) Pixel(x, y)[k] = static_cast<std::uint8_t>(std::max(0, Pixel(x, y)[k] - FBright));
  };
  // Ring i lights row Top + i and shades row Bottom - i from column Left + i to Right - i, then
  // lights column Left + i and shades column Right - i; the columns start one row lower, so the
  // top corners are touched only by the rows.
  for (int i = 0; i < FSize; ++i) {
    // Rows stop at half the height and columns at half the width, so opposite rings never cross:
    // with Bottom - Top = 9, only rings 0..3 get rows whatever the Size.
    if (i < (R.Bottom - R.Top) / 2) {
      for (int x = R.Left + i; x <= R.Right - i; ++x) {
        light(x, R.Top + i);
        shade(x, R.Bottom - i);
      }
    }
    if (i < (R.Right - R.Left) / 2) {
      for (int y = R.Top + i + 1; y <= R.Bottom - i; ++y) {
        light(R.Left + i, y);
        shade(R.Right - i, y);
      }
    }
  }
}

void TBevelFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  // Bright spans 1..255 and Size 1..1000 in the editor; the published defaults are 64 and 15.
  Creator.AddScroll("Bright", "Bright", 1, 255);
  Creator.AddScroll("Size", "Size", 1, 1000);
}

void TBevelFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Integer("Bright", [this] { return FBright; }, [this](int v) { SetBright(v); }, 64);
  List.Integer("Size", [this] { return FSize; }, [this](int v) { SetSize(v); }, 15);
}

}  // namespace lt
