/*
 * Exercises the demographics text block: parsing key=value lines into fixed-size fields, clearing
 * it, and building it back from the fields. The fixture clears the shared DemogRecord before and
 * after each test, so no test sees another's fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recordings/byte_fields.h"
#include "recordings/demographics.h"

namespace lt {
namespace {

// Zeroes the block first so the bytes past the text are terminators, and copies no more than the
// block holds, so a full-size text leaves no terminator.
void SetText(DemographicsRecord& r, const std::string& text) {
  std::memset(r.text, 0, sizeof r.text);
  std::memcpy(r.text, text.data(), std::min(text.size(), sizeof r.text));
}

class Demographics : public ::testing::Test {
protected:
  void SetUp() override { DemogClear(DemogRecord); }
  void TearDown() override { DemogClear(DemogRecord); }
};

TEST_F(Demographics, ParseTakesCrEndedLinesOnlyAndKeepsFieldsOfMissingKeys) {
  DemographicsRecord& r = DemogRecord;
  CopyFixedText(r.pdob, "01/02/1990");
  CopyFixedText(r.rdoc, "Dr Old");
  // The last line has no CR LF and is ignored, so pdob keeps its earlier value; rdoc has no line
  // and is kept too.
  SetText(r, "pname=Jane Doe\r\npsex=Female\r\npdob=03/04/1950");
  DemogParse(r);
  EXPECT_EQ(FieldText(r.pname), "Jane Doe");
  EXPECT_EQ(FieldText(r.psex), "Female");
  EXPECT_EQ(FieldText(r.pdob), "01/02/1990");
  EXPECT_EQ(FieldText(r.rdoc), "Dr Old");
}

TEST_F(Demographics, ParseSkipsUnknownAndMalformedLinesAndTakesValuesAsTheyAre) {
  DemographicsRecord& r = DemogRecord;
  // Keys match case-sensitively, so PNAME is skipped. A value is everything after the first '=',
  // and an empty value clears the field.
  SetText(r, "junk\r\nPNAME=x\r\nrtech=A=B; \"q\"\r\nrfac=\r\npcode=77\r\n");
  CopyFixedText(r.rfac, "before");
  DemogParse(r);
  EXPECT_EQ(FieldText(r.rtech), "A=B; \"q\"");
  EXPECT_EQ(FieldText(r.rfac), "");
  EXPECT_EQ(FieldText(r.pcode), "77");
  EXPECT_EQ(FieldText(r.pname), "");

  DemographicsRecord none;
  SetText(none, "pname=no line end");
  DemogParse(none);
  EXPECT_EQ(FieldText(none.pname), "");
}

TEST_F(Demographics, OversizedInputIsCutNeverOverrun) {
  DemographicsRecord& r = DemogRecord;
  // A full block with no terminator, a line far longer than the line buffer and
  // values longer than their fields.
  std::string text = "psex=" + std::string(30, 'S') + "\r\npdob=" + std::string(30, '1') + "\r\npname=" +
                     std::string(400, 'N') + "\r\n";
  // The rdoc line runs to the block's last byte with no line end, so it is dropped; the other
  // values are cut to 9, 10 and 99 characters.
  text += "rdoc=" + std::string(kDemogTextSize - text.size() - 5, 'D');
  ASSERT_EQ(text.size(), kDemogTextSize);
  SetText(r, text);
  DemogParse(r);
  EXPECT_EQ(FieldText(r.psex), std::string(9, 'S'));
  EXPECT_EQ(FieldText(r.pdob), std::string(10, '1'));
  EXPECT_EQ(FieldText(r.pname), std::string(99, 'N'));
  EXPECT_EQ(FieldText(r.rdoc), "");
}

TEST_F(Demographics, ClearAndBuildLeaveNoEarlierBytesInTheBlock) {
  DemographicsRecord& r = DemogRecord;
  SetText(r, std::string(kDemogTextSize, 'X'));
  DemogClear(r);
  for (char c : r.text) ASSERT_EQ(c, '\0');

  SetText(r, std::string(kDemogTextSize, 'X'));
  CopyFixedText(r.pname, "A");
  DemogBuild(r);
  // Build writes every key in this fixed order, empty ones included, and zeroes the rest of the
  // block, so none of the earlier X bytes remain.
  const std::string built = "pname=A\r\npcode=\r\npsex=\r\npdob=\r\nrdoc=\r\nrfac=\r\nrtech=\r\n";
  EXPECT_EQ(FieldText(r.text), built);
  for (std::size_t i = built.size(); i < kDemogTextSize; ++i) ASSERT_EQ(r.text[i], '\0') << i;
}

}  // namespace
}  // namespace lt
