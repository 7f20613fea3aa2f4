#pragma once
// Patient demographics of the recording: seven text fields and the key=value text
// block ("pname=...\r\n" ...) that a data file stores as application area 1.

#include <cstdint>

namespace lt {

inline constexpr std::size_t kDemogTextSize = 2048;

struct DemographicsRecord {
  char text[kDemogTextSize] = {};  // the stored text block
  std::uint32_t length = 0;        // length of the text while it is parsed
  std::uint32_t position = 0;      // index of the next line while it is parsed
  char line[200] = {};             // the line being parsed
  char pname[100] = {};            // patient name
  char pcode[100] = {};            // patient number
  char psex[10] = {};              // "Male" or "Female"
  char pdob[11] = {};              // "mm/dd/yyyy"
  char rdoc[100] = {};             // referring physician
  char rfac[100] = {};             // referring facility
  char rtech[100] = {};            // recording technician
};

extern DemographicsRecord DemogRecord;

// Empties the text block (every byte) and the seven fields.
void DemogClear(DemographicsRecord& record);
// Parses the text block into the fields; fields whose key does not occur keep their values.
void DemogParse(DemographicsRecord& record);
// Copies the next CR-ended line into the line buffer: 1, or -1 when no CR follows.
int DemogNextLine(DemographicsRecord& record);
// Stores the line's value into the field of its key: 1, or -1 for an unknown key.
int DemogParseLine(DemographicsRecord& record);
// Rebuilds the text block from the seven fields; the rest of the block is zero.
void DemogBuild(DemographicsRecord& record);

}  // namespace lt
