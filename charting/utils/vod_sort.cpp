#include "charting/utils/vod_sort.h"

namespace lt {

void VodSort(int l, int r, const TVodCompareProc& Compare, const TVodSwapProc& Swap) {
  while (l < r) {
    int i = l, j = r;
    int x = l + (r - l) / 2;
    while (j > i) {
      while (Compare(i, x) < 0) ++i;
      while (Compare(x, j) < 0) --j;
      if (i < j) {
        Swap(i, j);
        // The pivot is compared by index: follow it when it moved.
        if (x == i) x = j;
        else if (x == j) x = i;
      }
      if (i <= j) {
        ++i;
        --j;
      }
    }
    // Equal entries end in the order these swaps leave them, and the series' points
    // with them, so the parts are sorted as the plain recursion would: parts that share
    // the middle entry (i == j) left first; parts that share none are independent, so
    // the smaller one recurses and the larger one loops and the depth stays logarithmic.
    if (i == j || j - l < r - i) {
      if (l < j) VodSort(l, j, Compare, Swap);
      l = i;
    } else {
      if (i < r) VodSort(i, r, Compare, Swap);
      r = j;
    }
  }
}

}  // namespace lt
