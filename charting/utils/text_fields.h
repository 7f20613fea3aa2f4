#pragma once
// Separator-delimited text fields and character replacement.

#include <string>
#include <string_view>

#include "charting/utils/vod_procs_unit.h"

namespace lt {

// The separator that the one-argument field functions use; ";" from the unit's start-up
// on, empty after its shut-down. It views text that outlives its use: a literal, or the
// separator of a two-argument call while that call runs.
extern std::string_view VodFieldsSeparator;

// Number of fields: 0 for empty text, else 1 plus the number of separators.
int VodNumFields(const std::string& St);
int VodNumFields(const std::string& St, const std::string& Separator);

// Field Index (from 1); empty for empty text or Index < 1; the last field when Index
// is beyond the field count.
std::string VodExtractField(const std::string& St, int Index);
std::string VodExtractField(const std::string& St, int Index, const std::string& Separator);

// Every OldChar replaced by NewChar; a NewChar of 0 deletes them.
std::string ReplaceChar(const std::string& Text, char OldChar, char NewChar);

}  // namespace lt
