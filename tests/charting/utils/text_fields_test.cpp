/*
 * Tests text fields split by VodFieldsSeparator or by a separator given for one call, ReplaceChar,
 * VodFormat's placeholders, VodSort and the colour palette. VodSort sees no data: it works only
 * through a comparer that returns the difference of two entries and a swapper. That lets parallel
 * lists be sorted together. The palette tests change the global ColorPalette and set it back to
 * the built-in one before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "charting/utils/color_palette.h"
#include "charting/utils/text_fields.h"
#include "charting/utils/text_format.h"
#include "charting/utils/vod_sort.h"

namespace lt {
namespace {

TEST(TextFields, CountAndExtract) {
  // The empty text has no fields. An empty part between two separators still counts as a field.
  EXPECT_EQ(VodNumFields(""), 0);
  EXPECT_EQ(VodNumFields("a"), 1);
  EXPECT_EQ(VodNumFields("a;;b"), 3);
  EXPECT_EQ(VodExtractField("a;b;c", 2), "b");
  // An index past the last field gives the last field, while index 0 gives nothing.
  EXPECT_EQ(VodExtractField("a;b;c", 5), "c");
  EXPECT_EQ(VodExtractField("a;b;c", 0), "");
  EXPECT_EQ(VodExtractField("", 1), "");
  EXPECT_EQ(VodExtractField("a;;b", 2), "");
}

TEST(TextFields, OwnSeparatorForOneCall) {
  EXPECT_EQ(VodNumFields("a,b", ","), 2);
  // A separator passed to one call leaves the global one unchanged.
  EXPECT_EQ(VodExtractField("x<>y<>z", 2, "<>"), "y");
  EXPECT_EQ(VodFieldsSeparator, ";");
}

TEST(TextFields, ReplaceChar) {
  EXPECT_EQ(ReplaceChar("a b c", ' ', '_'), "a_b_c");
  // Replacing with character 0 removes the character instead.
  EXPECT_EQ(ReplaceChar("a b c", ' ', 0), "abc");
}

TEST(VodFormat, FillsPlaceholdersInOrder) {
  EXPECT_EQ(VodFormat("%s of %s", {"25 %", "4"}), "25 % of 4");
  EXPECT_EQ(VodFormat("(0 to %d).", {"9"}), "(0 to 9).");
  EXPECT_EQ(VodFormat("%d and %d", {"1"}), "1 and ");  // a missing argument stays empty
  // "%%" becomes one percent sign, and a lone "%" with no letter after it is kept.
  EXPECT_EQ(VodFormat("100%% done, 100%", {}), "100% done, 100%");
}

// Each tag is key * 1000 + i, so after sorting, tags[i] / 1000 must equal keys[i]. That holds only
// if every swap moved both lists together. Sizes 0 and 1 check the ranges 0..-1 and 0..0.
TEST(VodSort, SortsParallelListsByIndex) {
  std::mt19937 random(7);
  for (int n : {0, 1, 2, 3, 10, 1000}) {
    std::vector<int> keys(n), tags(n);
    for (int i = 0; i < n; ++i) {
      keys[i] = static_cast<int>(random() % 50);
      tags[i] = keys[i] * 1000 + i;
    }
    // The range is inclusive, so the last index is n - 1.
    VodSort(
        0, n - 1, [&](int a, int b) { return keys[a] - keys[b]; },
        [&](int a, int b) {
          std::swap(keys[a], keys[b]);
          std::swap(tags[a], tags[b]);
        });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << n;
    for (int i = 0; i < n; ++i) EXPECT_EQ(tags[i] / 1000, keys[i]);
  }
}

// Entries a, b, c ... with these keys end in this order: equal keys keep the order that
// the partition's swaps give them (points with the same X, labels and colours with them).
TEST(VodSort, EqualEntriesEndWhereThePartitionPutsThem) {
  const struct {
    std::vector<int> keys;
    std::string order;
  } cases[] = {
      {{1, 1, 1}, "bac"},
      {{2, 1, 2, 1}, "dbac"},
      {{1, 1, 1, 1, 1}, "debca"},
      {{3, 1, 2, 1, 3, 2}, "bdfcae"},
  };
  for (const auto& c : cases) {
    std::vector<int> keys = c.keys;
    std::string tags;
    for (std::size_t i = 0; i < keys.size(); ++i) tags += static_cast<char>('a' + i);
    VodSort(
        0, static_cast<int>(keys.size()) - 1, [&](int a, int b) { return keys[a] - keys[b]; },
        [&](int a, int b) {
          std::swap(keys[a], keys[b]);
          std::swap(tags[a], tags[b]);
        });
    EXPECT_EQ(tags, c.order);
  }
}

// 100000 ascending keys are followed by 100000 equal keys of 3, the two kinds of input the test
// name expects to keep the recursion shallow. The check is that the sort finishes with the keys in
// order.
TEST(VodSort, SortedAndEqualInputsStayShallow) {
  std::vector<int> keys(200000, 3);
  for (int i = 0; i < 100000; ++i) keys[i] = i;
  VodSort(
      0, static_cast<int>(keys.size()) - 1, [&](int a, int b) { return keys[a] - keys[b]; },
      [&](int a, int b) { std::swap(keys[a], keys[b]); });
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST(ColorPalette, BuiltInPaletteAndReplacement) {
  SetDefaultColorPalette();
  ASSERT_EQ(ColorPalette.size(), 20u);
  EXPECT_EQ(GetDefaultColor(0), clRed);
  EXPECT_EQ(GetDefaultColor(19), clMedGray);
  // Indexes wrap around the palette, so 20 gives the colour of 0.
  EXPECT_EQ(GetDefaultColor(20), clRed);
  const TColor two[] = {clBlack, clWhite};
  // The second argument is the last index, so both colours are taken. Index 3 wraps to 3 mod 2 =
  // 1, which is white.
  SetDefaultColorPalette(two, 1);
  EXPECT_EQ(GetDefaultColor(3), clWhite);
  SetDefaultColorPalette(two, 0);  // last index 0: the built-in palette again
  EXPECT_EQ(ColorPalette.size(), 20u);
}

TEST(ColorPalette, AnEmptyPaletteGivesNoColour) {
  // With an empty palette there is no colour to return.
  ColorPalette.clear();
  EXPECT_EQ(GetDefaultColor(5), clNone);
  SetDefaultColorPalette();
}

}  // namespace
}  // namespace lt
