// The chart window opened and closed many times in one process: its toolbar's images are
// made once for the process, and the heap levels off.
#include <malloc.h>

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/graphs/window/graphs_window.h"
#include "graphs_window_fixture.h"

#ifdef __SANITIZE_ADDRESS__
// Of the sanitizer's allocator interface (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lt {
namespace {

using test::Flat;

// Bytes the program holds on the heap now. The sanitizer's allocator keeps its own count,
// exactly; the C library's statistics do not see what it hands out.
long HeapInUse() {
#ifdef __SANITIZE_ADDRESS__
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
#endif
}

class GraphsWindowHeap : public test::GraphsOnScreen {
protected:
  // One chart window shown with its toolbar painted, then closed and let go, with the
  // events an event loop would have run in between.
  void OpenPaintClose() {
    Show({{8, Flat(300, 40.0f)}, {6, Flat(300, 0.0f), 1.0f}});
    Graphs().ToolBar2->grab();
    CloseGraphs();
    QCoreApplication::sendPostedEvents();
    DeleteClosedWindows();
  }

  // The identity of the picture of every toolbar action and speed button of the open
  // window (not of the buttons Qt adds to the toolbar).
  std::map<std::string, qint64> ImageKeys() const {
    std::map<std::string, qint64> keys;
    for (const QAction* action : Graphs().ToolBar2->actions())
      if (!action->icon().isNull()) keys[action->objectName().toStdString()] = action->icon().cacheKey();
    for (const QToolButton* button : Graphs().findChildren<QToolButton*>()) {
      const QString name = button->objectName();
      if (!button->icon().isNull() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
        keys[name.toStdString()] = button->icon().cacheKey();
    }
    return keys;
  }
};

TEST_F(GraphsWindowHeap, EveryWindowShowsTheSameImages) {
  Show({{8, Flat(300, 40.0f)}});
  const std::map<std::string, qint64> first = ImageKeys();
  EXPECT_GT(first.size(), 60u);
  EXPECT_EQ(first.at("ToolButton34"), first.at("ToolButton35"));  // one image, two buttons
  EXPECT_EQ(first.at("ScaleUp1"), first.at("ScaleUp21"));
  CloseGraphs();
  DeleteClosedWindows();
  Show({{8, Flat(300, 40.0f)}});
  EXPECT_EQ(ImageKeys(), first);
}

// A window costs tens of milliseconds under the sanitizers, whose exact count of the bytes
// held shows a window's leftovers in a short run; a few hundred windows elsewhere.
#ifdef __SANITIZE_ADDRESS__
constexpr int kWindows = 20;
#else
constexpr int kWindows = 300;
#endif

TEST_F(GraphsWindowHeap, TheHeapLevelsOffOverManyWindows) {
  for (int i = 0; i < 5; ++i) OpenPaintClose();  // what the first windows set up for good
  const long before = HeapInUse();
  for (int i = 0; i < kWindows; ++i) OpenPaintClose();
  const long kept = HeapInUse() - before;
  EXPECT_LT(kept / kWindows, 1024) << kept << " bytes kept over " << kWindows << " windows";
}

}  // namespace
}  // namespace lt
