#pragma once
// Reading the server's file listing: lines separated by CR and/or LF, and the test for
// the names the FTP window offers.

#include <cstddef>
#include <string>
#include <string_view>

namespace lt {

// The next line of text from position on: skips CR and LF characters, takes the characters
// up to the next CR, LF or end of text, skips the line ends behind them and moves position
// past them. False when no line is left. Lines are taken whole, however long.
bool ReadListingLine(std::string_view text, std::size_t& position, std::string& line);

// True when the name ends with ".TXT" in any mix of case.
bool HasTxtSuffix(std::string_view name);

}  // namespace lt
