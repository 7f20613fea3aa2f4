// Component streams of the chart library: the properties of a chart, a whole chart with
// its series, points, functions and data-source links as a form holds it, or a picture
// with its filters, read from the binary property format. A stream it cannot read raises
// the class library's own exception, which the program shows; anything else is a fault.

#include <cstdint>
#include <span>

#include "charting/chart/custom_chart.h"
#include "charting/engine/vod_function.h"
#include "charting/filters/vod_picture.h"
#include "charting/series/shape_series.h"
#include "charting/series/standard_series.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/streaming.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  // The series types register themselves at start-up; the chart and the functions are
  // named by the streams of a whole chart too.
  static const bool registered = [] {
    lt::RegisterClass<lt::TChart>();
    lt::RegisterClass<lt::TVodFunction>();
    lt::RegisterClass<lt::TVodMovingFunction>();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  try {
    lt::TReader reader(stream);
    if (data[0] & 1) {
      lt::TVodPicture picture;
      while (!reader.AtEnd()) reader.ReadProperty(picture);
    } else if (data[0] & 2) {
      lt::TComponent form(nullptr);
      auto* chart = new lt::TChart(&form);
      reader.ReadRootComponent(*chart, &form);
    } else {
      lt::TChart chart(nullptr);
      while (!reader.AtEnd()) reader.ReadProperty(chart);
    }
  } catch (const lt::Exception&) {
  }
  return 0;
}
