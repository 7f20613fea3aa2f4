#include "recordings/demographics.h"

#include <cstring>
#include <string>
#include <string_view>

#include "recordings/byte_fields.h"

namespace lt {

DemographicsRecord DemogRecord;

namespace {

// Keys in the order they are matched and written.
template <typename Visit>
void ForEachField(DemographicsRecord& r, Visit visit) {
  visit("pname=", r.pname);
  visit("pcode=", r.pcode);
  visit("psex=", r.psex);
  visit("pdob=", r.pdob);
  visit("rdoc=", r.rdoc);
  visit("rfac=", r.rfac);
  visit("rtech=", r.rtech);
}

}  // namespace

void DemogClear(DemographicsRecord& r) {
  // The whole block is stored in a file: no byte of an earlier patient may stay.
  std::memset(r.text, 0, sizeof r.text);
  ForEachField(r, [](std::string_view, auto& field) { CopyFixedText(field, ""); });
  r.length = 0;
  r.position = 0;
}

int DemogNextLine(DemographicsRecord& r) {
  std::memset(r.line, 0, sizeof r.line);
  std::uint32_t cr = r.position;
  while (cr < r.length && r.text[cr] != '\r') ++cr;
  if (cr >= r.length) return -1;
  // A line longer than the buffer keeps its first 199 characters.
  CopyFixedText(r.line, std::string_view(r.text + r.position, cr - r.position));
  r.position = cr + 2;
  return 1;
}

int DemogParseLine(DemographicsRecord& r) {
  const std::string_view line(r.line, std::strlen(r.line));
  int result = -1;
  ForEachField(r, [&](std::string_view key, auto& field) {
    if (result == 1 || !line.starts_with(key)) return;
    CopyFixedText(field, line.substr(key.size()));  // values longer than the field are cut
    result = 1;
  });
  return result;
}

void DemogParse(DemographicsRecord& r) {
  // A block written elsewhere may fill all 2048 bytes without a terminator.
  r.length = static_cast<std::uint32_t>(strnlen(r.text, sizeof r.text));
  r.position = 0;
  int next = 1;
  while (next == 1 && r.position < r.length) {
    next = DemogNextLine(r);
    DemogParseLine(r);
  }
}

void DemogBuild(DemographicsRecord& r) {
  std::string block;
  ForEachField(r, [&](std::string_view key, auto& field) {
    block += key;
    block += FieldText(field);
    block += "\r\n";
  });
  CopyFixedText(r.text, block);
}

}  // namespace lt
