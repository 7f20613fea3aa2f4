#include "charting/utils/vod_sort.h"

namespace lt {

void VodSort(int l, int r, const TVodCompareProc& Compare, const TVodSwapProc& Swap) {
  // The smaller part recurses and the larger one loops, so the depth stays logarithmic.
  while (l < r) {
    int i = l, j = r;
    int x = l + (r - l) / 2;
    do {
      while (Compare(i, x) < 0) ++i;
      while (Compare(x, j) < 0) --j;
      if (i <= j) {
        if (i != j) {
          Swap(i, j);
          // The pivot is compared by index: follow it when it moved.
          if (x == i) x = j;
          else if (x == j) x = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - l < r - i) {
      if (l < j) VodSort(l, j, Compare, Swap);
      l = i;
    } else {
      if (i < r) VodSort(i, r, Compare, Swap);
      r = j;
    }
  }
}

}  // namespace lt
