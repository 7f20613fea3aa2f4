// The chart canvas against plain QPainter on the same 800 x 600 image: 1,000,000 line
// segments and 100,000 filled rectangles each. The canvas layer should cost at most
// 1.3 times the QPainter time.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <vector>

#include "charting/canvas/vod_canvas3d.h"
#include "platform/graphics/bitmap.h"

namespace {

// Both sides draw into images of this size; every coordinate is taken modulo these.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kLines = 1000000;
constexpr int kRects = 100000;

// Fixed pseudo-random coordinates, the same for both sides: two per line.
const std::vector<lt::TPoint>& Points() {
  // Built once, on the first call, which comes before each timed loop, so generation is never
  // timed.
  static std::vector<lt::TPoint> points = [] {
    std::vector<lt::TPoint> p;
    std::uint32_t state = 12345;
    auto next = [&state] {
      // Unsigned arithmetic wraps modulo 2^32; the shift drops the low 8 bits, which cycle with
      // the shortest periods.
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    for (int i = 0; i < 2 * kLines; ++i)
      p.push_back({static_cast<int>(next() % kWidth), static_cast<int>(next() % kHeight)});
    return p;
  }();
  return points;
}

void BM_CanvasLines(benchmark::State& state) {
  const auto& p = Points();
  lt::TBitmap screen(kWidth, kHeight);
  lt::TVodCanvas3D canvas;
  // The bitmap's canvas is the target, with a white background over the whole image.
  canvas.InitWindow(&screen.Canvas(), nullptr, lt::clWhite, false, {0, 0, kWidth, kHeight});
  canvas.CanvasPen->SetColor(lt::clBlue);
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      canvas.MoveTo(p[2 * i].X, p[2 * i].Y);
      canvas.LineTo(p[2 * i + 1].X, p[2 * i + 1].Y);
    }
    // Called once per pass, so whatever Finish does is inside the timed work, as the QPainter
    // side's end of painting is.
    canvas.TargetCanvas->Finish();
  }
}
BENCHMARK(BM_CanvasLines)->Unit(benchmark::kMillisecond);

void BM_QPainterLines(benchmark::State& state) {
  const auto& p = Points();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (auto _ : state) {
    // A new painter each pass; its destructor ends painting, so setup and teardown are timed like
    // the canvas's Finish.
    QPainter painter(&image);
    QPen pen(Qt::blue);
    // Width 0 is Qt's cosmetic one-pixel pen; flat caps add no pixels at the ends.
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (int i = 0; i < kLines; ++i) painter.drawLine(p[2 * i].X, p[2 * i].Y, p[2 * i + 1].X, p[2 * i + 1].Y);
  }
}
BENCHMARK(BM_QPainterLines)->Unit(benchmark::kMillisecond);

void BM_CanvasRects(benchmark::State& state) {
  const auto& p = Points();
  lt::TBitmap screen(kWidth, kHeight);
  lt::TVodCanvas3D canvas;
  canvas.InitWindow(&screen.Canvas(), nullptr, lt::clWhite, false, {0, 0, kWidth, kHeight});
  canvas.CanvasPen->SetColor(lt::clBlack);
  canvas.CanvasBrush->SetColor(lt::clRed);
  for (auto _ : state) {
    // Only the first 200,000 points are used, the even ones as top-left corners.
    for (int i = 0; i < kRects; ++i) canvas.Rectangle(p[2 * i].X, p[2 * i].Y, p[2 * i].X + 40, p[2 * i].Y + 30);
    canvas.TargetCanvas->Finish();
  }
}
BENCHMARK(BM_CanvasRects)->Unit(benchmark::kMillisecond);

void BM_QPainterRects(benchmark::State& state) {
  const auto& p = Points();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (auto _ : state) {
    QPainter painter(&image);
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::red);
    // A pen-outlined QPainter rectangle spans one pixel more than its width and height, so 39 x 29
    // covers 40 x 30 pixels, the corner offsets the canvas side uses.
    for (int i = 0; i < kRects; ++i) painter.drawRect(p[2 * i].X, p[2 * i].Y, 39, 29);
  }
}
BENCHMARK(BM_QPainterRects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object reads it; the offscreen platform lets the benchmarks run
  // with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
