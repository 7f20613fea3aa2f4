#pragma once
// Quick sort over an index range: the caller compares and exchanges entries by index,
// so several parallel lists can move together.

#include <functional>

namespace lt {

// Negative, zero or positive as entry a sorts before, with or after entry b.
using TVodCompareProc = std::function<int(int a, int b)>;
using TVodSwapProc = std::function<void(int a, int b)>;

// Sorts the entries l..r inclusive.
void VodSort(int l, int r, const TVodCompareProc& Compare, const TVodSwapProc& Swap);

}  // namespace lt
